#include "CommandLine.h"

#include "Backup.h"
#include "CatalogueDatabase.h"
#include "CatalogueRecords.h"
#include "FetchInfoCommand.h"
#include "FilmPrintJob.h"
#include "FilmSearch.h"
#include "FilmSites.h"
#include "FindResultRows.h"
#include "GridExport.h"
#include "ImportCsvCommand.h"
#include "QtText.h"
#include "Qv_ReportPainter.h"
#include "ReportPdf.h"
#include "SilentCatalogueHost.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"
#include "ZipMcpt.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTextStream>

#include <sys/stat.h>

namespace {

const QString kDataDirOption = QStringLiteral("--data-dir");

struct CommandOption {
  const char* name;
  CliCommand command;
  int values;
};

constexpr CommandOption kCommands[] = {
    {"--help", CliCommand::Help, 0},
    {"-h", CliCommand::Help, 0},
    {"--version", CliCommand::Version, 0},
    {"--export-csv", CliCommand::ExportCsv, 1},
    {"--import-csv", CliCommand::ImportCsv, 1},
    {"--print-pdf", CliCommand::PrintPdf, 2},
    {"--backup", CliCommand::Backup, 1},
    {"--fetch-info", CliCommand::FetchInfo, 1},
};

const CommandOption* FindCommand(const QString& argument) {
  for (const CommandOption& option : kCommands)
    if (argument == QLatin1String(option.name)) return &option;
  return nullptr;
}

// An option with one value, written "--name value" or "--name=value".
bool IsValueOption(const QString& argument, QLatin1String name) {
  return argument == name || argument.startsWith(name + QLatin1Char('='));
}

bool ParseOrder(const QString& text, PrintOrder& order) {
  if (text == QLatin1String("media")) order = PrintOrder::Media;
  else if (text == QLatin1String("genre")) order = PrintOrder::Genre;
  else if (text == QLatin1String("alpha")) order = PrintOrder::Alphabet;
  else return false;
  return true;
}

int SourceFromName(const QString& name) {
  if (name == QLatin1String("csfd")) return kSourceCsfd;
  if (name == QLatin1String("imdb")) return kSourceImdb;
  if (name == QLatin1String("fdb")) return kSourceFdb;
  return -1;
}

// The same file whatever the path says (links, "..", a linked folder): by
// device and inode when both exist, else by real folder and name.
bool SameFile(const QString& a, const QString& b) {
  struct stat first {}, second {};
  if (::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  const QFileInfo fa(a), fb(b);
  const QString folder = QDir(fa.absolutePath()).canonicalPath();
  return !folder.isEmpty() && folder == QDir(fb.absolutePath()).canonicalPath() && fa.fileName() == fb.fileName();
}

// A command writes only the file it names, never the catalogue.
bool IsCatalogueFile(const QString& output, const QString& rootDir) {
  for (const char* name : {kDatabaseFile, kBackupFile})
    if (SameFile(output, rootDir + QLatin1String(name))) return true;
  return false;
}

QString PrintPdf(const CliRequest& request, const CliContext& context, const TDtStorage& store) {
  const QString title = QStringLiteral("Cinedex - ") + request.templateName;
  TReportPainter painter(title);
  painter.Printer().setPageSize(QPageSize(QPageSize::A4));
  FilmPrintRequest job;
  job.films = CatalogueFilms(store);
  job.rootDir = context.rootDir;
  job.order = request.order;
  job.templatePath = ReportTemplatePath(context.rootDir, request.templateName);
  if (QString failure = PaintFilms(painter, job, false); !failure.isEmpty()) return failure;
  return ExportPagesToPdf(painter.Pages, painter.PageSizePixels(), painter.PrinterDpiY(), request.output, title);
}

// The bytes of "Export do CSV..." with no criterion: every film, sorted as
// the find dialog's grid is by the layout stored in the catalogue.
QString ExportCsv(const CliRequest& request, const TDtStorage& store) {
  GridTable table(kResultColumns);
  std::vector<std::string> titles;
  for (const QString& title : ResultColumnTitles()) titles.push_back(ToCp1250(title));
  table.SetColTitles(std::move(titles));
  table.SetRows(ResultRows(FindFilms(store, FindCriteria{}, nullptr).films));
  const TDtNode* filter = store.Root() ? XmlSectionPath(store.Root(), "Filter", false) : nullptr;
  table.SetSortColumn(XmlReadInt(filter, "SortColumn", kMediumNameColumn));
  table.SetSortDirection(XmlReadInt(filter, "SortDirection", 0) == 1 ? sdZA : sdAZ);
  table.Resort();
  try {
    WriteExportFile(QFile::encodeName(request.output).toStdString(), SemicolonExport(table));
  } catch (const EReplaceStreamError& error) {
    return FromCp1250(error.what());
  }
  return {};
}

QString Backup(const CliRequest& request, const CliContext& context) {
  TMiniZip zip;
  const QString archive = QFileInfo(request.output).absoluteFilePath();
  switch (RunBackup(zip, QFile::encodeName(context.rootDir).toStdString(), kDatabaseFile,
                    QFile::encodeName(archive).toStdString(), QFile::encodeName(context.programFile).toStdString())) {
    case BackupOutcome::Done:
      return {};
    case BackupOutcome::NoDatabase:
      return QStringLiteral("V datové složce \"%1\" není katalog %2.").arg(context.rootDir, QLatin1String(kDatabaseFile));
    case BackupOutcome::Failed:
      break;
  }
  return QStringLiteral("Zálohu \"%1\" se nepodařilo zapsat.").arg(archive);
}

}  // namespace

CliRequest ParseCommandLine(const QStringList& arguments) {
  CliRequest request;
  QStringList rest;
  bool orderGiven = false;
  bool sourceGiven = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == kDataDirOption) {
      ++i;
      continue;
    }
    if (argument.startsWith(kDataDirOption + QLatin1Char('='))) continue;
    const bool order = IsValueOption(argument, QLatin1String("--order"));
    const bool source = IsValueOption(argument, QLatin1String("--source"));
    if (order || source) {
      QString value;
      if (argument.contains(QLatin1Char('='))) value = argument.section(QLatin1Char('='), 1);
      else if (i + 1 < arguments.size()) value = arguments[++i];
      (order ? orderGiven : sourceGiven) = true;
      if (order && !ParseOrder(value, request.order))
        request.usageError = QStringLiteral("--order chce media, genre nebo alpha, ne \"%1\".").arg(value);
      if (source && (request.source = SourceFromName(value)) < 0)
        request.usageError = QStringLiteral("--source chce csfd, imdb nebo fdb, ne \"%1\".").arg(value);
      continue;
    }
    const CommandOption* option = FindCommand(argument);
    if (!option) {
      rest << argument;
      continue;
    }
    if (request.command != CliCommand::None) {
      request.usageError = QStringLiteral("Zadejte jen jeden příkaz.");
      continue;
    }
    request.command = option->command;
    if (i + option->values >= arguments.size()) {
      request.usageError = QStringLiteral("%1 chce %2.").arg(
          argument, option->values == 2 ? QStringLiteral("ŠABLONU a SOUBOR") : QStringLiteral("SOUBOR"));
      break;
    }
    if (option->values == 2) request.templateName = arguments[++i];
    if (option->command == CliCommand::FetchInfo)
      request.url = arguments[++i];
    else if (option->values >= 1)
      request.output = arguments[++i];
  }
  if (request.command == CliCommand::None && !orderGiven && !sourceGiven) return request;  // the window starts
  if (!request.usageError.isEmpty()) return request;
  if (orderGiven && request.command != CliCommand::PrintPdf)
    request.usageError = QStringLiteral("--order patří jen k --print-pdf.");
  else if (sourceGiven && request.command != CliCommand::FetchInfo)
    request.usageError = QStringLiteral("--source patří jen k --fetch-info.");
  else if (!rest.isEmpty())
    request.usageError = QStringLiteral("Neznámý parametr \"%1\".").arg(rest.first());
  else if (request.command != CliCommand::Help && request.command != CliCommand::Version &&
           request.command != CliCommand::FetchInfo && request.output.isEmpty())
    request.usageError = QStringLiteral("Chybí název výstupního souboru.");
  return request;
}

