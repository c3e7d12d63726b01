#include "DataFolderLock.h"

#include <QDir>

DataFolderLock::DataFolderLock(const QString& rootDir) : lock_(QDir(rootDir).filePath(QLatin1String(kLockFile))) {
  // A window runs for hours: a lock is stale only when its process is gone,
  // never by its age.
  lock_.setStaleLockTime(0);
}

bool DataFolderLock::TryLock() { return lock_.isLocked() || lock_.tryLock(0); }
