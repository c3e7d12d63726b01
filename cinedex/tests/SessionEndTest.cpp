// The program ends by a signal (logout, shutdown, kill, Ctrl+C, a closed
// terminal) the way it ends by closing its window: the catalogue is saved.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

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
    // Written at the end: the settings stand beside the medium and its film.
    const QByteArray saved = ReadAll(catalogue);
    EXPECT_TRUE(saved.contains("mediasindex=")) << signalNumber << saved.toStdString();
    EXPECT_TRUE(saved.contains("name=\"001 Akce\"")) << signalNumber;
    EXPECT_TRUE(saved.contains("<Movie guid=\"{A}\" name=\"Alfa\"/>")) << signalNumber;
  }
}

// A catalogue cut short: the start shows its error before the event loop runs.
QByteArray Damaged() { return kCatalogue.left(kCatalogue.indexOf("<Movie") + 10); }

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

bool WaitFor(const QString& path) {
  QElapsedTimer clock;
  clock.start();
  while (!QFile::exists(path) && clock.elapsed() < 60000) QThread::msleep(20);
  return QFile::exists(path);
}

// Sends SIGTERM; true when the program ended by itself (else it is killed).
bool EndsOnSignal(QProcess& program) {
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  const bool ended = program.waitForFinished(30000);
  if (!ended) program.kill();
  return ended;
}

TEST(SessionEndTest, SignalDuringTheStartMessageEndsTheProgramAndWritesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString catalogue = dir.filePath(QStringLiteral("Cinedex.xml"));
  WriteAll(catalogue, Damaged());
  WriteAll(dir.filePath(QStringLiteral("Cinedex.bak")), kCatalogue);

  QProcess program;
  program.start(QStringLiteral(CINEDEX_PROGRAM), {QStringLiteral("--data-dir"), dir.path()});
  ASSERT_TRUE(program.waitForStarted());
  // The damaged file's copy is made just before the message shows.
  ASSERT_TRUE(WaitFor(dir.filePath(QStringLiteral("Cinedex.damaged.xml"))));
  ASSERT_TRUE(EndsOnSignal(program)) << "the program ran on after the signal";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  // Nothing of the user's was in the window yet: the files are as they were.
  EXPECT_EQ(ReadAll(catalogue), Damaged());
  EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("Cinedex.bak"))), kCatalogue);
}

TEST(SessionEndTest, CatalogueThatCannotBeWrittenIsReportedAndTheProgramEnds) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString catalogue = dir.filePath(QStringLiteral("Cinedex.xml"));
  WriteAll(catalogue, kCatalogue);

  QProcess program;
  program.start(QStringLiteral(CINEDEX_PROGRAM), {QStringLiteral("--data-dir"), dir.path()});
  ASSERT_TRUE(program.waitForStarted());
  ASSERT_TRUE(WaitFor(dir.filePath(QStringLiteral("Cinedex.bak"))));
  // A folder in the way of the temporary file: the save cannot happen.
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Cinedex.~xml/inside"))));
  ASSERT_TRUE(EndsOnSignal(program)) << "the program waits for an answer nobody gives";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QString err = QString::fromUtf8(program.readAllStandardError());
  EXPECT_TRUE(err.contains(QStringLiteral("Katalog nebyl uložen"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("Cinedex.~xml"))) << err.toStdString();
  EXPECT_EQ(ReadAll(catalogue), kCatalogue);
}

}  // namespace
