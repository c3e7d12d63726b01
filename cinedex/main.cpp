// Cinedex: the film catalogue.

#include "CommandLine.h"
#include "CommandRun.h"
#include "DataFolderSeed.h"
#include "ErrorBox.h"
#include "ErrorLog.h"
#include "RootDir.h"
#include "ScratchFolder.h"
#include "SingleWindow.h"
#include "TerminationSignals.h"
#include "uMainForm.h"

#include "QtCzech.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

namespace {

// Help, version, a web page's facts and a usage error leave the disk alone.
bool CommandUsesDataFolder(const CliRequest& command) {
  return command.usageError.isEmpty() && command.command != CliCommand::Help &&
         command.command != CliCommand::Version && command.command != CliCommand::FetchInfo;
}

// --data-dir, CINEDEX_HOME, a portable copy's own folder, or the user's data
// folder; the last is filled with the shipped files it lacks when the program
// uses it. They are found relative to the program, so that a moved
// installation still finds them.
std::string DataFolderAtStart(const std::vector<std::string>& arguments, bool fillUserDataFolder) {
  const QString programDir = QCoreApplication::applicationDirPath();
  RootDirChoice choice;
  choice.dataDirArgument = DataDirArgument(arguments);
  if (const QByteArray home = qgetenv("CINEDEX_HOME"); !home.isEmpty()) choice.homeVariable = home.toStdString();
  choice.programDir = QFile::encodeName(programDir).toStdString();
  choice.programDirHoldsCatalogue = QFileInfo::exists(programDir + QStringLiteral("/Cinedex.xml"));
  choice.userDataDir = QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                         QStringLiteral("/Cinedex"))
                           .toStdString();
  const ChosenRootDir chosen = ChooseRootDir(choice);
  if (fillUserDataFolder && chosen.source == RootDirSource::UserData) {
    const std::string shipped = choice.programDir + "/" SUITE_SHARE_FROM_BIN;
    for (const std::string& failure : SeedDataFolder(shipped, chosen.dir).failures)
      std::fprintf(stderr, "Cinedex: %s\n", failure.c_str());
  }
  return chosen.dir;
}

}  // namespace

int main(int argc, char* argv[]) {
  QStringList commandArguments;
  for (int i = 1; i < argc; ++i) commandArguments << QString::fromLocal8Bit(argv[i]);
  const CliRequest command = ParseCommandLine(commandArguments);
  const bool runCommand = command.command != CliCommand::None || !command.usageError.isEmpty();
  if (runCommand) PrepareCommandRun();

  CinedexApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Cinedex"));
  QApplication::setOrganizationName(QStringLiteral("Korvex"));
  InstallCzechQtTranslations(app);
  // Qt's own dialogs and dates follow the Czech interface; the catalogue's
  // values are written by the program's own rules, never by the locale.
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));

  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  const std::string root = DataFolderAtStart(arguments, !runCommand || CommandUsesDataFolder(command));
  if (runCommand) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunCommand(command, {QString::fromStdString(root), QCoreApplication::applicationFilePath(), QStringLiteral(SUITE_VERSION)},
                      out, err);
  }
  QDir().mkpath(QString::fromStdString(root));
  SetRootDir(root);
  InstallErrorLog(root + "DEBUG.LOG");
  // One window per data folder: a second start brings the first to the front
  // and ends before it reads or writes anything.
  SingleWindow singleWindow(QString::fromStdString(root));
  if (!singleWindow.Claim()) {
    std::fprintf(stderr, "Cinedex: %s\n",
                 QStringLiteral("Datovou složku %1 už používá jiný spuštěný Cinedex.")
                     .arg(QDir::toNativeSeparators(QString::fromStdString(root)))
                     .toLocal8Bit()
                     .constData());
    return 0;
  }

  // A run that was killed leaves its download scratch folder behind.
  RemoveStaleScratchFolders();

  // The program's own parameters, without the data folder option.
  QStringList parameters;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--data-dir") {
      ++i;
      continue;
    }
    if (arguments[i].rfind("--data-dir=", 0) == 0) continue;
    parameters << QString::fromLocal8Bit(arguments[i].c_str());
  }

  // Installed before the catalogue loads: a signal that comes early waits in
  // its pipe until the event loop runs, and the program never dies unsaved.
  TerminationSignals terminationSignals;

  cinedex::MainFormOptions options;
  options.parameters = parameters;
  options.version = QStringLiteral(SUITE_VERSION);
  options.probeSites = true;
  // A session end may come inside a dialog's loop or before the event loop
  // runs; once the catalogue is saved nothing else may run.
  options.endAtOnce = [&singleWindow](int code) {
    singleWindow.Release();
    std::fflush(nullptr);
    std::_Exit(code);
  };
  cinedex::TfMainForm form(std::move(options));
  app.SetMainWindow(&form);
  QObject::connect(&terminationSignals, &TerminationSignals::Received, &form, &cinedex::TfMainForm::EndSession);
  QObject::connect(&singleWindow, &SingleWindow::RaiseRequested, &form, [&form] {
    form.setWindowState((form.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    form.show();
    form.raise();
    form.activateWindow();
  });
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager&) { form.EndSession(); });
  QObject::connect(&form, &cinedex::TfMainForm::FirstIdleReached, &form, &cinedex::TfMainForm::StartJokeFetch);
  form.InitializeCatalogue();
  form.show();
  return app.exec();
}
