// The find dialog's heavy paths on a generated catalogue of 100,000 films:
// a title search ignoring diacritics over all films, filling the result grid,
// re-sorting it by a text column and by "Rok vydání", and the semicolon
// export of every film. Times are CPU time (the machine is shared).

#include "CatalogueGenerator.h"
#include "CodePage1250.h"
#include "FilmSearch.h"
#include "FindResultRows.h"
#include "GridExport.h"
#include "OffscreenBenchmarkMain.h"
#include "Qv_StringGrid.h"
#include "XmlDsq4.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kYearColumn = 13;

const TDtStorage& Catalogue() {
  static TDtStorage store;
  if (!store.Root()) store.ParseBuffer(GenerateCatalogue(100000));
  return store;
}

std::vector<const TDtNode*> AllFilms() { return FindFilms(Catalogue(), {}, nullptr).films; }

// A grid as the find dialog sets it up, holding every film.
std::unique_ptr<TQv_StringGrid> FilledGrid() {
  auto grid = std::make_unique<TQv_StringGrid>();
  grid->SetColCount(kResultColumns);
  grid->SetColTitles(ResultColumnTitles());
  grid->SetRows(ResultRows(AllFilms()));
  return grid;
}

void BM_FindTitleIgnoringDiacritics(benchmark::State& state) {
  FindCriteria criteria;
  criteria.title = {CriterionMode::Equal, Utf8ToCp1250("stesti")};  // finds "Štěstí"
  criteria.ignoreDiacritics = true;
  Catalogue();  // parsed once, outside the timing
  size_t found = 0;
  for (auto _ : state) {
    FilmResultSet result;
    result.Assign(FindFilms(Catalogue(), criteria, nullptr).films);
    found = result.Films().size();
  }
  state.counters["found"] = double(found);
}
BENCHMARK(BM_FindTitleIgnoringDiacritics)->Unit(benchmark::kMillisecond);

void BM_FillGrid(benchmark::State& state) {
  const std::vector<const TDtNode*> films = AllFilms();
  TQv_StringGrid grid;
  grid.SetColCount(kResultColumns);
  grid.SetColTitles(ResultColumnTitles());
  for (auto _ : state) grid.SetRows(ResultRows(films));
  state.counters["rows"] = double(grid.RowCount() - 1);
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

void BM_SortGrid(benchmark::State& state) {
  auto grid = FilledGrid();
  const int column = int(state.range(0));
  grid->SetSortColumn(column);
  bool descending = true;
  for (auto _ : state) {
    // Alternating directions: every run really moves the rows.
    grid->SetSortDirection(descending ? sdZA : sdAZ);
    descending = !descending;
  }
}
// Column 2 is "Org. název" (text, Czech order), 13 is "Rok vydání".
BENCHMARK(BM_SortGrid)->Arg(kTitleColumn)->Arg(kYearColumn)->Unit(benchmark::kMillisecond);

void BM_SemicolonExport(benchmark::State& state) {
  auto grid = FilledGrid();
  size_t bytes = 0;
  for (auto _ : state) bytes = SemicolonExport(grid->Table()).size();
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SemicolonExport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
