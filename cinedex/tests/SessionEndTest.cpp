// The program ends by a signal (logout, shutdown, kill, Ctrl+C, a closed
// terminal) the way it ends by closing its window: the catalogue is saved.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "../../shared/common/tests/SanitizerReport.h"

#include <csignal>

namespace {

const QByteArray kCatalogue =
    "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>\r\n"
    "  <main DBversion=\"3\"/>\r\n  <Medias>\r\n"
    "    <Medium type=\"dvd\" num=\"1\" name=\"001 Akce\">\r\n      <Movie guid=\"{A}\" name=\"Alfa\"/>\r\n"
    "    </Medium>\r\n  </Medias>\r\n</root>\r\n";

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SessionEndTest, SignalsSaveTheCatalogueAndEndTheProgramNormally) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString catalogue = dir.filePath(QStringLiteral("Cinedex.xml"));
    QFile file(catalogue);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kCatalogue);
    file.close();

    QProcess program;
    program.start(QStringLiteral(CINEDEX_PROGRAM), {QStringLiteral("--data-dir"), dir.path()});
    ASSERT_TRUE(program.waitForStarted()) << signalNumber;
    // The backup copy is made while the catalogue loads, after the handlers are in place.
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(dir.filePath(QStringLiteral("Cinedex.bak"))) && clock.elapsed() < 60000)
      QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Cinedex.bak")))) << signalNumber;
    ::kill(static_cast<pid_t>(program.processId()), signalNumber);
    ASSERT_TRUE(program.waitForFinished(60000)) << signalNumber;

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

}  // namespace
