/*
 * Imports films from a CSV file into the data folder's catalogue. RunImportCsv reads and parses
 * the whole file before it touches the folder, so a file that cannot be opened or parsed changes
 * nothing. It then creates the folder if needed, takes the folder lock so a running window cannot
 * save over the result, and checks that an existing catalogue parses. Only after that does it load
 * the catalogue, plan the import with fields guessed from the column titles, apply it and save
 * once. Each failure writes one line to err through the fail helper and exits with 1.
 */
#include "ImportCsvCommand.h"

#include "CatalogueDatabase.h"
#include "CsvImport.h"
#include "DataFolderLock.h"
#include "SilentCatalogueHost.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

int RunImportCsv(const CliRequest& request, const CliContext& context, QTextStream& out, QTextStream& err) {
  // Every early return goes through here, so each failure gives kExitFailed and exactly one line
  // on err.
  const auto fail = [&err](const QString& message) {
    err << "Cinedex: " << message << Qt::endl;
    return kExitFailed;
  };
  const QString& path = request.output;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("Soubor \"%1\" nelze otevřít.").arg(path));
  const QByteArray bytes = file.readAll();
  const CsvReadResult read = ReadCsv(std::string_view(bytes.constData(), size_t(bytes.size())));
  if (read.error) return fail(QStringLiteral("Soubor \"%1\" nelze načíst: %2").arg(path, read.error.Text()));

  if (!QDir().mkpath(context.rootDir))
    return fail(QStringLiteral("Datovou složku \"%1\" nelze vytvořit.").arg(QDir::toNativeSeparators(context.rootDir)));
  // A window on this folder would save over the imported films.
  DataFolderLock lock(context.rootDir);
  if (!lock.TryLock())
    return fail(QStringLiteral("Datovou složku \"%1\" má otevřenou spuštěný Cinedex; zavřete ho a import opakujte.")
                    .arg(QDir::toNativeSeparators(context.rootDir)));
  const std::string rootDir = QFile::encodeName(context.rootDir).toStdString();
  SilentCatalogueHost host;
  {
    // A catalogue that does not parse is left alone, not replaced by the part that was read.
    TDtStorage probe;
    // The probe uses its own storage and is dropped at the closing brace, so the store loaded
    // below never starts from a partial read.
    CatalogueDatabase reading(probe, rootDir, host);
    if (const TDtResult loaded = reading.LoadForReading(); !loaded)
      return fail(QStringLiteral("Katalog \"%1\" nelze přečíst: %2")
                      .arg(QString::fromStdString(reading.DatabasePath()), QString::fromStdString(loaded.Message)));
  }
  TDtStorage store;
  CatalogueDatabase database(store, rootDir, host);
  database.LoadDatabase();
  // Field mapping comes only from the CSV's title row; PlanImport decides new media and skipped
  // duplicates, and ImportSummary reports those counts.
  const ImportPlan plan = PlanImport(store, read.table, GuessImportFields(read.table.titles));
  ApplyImport(store, plan, CreateGuidText);
  if (!database.SaveDatabase())
    return fail(QStringLiteral("Katalog \"%1\" nelze uložit.").arg(QString::fromStdString(database.DatabasePath())));
  out << ImportSummary(plan) << Qt::endl;
  return kExitDone;
}
