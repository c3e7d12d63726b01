/*
 * Stores files so that a target is only ever replaced by a complete one. CreateTemporaryBeside
 * opens a new temporary next to the target, FlushAndCloseFile gets its bytes to disk, and
 * ReplaceWithCompleteFile renames it over the target. When the two lie on different file systems,
 * SpecRenameFile copies instead. Failures of the rename or the copy go to the log set by
 * SetWebErrorLog, which any thread may change.
 */
#include "FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

std::atomic<TWebErrorLog> gErrorLog{nullptr};

void ReportFailure(const std::string& message) {
  // Every message carries the tag "SpecRenameFile", also when it comes from CopyFile. With no log
  // set, nothing is reported.
  if (const TWebErrorLog log = gErrorLog.load()) log("SpecRenameFile", message);
}

std::string SystemText(int error) { return std::strerror(error); }

// Copies every byte of an open source into a fresh target; false on any
// short read or write.
bool CopyAll(int in, int out) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      // Interrupted calls are retried, and a short write loops until the whole block is out.
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += put;
    }
  }
}

bool CopyFile(const std::string& source, const std::string& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    ReportFailure("Cannot open \"" + source + "\": " + SystemText(errno));
    return false;
  }
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    ReportFailure("Cannot create \"" + target + "\": " + SystemText(errno));
    ::close(in);
    return false;
  }
  bool ok = CopyAll(in, out);
  int error = errno;
  // The target is synced before it is closed, and the first errno is kept. On failure the
  // half-written target is deleted and errno restored, so the message in ReplaceWithCompleteFile
  // names the real cause.
  if (ok && ::fsync(out) != 0) {
    ok = false;
    error = errno;
  }
  if (::close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  ::close(in);
  if (!ok) {
    ::unlink(target.c_str());
    ReportFailure("Cannot copy \"" + source + "\" to \"" + target + "\": " + SystemText(error));
    errno = error;
    return false;
  }
  ::unlink(source.c_str());
  return true;
}

size_t ExtensionStart(std::string_view name) {
  const size_t dot = name.rfind('.');
  const size_t slash = name.rfind('/');
  // A dot before the last slash belongs to a folder. "d.x/file" has no extension, so insertion
  // goes at the end; "a/b.tar.gz" inserts before ".gz".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return name.size();
  return dot;
}

}  // namespace

void SetWebErrorLog(TWebErrorLog log) { gErrorLog.store(log); }

std::string InsertBeforeExtension(std::string_view name, std::string_view insert) {
  const size_t ext = ExtensionStart(name);
  std::string out(name.substr(0, ext));
  out += insert;
  out += name.substr(ext);
  return out;
}

std::FILE* CreateTemporaryBeside(const std::string& target, std::string& name, std::string& error) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // For target "movie.xml" the names tried are "movie~tmp.xml", then "movie~tmp1.xml" through
    // "movie~tmp99.xml". O_EXCL takes only a name no file has yet, and any error other than EEXIST
    // ends the search.
    name = InsertBeforeExtension(target, attempt == 0 ? std::string("~tmp") : "~tmp" + std::to_string(attempt));
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (std::FILE* file = ::fdopen(fd, "wb")) return file;
      error = "Cannot open \"" + name + "\": " + SystemText(errno);
      ::close(fd);
      ::unlink(name.c_str());
      name.clear();
      return nullptr;
    }
    if (errno != EEXIST) break;
  }
  error = "Cannot create \"" + name + "\": " + SystemText(errno);
  name.clear();
  return nullptr;
}

bool SpecRenameFile(const std::string& source, const std::string& target) {
  if (::rename(source.c_str(), target.c_str()) == 0) return true;
  if (const int error = errno; error != EXDEV) {
    ReportFailure("Cannot move \"" + source + "\" to \"" + target + "\": " + SystemText(error));
    errno = error;
    return false;
  }
  return CopyFile(source, target);
}

std::string ReplaceWithCompleteFile(const std::string& temp, const std::string& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
    ::unlink(temp.c_str());
    return "Cannot replace \"" + target + "\": it is a folder.";
  }
  // rename() replaces the old file in one step, so it is never missing or half written.
  if (!SpecRenameFile(temp, target)) {
    const std::string reason = "Cannot put \"" + temp + "\" in place of \"" + target + "\": " + SystemText(errno);
    ::unlink(temp.c_str());
    return reason;
  }
  return {};
}

bool FlushAndCloseFile(std::FILE* file) {
  bool ok = std::fflush(file) == 0;
  ok = ok && ::fsync(::fileno(file)) == 0;
  // fclose is evaluated before ok, so the file is closed even when flushing or fsync failed; the
  // caller must not use it afterwards.
  return std::fclose(file) == 0 && ok;
}
