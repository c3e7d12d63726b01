/*
 * Gives each process a scratch folder of its own under the system's temporary folder and removes
 * folders that ended runs left behind. The constructor makes the folder with mkdtemp and a name
 * carrying the process id; the destructor deletes the whole tree. RemoveStaleScratchFolders scans
 * the temporary folder for folders with the prefix. It removes those whose id names no live
 * process, and those with an id-less six-character name once they are over a day old.
 */
#include "ScratchFolder.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "Cinedex-";
constexpr auto kOldNameAge = std::chrono::hours(24);

// Signal 0 sends nothing and only checks the id; EPERM means the process exists under another
// user, so it counts as running. An id of 0 or below is never asked, because kill would address a
// process group.
bool ProcessRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Whether a folder named "Cinedex-..." belongs to no running process.
bool IsStale(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  const std::string rest = name.substr(kPrefix.size());
  const size_t dash = rest.find('-');
  if (dash != std::string::npos) {
    // "<pid>-XXXXXX"
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    // The id must be non-empty and stop exactly at the dash. For "Cinedex-4242-Ab3dEf", rest is
    // "4242-Ab3dEf", dash is 4 and strtol ends at index 4. "x-abc" or "-abc" fail this test and
    // are kept.
    return end == rest.c_str() + dash && dash > 0 && !ProcessRuns(pid);
  }
  // "XXXXXX" of an earlier version: no owner to ask, so only its age tells.
  std::error_code error;
  const auto written = fs::last_write_time(entry.path(), error);
  // An unreadable write time, or a rest of any length but six, keeps the folder.
  return rest.size() == 6 && !error && fs::file_time_type::clock::now() - written > kOldNameAge;
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::error_code error;
  const fs::path temp = fs::temp_directory_path(error);
  if (error) return;
  std::string pattern = (temp / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  // mkdtemp fills the X's in place in pattern's buffer. On failure path_ stays empty, so Ok() is
  // false and the destructor removes nothing.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

void RemoveStaleScratchFolders() {
  std::error_code error;
  const fs::path temp = fs::temp_directory_path(error);
  if (error) return;
  for (fs::directory_iterator it(temp, error), end; !error && it != end; it.increment(error)) {
    const fs::directory_entry& entry = *it;
    std::error_code ignored;
    // "Cinedexer-..." fails the prefix test because its eighth byte is not "-". Plain files and
    // symbolic links are passed over as well.
    if (entry.path().filename().string().rfind(kPrefix, 0) != 0 || !entry.is_directory(ignored) || entry.is_symlink(ignored))
      continue;
    if (IsStale(entry)) fs::remove_all(entry.path(), ignored);
  }
}