QString UsageText() {
  return QStringLiteral(
      "Použití: Cinedex [--data-dir SLOŽKA] [PŘÍKAZ]\n"
      "Bez příkazu se spustí okno katalogu.\n"
      "\n"
      "Příkazy (bez okna; katalog mění jen --import-csv):\n"
      "  --export-csv SOUBOR          všechny filmy do souboru CSV (středníky, Windows-1250)\n"
      "  --import-csv SOUBOR          filmy ze souboru CSV do katalogu (shrnutí na výstup;\n"
      "                               předchozí katalog zůstane jako Cinedex.bak)\n"
      "  --print-pdf ŠABLONA SOUBOR [--order media|genre|alpha]\n"
      "                               všechny filmy šablonou Reports/ŠABLONA.ret do PDF (A4),\n"
      "                               řazené podle médií (výchozí), žánrů nebo abecedy\n"
      "  --backup SOUBOR              záloha datové složky do archivu ZIP\n"
      "  --fetch-info URL [--source csfd|imdb|fdb]\n"
      "                               údaje o filmu ze stránky URL jako řádky Název=hodnota\n"
      "                               (UTF-8); zdroj se bez --source pozná z adresy;\n"
      "                               obrázek se nestahuje\n"
      "  --help                       tento text\n"
      "  --version                    verze programu\n"
      "\n"
      "  --data-dir SLOŽKA            datová složka (jinak CINEDEX_HOME nebo obvyklá složka)\n"
      "\n"
      "Návratový kód: 0 hotovo, 1 chyba (--fetch-info: stránka nepřečtena), 2 chybné parametry.\n");
}

