#pragma once
// Runs one of the suite's programs as a script does: no display, no platform
// chosen, no runtime folder named (as under cron or a bare root shell),
// standard output and error collected. A sanitizer's report in the error
// output fails the calling test.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "SanitizerReport.h"

struct HeadlessRun {
  int exitCode = -1;  // -1 when the program crashed or did not finish
  QString out, err;

  // Every line of standard error: a command writes its own message there and
  // nothing else.
  QStringList ErrorLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

inline HeadlessRun RunHeadless(const QString& program, const QStringList& args,
                               const QStringList& unsetVariables = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
    env.remove(QString::fromLatin1(name));
  for (const QString& name : unsetVariables) env.remove(name);
  process.setProcessEnvironment(env);
  process.start(program, args);
  process.waitForFinished(120000);
  HeadlessRun run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  ExpectNoSanitizerReport(run.err);
  return run;
}
