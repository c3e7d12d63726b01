/*
 * Turns the program's arguments into a CliRequest and runs the commands that need no window.
 * ParseCommandLine checks each dash argument against the one option table and takes its values in
 * "--name V" or "--name=V" form. It keeps only the first usage error. Plain arguments are set
 * aside and rejected only when a command, --order or --source is given, so without those the
 * window starts with them. RunCommand prints help or the version, or hands fetch and import to
 * their own runners. For export, print and backup it first checks that the data folder exists and
 * that the output is not the catalogue or its backup. Export and print then load the catalogue for
 * reading, while backup works only from the paths it is given.
 */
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

// What an option is for; a command option names the command.
enum class OptionRole { Command, DataDir, Order, Source, Window };

struct CliOption {
  const char* name;
  // With "=" the first value is the text after the sign and the rest are the following arguments,
  // so "--print-pdf=Seznam out.pdf" takes "Seznam" and then "out.pdf".
  int values;  // how many follow: "--name V ..." or "--name=V ..."
  OptionRole role;
  CliCommand command;
  // Used only in the "chce" message when too few values follow the option.
  const char* valueNames;  // for "--name chce ..."
};

// Every option the program knows, its own and Qt's (QApplication takes those
// for the window), checked before anything starts.
constexpr CliOption kOptions[] = {
    {"--help", 0, OptionRole::Command, CliCommand::Help, ""},
    {"-h", 0, OptionRole::Command, CliCommand::Help, ""},
    {"--version", 0, OptionRole::Command, CliCommand::Version, ""},
    {"--export-csv", 1, OptionRole::Command, CliCommand::ExportCsv, "SOUBOR"},
    {"--import-csv", 1, OptionRole::Command, CliCommand::ImportCsv, "SOUBOR"},
    {"--print-pdf", 2, OptionRole::Command, CliCommand::PrintPdf, "ŠABLONU a SOUBOR"},
    {"--backup", 1, OptionRole::Command, CliCommand::Backup, "SOUBOR"},
    {"--fetch-info", 1, OptionRole::Command, CliCommand::FetchInfo, "URL"},
    {"--data-dir", 1, OptionRole::DataDir, CliCommand::None, "SLOŽKU"},
    {"--order", 1, OptionRole::Order, CliCommand::None, "media, genre nebo alpha"},
    {"--source", 1, OptionRole::Source, CliCommand::None, "csfd, imdb nebo fdb"},
    {"-platform", 1, OptionRole::Window, CliCommand::None, "PLATFORMU"},
    {"-platformtheme", 1, OptionRole::Window, CliCommand::None, "MOTIV"},
    {"-style", 1, OptionRole::Window, CliCommand::None, "STYL"},
    {"-stylesheet", 1, OptionRole::Window, CliCommand::None, "SOUBOR"},
    {"-reverse", 0, OptionRole::Window, CliCommand::None, ""},
    {"-session", 1, OptionRole::Window, CliCommand::None, "RELACI"},
    {"-qwindowgeometry", 1, OptionRole::Window, CliCommand::None, "ROZMĚRY"},
    {"-display", 1, OptionRole::Window, CliCommand::None, "DISPLEJ"},
};

// Exact names are tried first. A second pass accepts "--" only for Window options, after dropping
// one dash, so "--style" finds "-style" while "-data-dir" finds nothing.
const CliOption* FindOption(const QString& name) {
  for (const CliOption& option : kOptions)
    if (name == QString::fromUtf8(option.name)) return &option;
  // Qt reads its options with one dash or two.
  if (name.startsWith(QLatin1String("--")))
    for (const CliOption& option : kOptions)
      if (option.role == OptionRole::Window && name.mid(1) == QLatin1String(option.name)) return &option;
  // The caller reports a null result as an unknown parameter.
  return nullptr;
}

// Matching is case-sensitive ("Media" fails), and on failure order is left as it was.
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
  // The caller tests for a value below zero, so any real source constant must stay non-negative.
  return -1;
}

