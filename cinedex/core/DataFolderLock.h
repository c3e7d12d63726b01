#pragma once
// One writer per data folder. The window holds the lock file in the data
// folder for as long as it runs, and so does a command that changes the
// catalogue: two of them would each save their own catalogue over the
// other's. A lock left by a process that no longer runs is taken over.
//
//   DataFolderLock lock(rootDir);
//   if (!lock.TryLock()) ... another window or command has the folder ...

#include <QLockFile>
#include <QString>

inline constexpr const char* kLockFile = "Cinedex.lock";

class DataFolderLock {
 public:
  // rootDir: the data folder, with or without the trailing "/".
  explicit DataFolderLock(const QString& rootDir);
  // The lock is released when the object goes.
  ~DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock at once; false when another running process holds it or
  // the lock file cannot be written.
  bool TryLock();
  bool IsLocked() const { return lock_.isLocked(); }
  // Gives the lock up now, for a process that ends without unwinding.
  void Unlock() { lock_.unlock(); }
  // True when the lock file could not be created at all (an unwritable folder),
  // as opposed to being held by someone else.
  bool Unwritable() const { return lock_.error() == QLockFile::PermissionError; }

 private:
  QLockFile lock_;
};
