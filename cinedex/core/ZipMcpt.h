#pragma once
// TMiniZip: the archive component of the main window. It writes the backup
// archive and extracts the update archive; the ZIP container and deflate work
// is done by zlib's minizip.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

enum PrgsType { ptZip = 0, ptUnzip = 1, ptZipStart = 2, ptZipping = 3 };

class TMiniZip;
struct ZipEntryInfo;

using TPrgsEvent = std::function<void(TMiniZip& sender, PrgsType type, const std::string& fileName,
                                      uint64_t bytes)>;
// Before each file is extracted; canOverwrite may be changed.
using TUnzipFileEvent =
    std::function<void(TMiniZip& sender, std::time_t lastWrite, uint64_t uncompressedSize,
                       uint64_t compressedSize, const std::string& destination, bool& canOverwrite)>;
using TListFileEvent = std::function<void(TMiniZip& sender, const std::string& name, std::time_t lastWrite,
                                          uint64_t uncompressedSize, uint64_t compressedSize)>;

// Results of AddFile.
inline constexpr int kZipOk = 0;
inline constexpr int kZipSourceFailed = -1;   // missing, unreadable or a bad stored name
inline constexpr int kZipArchiveFailed = -2;  // the archive could not be opened or written

// The target folder that extracts into MemStream instead of files.
inline constexpr const char* kWriteToMemStream = "WriteToMemStream";

class TMiniZip {
 public:
  static constexpr size_t kBlockSize = 8192;

  TMiniZip();
  ~TMiniZip();
  TMiniZip(const TMiniZip&) = delete;
  TMiniZip& operator=(const TMiniZip&) = delete;

  // A different name closes the open archive first.
  void SetZipFileName(const std::string& name);
  const std::string& ZipFileName() const { return zipFileName_; }
  // Opens the archive on the first file (replacing an existing file of that
  // name); the entry carries the source's modification time, deflate level 9.
  int AddFile(const std::string& source, const std::string& storedName);
  // Writes the directory; false when the archive could not be completed.
  bool CloseZip();

  void SetUnzipFileName(const std::string& name);
  const std::string& UnzipFileName() const { return unzipFileName_; }
  // Extracts every entry below `targetFolder` (or into MemStream). Nothing is
  // written when an entry is absolute or climbs out of the folder: the result
  // is false and LastError names the entry. An entry whose data is shorter or
  // longer than its header says, or whose checksum differs, fails and leaves
  // nothing behind (an existing file of its name stays as it was); the entries
  // before it stay extracted.
  bool ExtractAll(const std::string& targetFolder);
  // Raises OnListFile for each entry; false when the archive cannot be read.
  bool ListFiles();

  bool UzWithoutPath = false;
  bool UzOverwrite = true;
  TPrgsEvent OnProgress;
  TUnzipFileEvent OnUnzipFile;
  TListFileEvent OnListFile;
  int64_t Tag = 0;
  // The entries extracted to kWriteToMemStream, one after the other.
  std::string MemStream;
  // Why the last extraction or listing failed; empty after success.
  std::string LastError;

 private:
  bool OpenZip();
  void CloseUnzip();
  bool ExtractCurrent(const std::string& targetFolder, const std::string& entryName, const ZipEntryInfo& entry);
  void Progress(PrgsType type, const std::string& name, uint64_t bytes);

  std::string zipFileName_;
  std::string unzipFileName_;
  void* zip_ = nullptr;    // zipFile
  void* unzip_ = nullptr;  // unzFile
  bool zipFailed_ = false;
  std::vector<char> buffer_;
};

// True when an entry name, read with "/" and "\" as separators, stays inside
// the folder it is extracted to: not absolute, no drive, no ".." component.
bool IsSafeEntryName(const std::string& name);
