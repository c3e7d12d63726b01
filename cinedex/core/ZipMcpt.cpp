#include "ZipMcpt.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <utime.h>

namespace fs = std::filesystem;

namespace {

// Entry names as stored: "\" from archives made on Windows counts as a separator.
std::string WithSlashes(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

std::string WithTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::time_t FromZipDate(const tm_unz& d) {
  std::tm t{};
  t.tm_sec = int(d.tm_sec);
  t.tm_min = int(d.tm_min);
  t.tm_hour = int(d.tm_hour);
  t.tm_mday = int(d.tm_mday);
  t.tm_mon = int(d.tm_mon);
  t.tm_year = int(d.tm_year) - 1900;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

struct EntryInfo {
  std::string name;
  std::time_t time = 0;
  uint64_t size = 0;
  uint64_t compressed = 0;
};

bool CurrentEntry(unzFile uz, EntryInfo& info) {
  unz_file_info64 fi{};
  char name[257] = {};
  if (unzGetCurrentFileInfo64(uz, &fi, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  info.name = name;
  info.time = FromZipDate(fi.tmu_date);
  info.size = fi.uncompressed_size;
  info.compressed = fi.compressed_size;
  return true;
}

}  // namespace

bool IsSafeEntryName(const std::string& name) {
  const std::string path = WithSlashes(name);
  if (path.empty() || path.front() == '/') return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // C:...
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

TMiniZip::TMiniZip() : buffer_(kBlockSize) {}

TMiniZip::~TMiniZip() {
  CloseZip();
  CloseUnzip();
}

void TMiniZip::SetZipFileName(const std::string& name) {
  if (name == zipFileName_) return;
  CloseZip();
  zipFileName_ = name;
}

bool TMiniZip::OpenZip() {
  if (zip_) return true;
  if (zipFileName_.empty()) return false;
  zip_ = zipOpen64(zipFileName_.c_str(), APPEND_STATUS_CREATE);
  zipFailed_ = false;
  return zip_ != nullptr;
}

bool TMiniZip::CloseZip() {
  if (!zip_) return false;
  const bool ok = zipClose(static_cast<zipFile>(zip_), nullptr) == ZIP_OK && !zipFailed_;
  zip_ = nullptr;
  return ok;
}

void TMiniZip::Progress(PrgsType type, const std::string& name, uint64_t bytes) {
  if (OnProgress) OnProgress(*this, type, name, bytes);
}

int TMiniZip::AddFile(const std::string& source, const std::string& storedName) {
  if (!OpenZip()) return kZipArchiveFailed;
  struct stat st {};
  if (storedName.empty() || ::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kZipSourceFailed;
  std::ifstream in(source, std::ios::binary);
  if (!in) return kZipSourceFailed;

  zip_fileinfo info{};
  std::tm local{};
  localtime_r(&st.st_mtime, &local);
  info.tmz_date.tm_sec = uInt(local.tm_sec);
  info.tmz_date.tm_min = uInt(local.tm_min);
  info.tmz_date.tm_hour = uInt(local.tm_hour);
  info.tmz_date.tm_mday = uInt(local.tm_mday);
  info.tmz_date.tm_mon = uInt(local.tm_mon);
  info.tmz_date.tm_year = uInt(local.tm_year + 1900);

  auto* zf = static_cast<zipFile>(zip_);
  const uint64_t size = uint64_t(st.st_size);
  if (zipOpenNewFileInZip64(zf, storedName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9,
                            size >= 0xFFFFFFFFull) != ZIP_OK) {
    zipFailed_ = true;
    return kZipArchiveFailed;
  }
  Progress(ptZipStart, source, size);
  int result = kZipOk;
  uint64_t done = 0;
  while (done < size) {
    in.read(buffer_.data(), std::streamsize(buffer_.size()));
    const auto got = size_t(in.gcount());
    if (got > 0 && zipWriteInFileInZip(zf, buffer_.data(), unsigned(got)) != ZIP_OK) {
      result = kZipArchiveFailed;
      break;
    }
    done += got;
    Progress(ptZipping, source, got);
    // A short read before the end: the file shrank or could not be read.
    if (got < buffer_.size() && done < size) {
      result = kZipSourceFailed;
      break;
    }
  }
  if (zipCloseFileInZip(zf) != ZIP_OK) result = kZipArchiveFailed;
  if (result == kZipArchiveFailed) zipFailed_ = true;
  return result;
}

void TMiniZip::SetUnzipFileName(const std::string& name) {
  if (name == unzipFileName_) return;
  CloseUnzip();
  unzipFileName_ = name;
}

void TMiniZip::CloseUnzip() {
  if (unzip_) unzClose(static_cast<unzFile>(unzip_));
  unzip_ = nullptr;
}

bool TMiniZip::ListFiles() {
  LastError.clear();
  CloseUnzip();
  unzFile uz = unzOpen64(unzipFileName_.c_str());
  if (!uz) {
    LastError = "Cannot open archive " + unzipFileName_;
    return false;
  }
  unzip_ = uz;
  bool ok = true;
  for (int rc = unzGoToFirstFile(uz); rc == UNZ_OK; rc = unzGoToNextFile(uz)) {
    EntryInfo e;
    if (!CurrentEntry(uz, e)) {
      ok = false;
      break;
    }
    if (OnListFile) OnListFile(*this, e.name, e.time, e.size, e.compressed);
  }
  CloseUnzip();
  return ok;
}

bool TMiniZip::ExtractAll(const std::string& targetFolder) {
  LastError.clear();
  CloseUnzip();
  std::error_code ec;
  if (unzipFileName_.empty() || !fs::is_regular_file(unzipFileName_, ec)) {
    LastError = "Cannot open archive " + unzipFileName_;
    return false;
  }
  unzFile uz = unzOpen64(unzipFileName_.c_str());
  if (!uz) {
    LastError = "Cannot read the directory of " + unzipFileName_;
    return false;
  }
  unzip_ = uz;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(uz, &global) != UNZ_OK) {
    CloseUnzip();
    LastError = "Cannot read the directory of " + unzipFileName_;
    return false;
  }
  // Every name is checked before anything is written: a hostile archive
  // leaves no partial update behind.
  for (int rc = unzGoToFirstFile(uz); rc == UNZ_OK; rc = unzGoToNextFile(uz)) {
    EntryInfo e;
    if (CurrentEntry(uz, e) && !IsSafeEntryName(e.name)) {
      LastError = "Refused archive entry outside the target folder: " + e.name;
      CloseUnzip();
      return false;
    }
  }
  const bool toMemory = targetFolder == kWriteToMemStream;
  const std::string folder = toMemory ? std::string() : WithTrailingSlash(targetFolder);
  bool ok = true;
  int rc = unzGoToFirstFile(uz);
  for (uint64_t i = 0; i < global.number_entry && ok; ++i) {
    if (rc != UNZ_OK) {
      ok = false;
      break;
    }
    EntryInfo e;
    if (!CurrentEntry(uz, e)) {
      ok = false;
      break;
    }
    std::string name = WithSlashes(e.name);
    if (UzWithoutPath) name = name.substr(name.rfind('/') + 1);
    if (!name.empty() && !ExtractCurrent(folder, name, e.time, e.size, e.compressed)) {
      ok = false;  // a failed entry is a failed extraction, not a success
      break;
    }
    if (i + 1 < global.number_entry) rc = unzGoToNextFile(uz);
  }
  CloseUnzip();
  return ok;
}

bool TMiniZip::ExtractCurrent(const std::string& folder, const std::string& name, std::time_t time,
                              uint64_t size, uint64_t compressed) {
  auto* uz = static_cast<unzFile>(unzip_);
  const bool toMemory = folder.empty();
  const std::string destination = folder + name;
  std::error_code ec;
  if (!toMemory) {
    const fs::path parent = fs::path(destination).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
      LastError = "Cannot create the folder " + parent.string();
      return false;
    }
    if (name.back() == '/') return true;  // a folder entry
  }
  bool canOverwrite = UzOverwrite;
  if (OnUnzipFile) OnUnzipFile(*this, time, size, compressed, destination, canOverwrite);
  if (!toMemory && !canOverwrite && fs::exists(destination, ec)) return true;

  if (unzOpenCurrentFile(uz) != UNZ_OK) {
    LastError = "Cannot read the entry " + name;
    return false;
  }
  std::ofstream out;
  if (!toMemory) {
    out.open(destination, std::ios::binary | std::ios::trunc);
    if (!out) {
      unzCloseCurrentFile(uz);
      LastError = "Cannot write " + destination;
      return false;
    }
  }
  bool ok = true;
  for (;;) {
    const int got = unzReadCurrentFile(uz, buffer_.data(), unsigned(buffer_.size()));
    if (got < 0) {
      ok = false;
      LastError = "Damaged archive entry " + name;
      break;
    }
    if (got == 0) break;
    if (toMemory) {
      MemStream.append(buffer_.data(), size_t(got));
    } else if (!out.write(buffer_.data(), got)) {
      ok = false;
      LastError = "Cannot write " + destination;
      break;
    }
    Progress(ptUnzip, destination, uint64_t(got));
  }
  // A wrong checksum shows up when the entry is closed.
  if (unzCloseCurrentFile(uz) != UNZ_OK && ok) {
    ok = false;
    LastError = "Damaged archive entry " + name;
  }
  if (!toMemory) {
    out.close();
    if (ok) {
      utimbuf times{time, time};
      ::utime(destination.c_str(), &times);
    }
  }
  return ok;
}
