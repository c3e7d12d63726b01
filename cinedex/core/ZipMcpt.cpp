/*
 * Wraps minizip for writing and reading zip archives. For writing, SetZipFileName names the
 * archive, AddFile opens it on first use and deflates one source file into it, and CloseZip
 * finishes it, reporting false if any add failed on the archive side. For reading, ListFiles
 * reports each entry through OnListFile. ExtractAll checks every entry name first, then writes
 * each entry through ExtractCurrent into a folder, or appends it to MemStream. Both directions
 * share one block buffer and report through OnProgress; LastError holds the text of the last read
 * failure.
 */
#include "ZipMcpt.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <zlib.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace fs = std::filesystem;

// The entry header fields ExtractCurrent checks the data against or passes to the callbacks.
struct ZipEntryInfo {
  std::string name;
  std::time_t time = 0;
  uint64_t size = 0;
  uint64_t compressed = 0;
  uint32_t crc = 0;
};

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

// The month is used as AddFile writes it, and only the year is shifted for std::tm. tm_isdst -1
// lets mktime work out daylight saving for the local date.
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

bool CurrentEntry(unzFile uz, ZipEntryInfo& info) {
  unz_file_info64 fi{};
  char name[257] = {};
  // Names longer than 256 bytes are cut to fit; the held-back last byte keeps the zero-filled
  // buffer terminated.
  if (unzGetCurrentFileInfo64(uz, &fi, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  info.name = name;
  info.time = FromZipDate(fi.tmu_date);
  info.size = fi.uncompressed_size;
  info.compressed = fi.compressed_size;
  info.crc = uint32_t(fi.crc);
  return true;
}

// The outermost folder of `folder` that does not exist yet (empty when all do):
// removing it removes every folder an entry had to create.
fs::path FirstMissingFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path missing;
  // Climbs toward the root while the path is missing. Trace: with only "/t" existing, "/t/a/b"
  // gives "/t/a". The parent check stops at a root that does not exist.
  for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing = p;
    if (p == p.parent_path()) break;
  }
  return missing;
}

