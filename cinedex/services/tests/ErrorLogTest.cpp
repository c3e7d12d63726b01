/*
 * Tests the error log: the entry layout, how the context is remembered, the length cut, appending,
 * that a missing file turns logging off for the whole run, that write failures are swallowed, time
 * stamps, and the single entry written by a failed file replacement. Each test uses its own
 * temporary folder. SetUp removes the TimeStamp setting so stamps are off, and TearDown installs
 * an empty path.
 */
#include "ErrorLog.h"
#include "FileReplace.h"
#include "ServicesTestApp.h"

#include "../../../shared/common/tests/TestFiles.h"

#include <QDateTime>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class ErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureServicesApp();
    QSettings(QStringLiteral("Korvex"), QStringLiteral("Debug")).remove(QStringLiteral("TimeStamp"));
  }
  void TearDown() override { InstallErrorLog({}); }

  QString LogPath() const { return dir.filePath(QStringLiteral("DEBUG.LOG")); }
  // Entries are written only into a file that already exists, so tests create an empty one first.
  void CreateLog() const { WriteAll(LogPath(), ""); }
  void Install() const { InstallErrorLog(LogPath().toStdString()); }
  std::string Log() const { return ReadAll(LogPath()); }

  // LogException is called inside the catch block, and the entry names the exception being handled
  // there.
  static void LogThrown(const std::string& message, const QObject* sender, std::string_view context) {
    try {
      throw std::runtime_error(message);
    } catch (...) {
      LogException(sender, context);
    }
  }

  QTemporaryDir dir;
};

TEST_F(ErrorLogTest, EntryNamesTheExceptionSenderContextAndMessage) {
  CreateLog();
  Install();
  QPushButton button;
  LogThrown("Disk je plný", &button, "SaveDatabase");
  // The entry has 48 dashes, the exception type with its address, the sender's class with its
  // address, the quoted context, a blank line, the message and a closing blank line, all ending in
  // CR LF.
  const QRegularExpression entry(QStringLiteral(
      "^-{48}\r\nException std::runtime_error at 0x[0-9a-f]+\r\n\tSender=QPushButton\\(0x[0-9a-f]+\\)"
      "\r\n\tContext=\"SaveDatabase\"\r\n\r\n\tMessage=Disk je plný\r\n\r\n$"));
  EXPECT_TRUE(entry.match(QString::fromStdString(Log())).hasMatch()) << Log();
}

TEST_F(ErrorLogTest, AFailureWithoutAnExceptionNamesNoAddress) {
  CreateLog();
  Install();
  // The message bytes are not UTF-8, and the test expects them written unchanged.
  LogError("acUpdateMedia", "EWebJob", "Alfa: Str\xE1nku se nepoda\xF8ilo st\xE1hnout !");
  // Without a sender there is no Sender line, and without an exception there is no "at" address.
  EXPECT_EQ(Log(), "------------------------------------------------\r\nException EWebJob\r\n\tContext=\"acUpdateMedia\"\r\n"
                   "\r\n\tMessage=Alfa: Str\xE1nku se nepoda\xF8ilo st\xE1hnout !\r\n\r\n");
}

TEST_F(ErrorLogTest, ContextIsRememberedUntilTheNextOneAndCut) {
  CreateLog();
  Install();
  const std::string longContext(300, 'c');
  // An empty context reuses the last one given, and "Debug" is used before any was given. The
  // 300-character context is cut to 255.
  LogThrown("1", nullptr, {});
  LogThrown("2", nullptr, "Import");
  LogThrown("3", nullptr, {});
  LogThrown("4", nullptr, longContext);
  const std::string log = Log();
  const auto contextOf = [&](const std::string& message) {
    const size_t at = log.find("\tMessage=" + message + "\r\n");
    const size_t start = log.rfind("Context=\"", at) + 9;
    return log.substr(start, log.find('"', start) - start);
  };
  EXPECT_EQ(contextOf("1"), "Debug");
  EXPECT_EQ(contextOf("2"), "Import");
  EXPECT_EQ(contextOf("3"), "Import");
  EXPECT_EQ(contextOf("4"), std::string(255, 'c'));
}

