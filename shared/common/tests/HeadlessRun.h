#pragma once
// Runs one of the suite's programs as a script does: no display, no platform
// chosen, standard output and error collected.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct HeadlessRun {
  int exitCode = -1;  // -1 when the program crashed or did not finish
  QString out, err;

  // The lines of standard error the program wrote itself ("Name: ...").
  QStringList OwnErrorLines(const QString& program) const {
    QStringList lines;
    for (const QString& line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      if (line.startsWith(program + QLatin1String(": "))) lines << line;
    return lines;
  }
};

inline HeadlessRun RunHeadless(const QString& program, const QStringList& args,
                               const QStringList& unsetVariables = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
  for (const QString& name : unsetVariables) env.remove(name);
  process.setProcessEnvironment(env);
  process.start(program, args);
  process.waitForFinished(120000);
  HeadlessRun run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}
