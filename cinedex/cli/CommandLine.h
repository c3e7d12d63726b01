#pragma once
// Cinedex's commands for scripts: the CSV export and import, a report printed
// into a PDF, the backup archive, one film page read, help and version. They
// show no window; only the import writes the catalogue (and its backup copy).

#include "FilmReportRows.h"

#include <QString>
#include <QStringList>

class QTextStream;

enum class CliCommand { None, Help, Version, ExportCsv, ImportCsv, PrintPdf, Backup, FetchInfo };

// Exit codes of a command.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct CliRequest {
  CliCommand command = CliCommand::None;
  QString output;        // the file the command writes (--import-csv: reads)
  QString templateName;  // --print-pdf: the name in Reports/, without ".ret"
  PrintOrder order = PrintOrder::Media;
  QString url;           // --fetch-info: the film page
  int source = -1;       // --source: 0 CSFD, 1 IMDB, 2 FDB; -1 guessed from the address
  QString usageError;    // not empty: the arguments make no command
};

// The arguments without the program name. Without any command option the
// result is None and the window starts; --data-dir is left to the data
// folder rules.
CliRequest ParseCommandLine(const QStringList& arguments);

QString UsageText();

struct CliContext {
  QString rootDir;      // the data folder, ending with "/"
  QString programFile;  // joins the backup when it lies in the data folder
  QString version;
};

// Runs a parsed command; the result is the exit code. Errors go to `err` as
// one line each.
int RunCommand(const CliRequest& request, const CliContext& context, QTextStream& out, QTextStream& err);
