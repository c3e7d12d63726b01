/*
 * Starts the program either as a one-shot command or as the designer window. The command line is
 * parsed before QApplication is built. A command or a usage error runs RunCommand against standard
 * output and error and returns its result; otherwise the form is shown and an existing file named
 * first is opened.
 */
#include "LayoutdeskCommandLine.h"
#include "uMainForm.h"

#include "CommandRun.h"
#include "QtCzech.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const layoutdesk::TCommandRequest command = layoutdesk::ParseCommandLine(arguments);
  // A usage error also takes the command path, so it is reported on standard error instead of
  // opening the window.
  const bool runCommand = command.command != layoutdesk::TCommand::None || !command.usageError.isEmpty();
  // Called before the QApplication exists, and only on the command path.
  if (runCommand) PrepareCommandRun();

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Layoutdesk"));
  InstallCzechQtTranslations(app);
  if (runCommand) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    return layoutdesk::RunCommand(command, layoutdesk::TfMainForm::Version(), out, err);
  }

  layoutdesk::TfMainForm form;
  form.show();
  if (!arguments.isEmpty() && QFileInfo(arguments.first()).isFile())
    form.OpenTemplate(QFileInfo(arguments.first()).absoluteFilePath());
  return app.exec();
}