TEST_F(ErrorLogTest, LongEntryIsCutTo1023CharactersBeforeItsLineEnd) {
  CreateLog();
  Install();
  LogThrown(std::string(5000, 'x'), nullptr, "Long");
  const std::string log = Log();
  // The entry is cut to 1023 characters and then gets CR LF, for 1025 bytes in all, so its own
  // tail is lost.
  ASSERT_EQ(log.size(), 1023u + 2);
  EXPECT_EQ(log.substr(1023), "\r\n");
  EXPECT_EQ(log[1022], 'x');
}

TEST_F(ErrorLogTest, EntriesAreAppendedToWhatTheFileHolds) {
  WriteAll(LogPath(), "earlier\r\n");
  Install();
  LogThrown("a", nullptr, {});
  LogThrown("b", nullptr, {});
  const std::string log = Log();
  // rfind with position 0 checks that the file still begins with its earlier text.
  EXPECT_EQ(log.rfind("earlier\r\n", 0), 0u);
  EXPECT_LT(log.find("Message=a"), log.find("Message=b"));
}

// Whether the file exists is decided at the first entry and kept for the rest of the run.
TEST_F(ErrorLogTest, WithoutTheFileNothingIsLoggedForTheWholeRun) {
  Install();
  LogThrown("lost", nullptr, {});
  EXPECT_FALSE(QFile::exists(LogPath()));
  CreateLog();  // too late: the first entry found no file
  LogThrown("also lost", nullptr, {});
  EXPECT_EQ(Log(), "");
}

TEST_F(ErrorLogTest, UnwritableLogSwallowsTheFailure) {
  // Every write to /dev/full fails, as on a full disk.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), LogPath()));
  Install();
  LogThrown("first", nullptr, {});
  LogThrown("second", nullptr, {});
  // The test passes as long as neither call throws or crashes.
  SUCCEED();
}

TEST_F(ErrorLogTest, TimeStampSettingSwitchesStamps) {
  // Empty text, "0" and "0x1" turn stamps off, while "1" and "ano" turn them on.
  for (const auto& [value, wanted] : std::vector<std::pair<QString, bool>>{
           {QString(), false}, {QStringLiteral("0"), false}, {QStringLiteral("0x1"), false},
           {QStringLiteral("1"), true}, {QStringLiteral("ano"), true}})
    EXPECT_EQ(TimeStampsWanted(value), wanted) << value.toStdString();

  const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7, 42));
  // The stamp has day and month without zero padding, two-digit hours, minutes and seconds,
  // three-digit milliseconds, braces and a trailing space.
  EXPECT_EQ(LogTimeStamp(when), "{4.3. 05:06:07.042} ");

  QSettings(QStringLiteral("Korvex"), QStringLiteral("Debug")).setValue(QStringLiteral("TimeStamp"), QStringLiteral("1"));
  CreateLog();
  Install();
  LogThrown("stamped", nullptr, {});
  // The stamp goes in front of the entry's dash line.
  const QRegularExpression stamped(QStringLiteral("^\\{\\d+\\.\\d+\\. \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\} -{48}\r\n"));
  EXPECT_TRUE(stamped.match(QString::fromStdString(Log())).hasMatch()) << Log();
}

TEST_F(ErrorLogTest, FailingFileReplacementWritesOneEntryWithItsContext) {
  CreateLog();
  Install();
  const std::string missing = dir.filePath(QStringLiteral("missing.jpg")).toStdString();
  // Renaming a missing file fails and must write exactly one entry, with SpecRenameFile as its
  // context.
  EXPECT_FALSE(SpecRenameFile(missing, dir.filePath(QStringLiteral("cover.jpg")).toStdString()));
  const std::string log = Log();
  const size_t entry = log.find("\r\nException ");
  ASSERT_NE(entry, std::string::npos) << log;
  EXPECT_EQ(log.find("\r\nException ", entry + 1), std::string::npos) << "one entry only: " << log;
  EXPECT_NE(log.find("\r\n\tContext=\"SpecRenameFile\"\r\n"), std::string::npos) << log;
}

}  // namespace