int RunCommand(const CliRequest& request, const CliContext& context, QTextStream& out, QTextStream& err) {
  const auto fail = [&err](const QString& message) {
    err << "Cinedex: " << message << Qt::endl;
    return kExitFailed;
  };
  if (!request.usageError.isEmpty()) {
    err << "Cinedex: " << request.usageError << Qt::endl << "Nápověda: Cinedex --help" << Qt::endl;
    return kExitUsage;
  }
  switch (request.command) {
    case CliCommand::None:
      return kExitUsage;
    case CliCommand::Help:
      out << UsageText() << Qt::flush;
      return kExitDone;
    case CliCommand::Version:
      out << "Cinedex " << context.version << Qt::endl;
      return kExitDone;
    case CliCommand::FetchInfo: return RunFetchInfo(request, context, out, err);
    case CliCommand::ImportCsv: return RunImportCsv(request, context, out, err);
    default:
      break;
  }
  if (!QFileInfo(context.rootDir).isDir())
    return fail(QStringLiteral("Datová složka \"%1\" neexistuje.").arg(QDir::toNativeSeparators(context.rootDir)));
  if (IsCatalogueFile(request.output, context.rootDir))
    return fail(QStringLiteral("Do souboru \"%1\" se nezapisuje: je to katalog.").arg(request.output));
  if (request.command == CliCommand::Backup) {
    const QString failure = Backup(request, context);
    return failure.isEmpty() ? kExitDone : fail(failure);
  }

  TDtStorage store;
  SilentCatalogueHost host;
  CatalogueDatabase database(store, QFile::encodeName(context.rootDir).toStdString(), host);
  if (const TDtResult loaded = database.LoadForReading(); !loaded)
    return fail(QStringLiteral("Katalog \"%1\" nelze přečíst: %2")
                    .arg(QString::fromStdString(database.DatabasePath()), database.LoadError()));
  QString failure;
  if (request.command == CliCommand::PrintPdf) failure = PrintPdf(request, context, store);
  if (request.command == CliCommand::ExportCsv) failure = ExportCsv(request, store);
  return failure.isEmpty() ? kExitDone : fail(failure);
}
