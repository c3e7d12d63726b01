// Safe replacement of a file: write beside it, flush, rename over it.

#include "XmlDsq4.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string Format(const char* pattern, const std::string& a, const std::string& b = {}) {
  std::string s = pattern;
  size_t p = s.find("%s");
  if (p != std::string::npos) s.replace(p, 2, a);
  p = s.find("%s", p == std::string::npos ? 0 : p + a.size());
  if (p != std::string::npos) s.replace(p, 2, b);
  return s;
}

// Flushes a folder's entries, so that a rename survives a crash.
void SyncFolderOf(const std::string& file) {
  std::filesystem::path dir = std::filesystem::path(file).parent_path();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

std::string TReplaceStream::TempNameFor(const std::string& target) {
  size_t slash = target.find_last_of('/');
  size_t dot = target.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return target + "~";
  return target.substr(0, dot + 1) + "~" + target.substr(dot + 1);
}

TReplaceStream::TReplaceStream(const std::string& target) : target_(target) {
  struct stat st {};
  bool exists = ::stat(target.c_str(), &st) == 0;
  targetExisted_ = exists && !S_ISDIR(st.st_mode);
  // Always beside the target, also for a new one: a link named as the target
  // is replaced, never written through, and the target never exists half
  // written. The temporary file is made anew, so a link of its name leads nowhere.
  temp_ = TempNameFor(target);
  ::unlink(temp_.c_str());
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) throw EReplaceStreamError("Cannot create file " + temp_ + ": " + std::strerror(errno));
}

TReplaceStream::~TReplaceStream() {
  try {
    Close();
  } catch (...) {
    // Destruction must not throw; Close reported nothing to anyone here.
  }
}

bool TReplaceStream::Write(const char* data, size_t size) noexcept {
  if (fd_ < 0) return false;
  while (size) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void TReplaceStream::Commit() {
  if (fd_ < 0) return;
  // Keep the target's permissions. Linux keeps no settable creation time, so
  // the new file simply gets the current modification time.
  struct stat st {};
  if (targetExisted_ && ::stat(target_.c_str(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
  if (::fsync(fd_) != 0) throw EReplaceStreamError("Cannot write file " + temp_ + ": " + std::strerror(errno));
  committed_ = true;
}

void TReplaceStream::Close() {
  if (fd_ < 0) return;
  bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!committed_ || !closed) {
    ::unlink(temp_.c_str());
    if (committed_) throw EReplaceStreamError("Cannot write file " + temp_ + ".");
    return;
  }
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ((st.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0))
    throw EReplaceStreamError(Format("File %s is read-only!", target_));
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    ::unlink(temp_.c_str());
    throw EReplaceStreamError(Format("Cannot rename %s to %s!", temp_, target_));
  }
  SyncFolderOf(target_);
}
