/*
 * Exercises DataFolderLock, which lets one holder at a time use a data folder through a lock file.
 * A forked child that has exited provides a process number belonging to no running process, so the
 * test can check that a stale lock is taken over.
 */
#include "DataFolderLock.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheFolderIsFreeWhenItGoes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto first = std::make_unique<DataFolderLock>(dir.path());
  ASSERT_TRUE(first->TryLock());
  EXPECT_TRUE(first->TryLock()) << "taking it again is no error";
  // With a trailing slash the path still names the same folder and so the same lock.
  DataFolderLock second(dir.path() + "/");
  EXPECT_FALSE(second.TryLock());
  EXPECT_FALSE(second.Unwritable());
  // Destroying the holder frees the folder for the next one.
  first.reset();
  EXPECT_TRUE(second.TryLock());
}

TEST(DataFolderLock, LockOfAProcessThatEndedIsTakenOver) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const pid_t child = ::fork();
  // The child exits at once, and waitpid reaps it so its number no longer belongs to a live
  // process.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  // What a crashed window leaves behind: its process number, name and host.
  QFile lockFile(dir.filePath(QLatin1String(kLockFile)));
  ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
  // Lock file contents, one per line: process number, program name, host name.
  lockFile.write(QByteArray::number(child) + "\nCinedex\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  lockFile.close();
  DataFolderLock lock(dir.path());
  EXPECT_TRUE(lock.TryLock());
}

}  // namespace
