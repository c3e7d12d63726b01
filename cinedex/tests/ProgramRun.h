#pragma once
// Running the Cinedex program itself on a temporary data folder.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

#include <csignal>

inline const QByteArray kCatalogue =
    "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>\r\n"
    "  <main DBversion=\"3\"/>\r\n  <Medias>\r\n"
    "    <Medium type=\"dvd\" num=\"1\" name=\"001 Akce\">\r\n      <Movie guid=\"{A}\" name=\"Alfa\"/>\r\n"
    "    </Medium>\r\n  </Medias>\r\n</root>\r\n";

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// True once `path` exists; false after a minute without it.
inline bool WaitFor(const QString& path) {
  QElapsedTimer clock;
  clock.start();
  while (!QFile::exists(path) && clock.elapsed() < 60000) QThread::msleep(20);
  return QFile::exists(path);
}

inline void StartCinedex(QProcess& program, const QString& dataDir, QStringList arguments = {}) {
  program.start(QStringLiteral(CINEDEX_PROGRAM), QStringList{QStringLiteral("--data-dir"), dataDir} + arguments);
  program.waitForStarted();
}

// Sends `signalNumber`; true when the program ended by itself (else it is killed).
inline bool EndsOnSignal(QProcess& program, int signalNumber = SIGTERM) {
  ::kill(static_cast<pid_t>(program.processId()), signalNumber);
  const bool ended = program.waitForFinished(30000);
  if (!ended) program.kill();
  return ended;
}