// A new file beside `destination` that the entry is written into; it replaces
// the destination only once the whole entry has been read and checked.
class PartFile {
 public:
  explicit PartFile(const std::string& destination) {
    // Tries the names ".part0" to ".part99", creating each exclusively. Only an existing name
    // moves on to the next number; any other open error stops at once.
    for (int n = 0; n < 100 && fd_ < 0; ++n) {
      path_ = destination + ".part" + std::to_string(n);
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    created_ = fd_ >= 0;
  }
  ~PartFile() {
    if (fd_ >= 0) ::close(fd_);
    // A part file that was not committed, including one whose rename failed, is deleted. A file
    // this object did not create is never unlinked.
    if (created_ && !committed_) ::unlink(path_.c_str());
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // Loops over short writes and retries on EINTR; a zero-length or failed write reports failure.
  bool write(const char* data, size_t size) {
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data += n;
      size -= size_t(n);
    }
    return true;
  }
  // Closes the file, gives it the entry's time and renames it over the destination.
  bool commit(const std::string& destination, std::time_t time) {
    // fd_ is cleared first, so the destructor does not close the descriptor a second time, even
    // when close fails.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return false;
    utimbuf times{time, time};
    ::utime(path_.c_str(), &times);
    // rename replaces the destination in one step, so the destination holds either its old content
    // or the whole new entry.
    committed_ = ::rename(path_.c_str(), destination.c_str()) == 0;
    return committed_;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool committed_ = false;
};

}  // namespace

// Turns "\" into "/", then rejects empty names, leading "/", drive-letter names and any component
// equal to "..". So "a/../b" and "C:x" fail, while "a/..b" passes.
bool IsSafeEntryName(const std::string& name) {
  const std::string path = WithSlashes(name);
  if (path.empty() || path.front() == '/') return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // C:...
  size_t start = 0;
  // The test start <= size also checks the empty last piece after a trailing "/".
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
  // APPEND_STATUS_CREATE starts a new archive file. zipFailed_ is reset, so CloseZip reports only
  // failures since this opening.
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
  // Only regular files with a non-empty stored name are added; a source failure leaves the archive
  // open for the next file.
  if (storedName.empty() || ::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kZipSourceFailed;
  std::ifstream in(source, std::ios::binary);
  if (!in) return kZipSourceFailed;

  zip_fileinfo info{};
  std::tm local{};
  // The modification time goes into the entry as local time, which FromZipDate reads back with
  // mktime.
  localtime_r(&st.st_mtime, &local);
  info.tmz_date.tm_sec = uInt(local.tm_sec);
  info.tmz_date.tm_min = uInt(local.tm_min);
  info.tmz_date.tm_hour = uInt(local.tm_hour);
  info.tmz_date.tm_mday = uInt(local.tm_mday);
  info.tmz_date.tm_mon = uInt(local.tm_mon);
  info.tmz_date.tm_year = uInt(local.tm_year + 1900);

  auto* zf = static_cast<zipFile>(zip_);
  const uint64_t size = uint64_t(st.st_size);
  // Deflate at level 9. The last argument asks for the zip64 form when the size reaches
  // 0xFFFFFFFF, which the classic 32-bit size field cannot hold.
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
  // The entry is closed even after a failed write, so later files can still be added; a source
  // failure alone does not mark the archive as failed.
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
  // A failure to open leaves LastError set and no archive held open.
  unzFile uz = unzOpen64(unzipFileName_.c_str());
  if (!uz) {
    LastError = "Cannot open archive " + unzipFileName_;
    return false;
  }
  unzip_ = uz;
  bool ok = true;
  for (int rc = unzGoToFirstFile(uz); rc == UNZ_OK; rc = unzGoToNextFile(uz)) {
    ZipEntryInfo e;
    // An unreadable entry header stops the listing with false; entries already reported stay
    // reported.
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
  // A missing or non-regular archive path fails before minizip is asked to open it.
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
    ZipEntryInfo e;
    if (CurrentEntry(uz, e) && !IsSafeEntryName(e.name)) {
      LastError = "Refused archive entry outside the target folder: " + e.name;
      CloseUnzip();
      return false;
    }
  }
  // kWriteToMemStream sends every entry to MemStream; ExtractCurrent recognises this case by the
  // empty folder string.
  const bool toMemory = targetFolder == kWriteToMemStream;
  const std::string folder = toMemory ? std::string() : WithTrailingSlash(targetFolder);
  bool ok = true;
  int rc = unzGoToFirstFile(uz);
  // Walks at most number_entry entries and steps forward only between entries, so a failed step
  // shows up as rc != UNZ_OK on the next turn.
  for (uint64_t i = 0; i < global.number_entry && ok; ++i) {
    if (rc != UNZ_OK) {
      ok = false;
      break;
    }
    ZipEntryInfo e;
    if (!CurrentEntry(uz, e)) {
      ok = false;
      break;
    }
    std::string name = WithSlashes(e.name);
    // With UzWithoutPath only the part after the last "/" is kept; folder entries then become
    // empty and are skipped.
    if (UzWithoutPath) name = name.substr(name.rfind('/') + 1);
    if (!name.empty() && !ExtractCurrent(folder, name, e)) {
      ok = false;  // a failed entry is a failed extraction, not a success
      break;
    }
    if (i + 1 < global.number_entry) rc = unzGoToNextFile(uz);
  }
  CloseUnzip();
  return ok;
}

bool TMiniZip::ExtractCurrent(const std::string& folder, const std::string& name, const ZipEntryInfo& entry) {
  auto* uz = static_cast<unzFile>(unzip_);
  const bool toMemory = folder.empty();
  const std::string destination = folder + name;
  // What this entry adds goes again when it fails: the folders it made, its
  // part of MemStream and its unfinished file.
  fs::path madeFolder;
  std::error_code ec;
  if (!toMemory) {
    const fs::path parent = fs::path(destination).parent_path();
    madeFolder = FirstMissingFolder(parent);
    // On a failure the fail lambda removes only madeFolder, the outermost folder this entry
    // created, so folders that existed before stay.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
      LastError = "Cannot create the folder " + parent.string();
      return false;
    }
    // A folder entry ends in "/", so parent_path is the folder itself ("a/b/" gives "a/b"). Its
    // folders are created and kept.
    if (name.back() == '/') return true;  // a folder entry
  }
  const auto fail = [&](const std::string& why) {
    LastError = why;
    if (!madeFolder.empty()) fs::remove_all(madeFolder, ec);
    return false;
  };
  // OnUnzipFile may change canOverwrite for each entry. When it stays false, an existing file is
  // kept and the entry counts as a success.
  bool canOverwrite = UzOverwrite;
  if (OnUnzipFile) OnUnzipFile(*this, entry.time, entry.size, entry.compressed, destination, canOverwrite);
  if (!toMemory && !canOverwrite && fs::exists(destination, ec)) return true;

  if (unzOpenCurrentFile(uz) != UNZ_OK) return fail("Cannot read the entry " + name);
  std::optional<PartFile> out;
  if (!toMemory) {
    // The data goes to a part file, never straight into the destination, so a failure leaves any
    // existing file as it was.
    out.emplace(destination);
    if (!out->isOpen()) {
      unzCloseCurrentFile(uz);
      return fail("Cannot write " + destination);
    }
  }
  // MemStream's size is noted first, so the bytes of a failed entry can be cut back off.
  const size_t memoryBefore = MemStream.size();
  std::string error;
  uint64_t written = 0;
  // crc32(0, nullptr, 0) gives zlib's starting value; the running checksum then covers every byte
  // read.
  uLong crc = crc32(0, nullptr, 0);
  for (;;) {
    const int got = unzReadCurrentFile(uz, buffer_.data(), unsigned(buffer_.size()));
    if (got < 0) {
      error = "Damaged archive entry " + name;
      break;
    }
    if (got == 0) break;
    if (toMemory) {
      MemStream.append(buffer_.data(), size_t(got));
    } else if (!out->write(buffer_.data(), size_t(got))) {
      error = "Cannot write " + destination;
      break;
    }
    written += uint64_t(got);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer_.data()), uInt(got));
    Progress(ptUnzip, destination, uint64_t(got));
  }
  // minizip checks the checksum only once the claimed size was read, so a
  // header promising more than the data holds passes it: both are checked here.
  const bool closed = unzCloseCurrentFile(uz) == UNZ_OK;
  // For example, a header claiming 1000 bytes whose data yields 600 fails here, even when the
  // close reports no error.
  if (error.empty() && (!closed || written != entry.size || crc != entry.crc))
    error = "Damaged archive entry " + name;
  if (error.empty() && out && !out->commit(destination, entry.time)) error = "Cannot write " + destination;
  if (error.empty()) return true;
  // On failure the entry's MemStream bytes are dropped, and the part file is closed and unlinked
  // before fail removes the folders made for it.
  MemStream.resize(memoryBefore);
  out.reset();
  return fail(error);
}
