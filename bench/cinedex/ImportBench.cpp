// Importing 100,000 films from CSV into an empty data folder and saving the
// catalogue once: the suite's own semicolon export (Windows-1250), and the
// same rows as a spreadsheet writes them (UTF-8 with a BOM, commas). The
// time covers reading, planning, adding and the save; the goal is under 3 s.
// Times are CPU time (the machine is shared).

#include "CatalogueDatabase.h"
#include "CatalogueGenerator.h"
#include "CodePage1250.h"
#include "CsvImport.h"
#include "FilmSearch.h"
#include "FindResultRows.h"
#include "GridExport.h"
#include "OffscreenBenchmarkMain.h"
#include "QtText.h"
#include "SilentCatalogueHost.h"
#include "XmlDsq4.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

std::string OwnExport() {
  TDtStorage store;
  store.ParseBuffer(GenerateCatalogue(100000));
  GridTable table(kResultColumns);
  std::vector<std::string> titles;
  for (const QString& title : ResultColumnTitles()) titles.push_back(ToCp1250(title));
  table.SetColTitles(std::move(titles));
  table.SetRows(ResultRows(FindFilms(store, {}, nullptr).films));
  return SemicolonExport(table);
}

// The same fields, comma-separated and quoted where needed, in UTF-8.
std::string SpreadsheetFile(const std::string& own) {
  const CsvReadResult read = ReadCsv(own);
  std::string out = "\xEF\xBB\xBF";
  auto line = [&out](const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i) out += ',';
      const std::string field = Cp1250ToUtf8(fields[i]);
      if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        continue;
      }
      out += '"';
      for (char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
      out += '"';
    }
    out += "\r\n";
  };
  line(read.table.titles);
  for (const CsvRow& row : read.table.rows) line(row.fields);
  return out;
}

void BM_ImportCsv(benchmark::State& state) {
  static const std::string own = OwnExport();
  static const std::string sheet = SpreadsheetFile(own);
  const std::string& bytes = state.range(0) == 0 ? own : sheet;
  size_t films = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    TDtStorage store;
    SilentCatalogueHost host;
    CatalogueDatabase database(store, root, host);
    database.LoadDatabase();  // a new, empty catalogue
    state.ResumeTiming();

    const CsvReadResult read = ReadCsv(bytes);
    const ImportPlan plan = PlanImport(store, read.table, GuessImportFields(read.table.titles));
    ApplyImport(store, plan, CreateGuidText);
    if (!database.SaveDatabase()) state.SkipWithError("the catalogue was not saved");
    films = plan.films.size();
  }
  state.counters["films"] = double(films);
  state.SetLabel(state.range(0) == 0 ? "own export, Windows-1250" : "spreadsheet, UTF-8");
}
BENCHMARK(BM_ImportCsv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
