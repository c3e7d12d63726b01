// The program ends by a signal (logout, shutdown, kill, Ctrl+C, a closed
// terminal) the way it ends by closing its window: the catalogue is saved.
// It ends so from any dialog, and no dialog waits for an answer meanwhile.

#include "ProgramRun.h"
#include "../../shared/common/tests/SanitizerReport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SessionEndTest, SignalsSaveTheCatalogueAndEndTheProgramNormally) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString catalogue = dir.filePath(QStringLiteral("Cinedex.xml"));
    ASSERT_TRUE(WriteAll(catalogue, kCatalogue));

    QProcess program;
    StartCinedex(program, dir.path());
    ASSERT_TRUE(program.waitForStarted()) << signalNumber;
    // The backup copy is made while the catalogue loads, after the handlers are in place.
    ASSERT_TRUE(WaitFor(dir.filePath(QStringLiteral("Cinedex.bak")))) << signalNumber;
    ASSERT_TRUE(EndsOnSignal(program, signalNumber)) << signalNumber;

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signalNumber;
    EXPECT_EQ(program.exitCode(), 0) << signalNumber;
    ExpectNoSanitizerReport(QString::fromUtf8(program.readAllStandardError()));
    // Written at the end: the settings stand beside the medium and its film.
    const QByteArray saved = ReadAll(catalogue);
    EXPECT_TRUE(saved.contains("mediasindex=")) << signalNumber << saved.toStdString();
    EXPECT_TRUE(saved.contains("name=\"001 Akce\"")) << signalNumber;
    EXPECT_TRUE(saved.contains("<Movie guid=\"{A}\" name=\"Alfa\"/>")) << signalNumber;
  }
}

// A catalogue cut short: the start shows its error before the event loop runs.
QByteArray Damaged() { return kCatalogue.left(kCatalogue.indexOf("<Movie") + 10); }

TEST(SessionEndTest, SignalDuringTheStartMessageEndsTheProgramAndWritesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString catalogue = dir.filePath(QStringLiteral("Cinedex.xml"));
  ASSERT_TRUE(WriteAll(catalogue, Damaged()));
  ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("Cinedex.bak")), kCatalogue));

  QProcess program;
  StartCinedex(program, dir.path());
  ASSERT_TRUE(program.waitForStarted());
  // The damaged file's copy is made just before the message shows.
  ASSERT_TRUE(WaitFor(dir.filePath(QStringLiteral("Cinedex.damaged.xml"))));
  ASSERT_TRUE(EndsOnSignal(program)) << "the program ran on after the signal";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  ExpectNoSanitizerReport(QString::fromUtf8(program.readAllStandardError()));
  // Nothing of the user's was in the window yet: the files are as they were.
  EXPECT_EQ(ReadAll(catalogue), Damaged());
  EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("Cinedex.bak"))), kCatalogue);
}

TEST(SessionEndTest, CatalogueThatCannotBeWrittenIsReportedAndTheProgramEnds) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString catalogue = dir.filePath(QStringLiteral("Cinedex.xml"));
  ASSERT_TRUE(WriteAll(catalogue, kCatalogue));

  QProcess program;
  StartCinedex(program, dir.path());
  ASSERT_TRUE(program.waitForStarted());
  ASSERT_TRUE(WaitFor(dir.filePath(QStringLiteral("Cinedex.bak"))));
  // A folder in the way of the temporary file: the save cannot happen.
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Cinedex.~xml/inside"))));
  ASSERT_TRUE(EndsOnSignal(program)) << "the program waits for an answer nobody gives";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QString err = QString::fromUtf8(program.readAllStandardError());
  ExpectNoSanitizerReport(err);
  EXPECT_TRUE(err.contains(QStringLiteral("Katalog nebyl uložen"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("Cinedex.~xml"))) << err.toStdString();
  EXPECT_EQ(ReadAll(catalogue), kCatalogue);
}

}  // namespace