// The same file whatever the path says (links, "..", a linked folder): by
// device and inode when both exist, else by real folder and name.
bool SameFile(const QString& a, const QString& b) {
  // When both paths stat, a hard link or symlink to the catalogue counts as the same file. An
  // output that does not exist yet falls to the folder-and-name test, and a folder that cannot be
  // resolved gives false.
  struct stat first {}, second {};
  if (::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  const QFileInfo fa(a), fb(b);
  const QString folder = QDir(fa.absolutePath()).canonicalPath();
  return !folder.isEmpty() && folder == QDir(fb.absolutePath()).canonicalPath() && fa.fileName() == fb.fileName();
}

// A command writes only the file it names, never the catalogue.
bool IsCatalogueFile(const QString& output, const QString& rootDir) {
  // The names are appended straight to rootDir, so rootDir is expected to end in a separator.
  for (const char* name : {kDatabaseFile, kBackupFile})
    if (SameFile(output, rootDir + QLatin1String(name))) return true;
  return false;
}

// All films are painted on A4 through PaintFilms, and the page pictures are then exported using
// the painter's page size in pixels and its vertical DPI. A paint failure returns its message
// before any PDF is written.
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
  // Titles are converted to Windows-1250 because the table and the export work in those bytes.
  for (const QString& title : ResultColumnTitles()) titles.push_back(ToCp1250(title));
  table.SetColTitles(std::move(titles));
  table.SetRows(ResultRows(FindFilms(store, FindCriteria{}, nullptr).films));
  // With no root the filter is null. The defaults below then sort by the medium-name column in
  // ascending order.
  const TDtNode* filter = store.Root() ? XmlSectionPath(store.Root(), "Filter", false) : nullptr;
  table.SetSortColumn(XmlReadInt(filter, "SortColumn", kMediumNameColumn));
  // Only a stored 1 means descending; any other value gives ascending order.
  table.SetSortDirection(XmlReadInt(filter, "SortDirection", 0) == 1 ? sdZA : sdAZ);
  // Resort applies the column and direction set just above; without it the rows stay in the order
  // ResultRows gave them.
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
  // Made absolute so the failure message names the full path of the archive.
  const QString archive = QFileInfo(request.output).absoluteFilePath();
  switch (RunBackup(zip, QFile::encodeName(context.rootDir).toStdString(), kDatabaseFile,
                    QFile::encodeName(archive).toStdString(), QFile::encodeName(context.programFile).toStdString())) {
    case BackupOutcome::Done:
      return {};
    case BackupOutcome::NoDatabase:
      return QStringLiteral("V datové složce \"%1\" není katalog %2.").arg(context.rootDir, QLatin1String(kDatabaseFile));
    // A failed backup falls out of the switch into the write-failure message below.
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
  // Only the first message is kept, and the loop condition stops parsing once one is set.
  const auto usage = [&request](const QString& message) {
    if (request.usageError.isEmpty()) request.usageError = message;
  };
  for (qsizetype i = 0; i < arguments.size() && request.usageError.isEmpty(); ++i) {
    const QString& argument = arguments[i];
    // A lone "-" counts as a plain parameter rather than an option.
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
      rest << argument;  // the window's own parameters ("/NoDelVersion")
      continue;
    }
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    // Splits at the first "=", so "--order=genre" gives the name "--order" and the value "genre".
    const QString name = equals < 0 ? argument : argument.left(equals);
    const CliOption* option = FindOption(name);
    if (!option) {
      usage(QStringLiteral("Neznámý parametr \"%1\".").arg(argument));
      break;
    }
    if (option->role == OptionRole::Command) {
      // Any second command is an error, even a repeat of the same one.
      if (request.command != CliCommand::None) {
        usage(QStringLiteral("Zadejte jen jeden příkaz."));
        break;
      }
      request.command = option->command;
    }
    QStringList values;
    if (equals >= 0) {
      if (option->values == 0) {
        usage(QStringLiteral("%1 nemá hodnotu.").arg(name));
        break;
      }
      values << argument.mid(equals + 1);
    }
    while (values.size() < option->values && i + 1 < arguments.size()) values << arguments[++i];
    if (values.size() < option->values) {
      usage(QStringLiteral("%1 chce %2.").arg(name, QString::fromUtf8(option->valueNames)));
      break;
    }
    switch (option->role) {
      case OptionRole::DataDir:
      case OptionRole::Window:
        break;  // the data folder rules and QApplication take these
      case OptionRole::Order:
        orderGiven = true;
        if (!ParseOrder(values[0], request.order))
          usage(QStringLiteral("--order chce media, genre nebo alpha, ne \"%1\".").arg(values[0]));
        break;
      case OptionRole::Source:
        sourceGiven = true;
        if ((request.source = SourceFromName(values[0])) < 0)
          usage(QStringLiteral("--source chce csfd, imdb nebo fdb, ne \"%1\".").arg(values[0]));
        break;
      case OptionRole::Command:
        // For a two-value command the first value is the template name, and after takeFirst the
        // output is at index 0.
        if (option->values == 2) request.templateName = values.takeFirst();
        if (option->command == CliCommand::FetchInfo)
          request.url = values.value(0);
        else
          request.output = values.value(0);
        break;
    }
  }
  if (!request.usageError.isEmpty()) return request;
  // With no command, --order or --source, plain arguments and --data-dir go through unchecked for
  // the window.
  if (request.command == CliCommand::None && !orderGiven && !sourceGiven) return request;  // the window starts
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

// Returns kExitUsage for parameter errors, kExitFailed after writing a message to err, and
// kExitDone on success. Fetch and import return whatever their own runners return.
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
      // Reached only when the caller runs a request that should have started the window.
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
  // Only export, print and backup get this far, since the other commands have already returned.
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
  // A failed load reports the database path together with the loader's error text.
  if (const TDtResult loaded = database.LoadForReading(); !loaded)
    return fail(QStringLiteral("Katalog \"%1\" nelze přečíst: %2")
                    .arg(QString::fromStdString(database.DatabasePath()), database.LoadError()));
  QString failure;
  // Only one of these two lines applies, since request.command is exactly one value.
  if (request.command == CliCommand::PrintPdf) failure = PrintPdf(request, context, store);
  if (request.command == CliCommand::ExportCsv) failure = ExportCsv(request, store);
  return failure.isEmpty() ? kExitDone : fail(failure);
}
