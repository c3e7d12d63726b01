#pragma once
// Scratch folders of the program's own under the system's temporary folder,
// for a page and its cover while they arrive. Each is named after the process
// that made it ("Cinedex-<pid>-XXXXXX"), so a later start can tell the folders
// a killed run left behind from those a running one still uses.

#include <string>

class ScratchFolder {
 public:
  ScratchFolder();
  // Removed with everything in it.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool Ok() const { return !path_.empty(); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Removes the scratch folders of runs that have ended without removing them
// (a kill, a crash); those of running processes stay. Folders named before the
// process id was part of the name go once they are a day old.
void RemoveStaleScratchFolders();
