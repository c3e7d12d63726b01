// One window per data folder: a second start leaves the folder to the window
// that has it, commands that only read run beside it, and a folder left
// locked by a crash opens again.

#include "ProgramRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A first instance holds the folder. A second plain start must exit with code 0 without loading or
// writing anything, while a read-only --export-csv run succeeds beside it. Afterwards the first
// instance must still be running, save on SIGTERM and leave no lock file.
TEST(SingleWindowTest, ASecondStartEndsAtOnceWithoutTouchingAFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString catalogue = dir.filePath(QStringLiteral("Cinedex.xml"));
  const QString backup = dir.filePath(QStringLiteral("Cinedex.bak"));
  ASSERT_TRUE(WriteAll(catalogue, kCatalogue));
  QProcess first;
  StartCinedex(first, dir.path());
  ASSERT_TRUE(WaitFor(backup));
  ASSERT_TRUE(QFile::remove(backup));  // a second load would make it again

  QProcess second;
  StartCinedex(second, dir.path());
  // Thirty seconds for the second start to end by itself; a timeout means it stayed open.
  ASSERT_TRUE(second.waitForFinished(30000)) << "the second window opened";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  // A backup reappearing would show that the second start loaded the catalogue.
  EXPECT_FALSE(QFile::exists(backup));
  EXPECT_EQ(ReadAll(catalogue), kCatalogue);

  QProcess command;
  StartCinedex(command, dir.path(), {QStringLiteral("--export-csv"), dir.filePath(QStringLiteral("films.csv"))});
  ASSERT_TRUE(command.waitForFinished(30000));
  EXPECT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();

  // Checked before the signal, so the command runs above could not have ended the first instance.
  EXPECT_EQ(first.state(), QProcess::Running);
  ASSERT_TRUE(EndsOnSignal(first));
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_TRUE(ReadAll(catalogue).contains("mediasindex=")) << "the first window saved at its end";
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Cinedex.lock"))));
}

TEST(SingleWindowTest, AFolderLeftLockedByACrashOpensAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString backup = dir.filePath(QStringLiteral("Cinedex.bak"));
  ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("Cinedex.xml")), kCatalogue));
  QProcess crashed;
  StartCinedex(crashed, dir.path());
  ASSERT_TRUE(WaitFor(backup));
  // SIGKILL gives the program no chance to clean up, so the lock file stays behind, as the next
  // line asserts.
  ASSERT_TRUE(EndsOnSignal(crashed, SIGKILL));
  ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Cinedex.lock"))));
  ASSERT_TRUE(QFile::remove(backup));

  QProcess next;
  StartCinedex(next, dir.path());
  // The backup appearing again shows that the new start loaded the catalogue despite the stale
  // lock.
  ASSERT_TRUE(WaitFor(backup)) << "the window did not load the catalogue";
  EXPECT_EQ(next.state(), QProcess::Running);
  ASSERT_TRUE(EndsOnSignal(next));
  EXPECT_EQ(next.exitCode(), 0);
}

}  // namespace
