// Print preparation over a generated catalogue of 10,000 films: the report
// data table filled and sorted in each order, and the whole paint of the
// film-list sample template into A4 pages. Times are CPU time (the machine is
// shared); the paint reports the page count.

#include "CatalogueGenerator.h"
#include "FilmPrintJob.h"
#include "OffscreenBenchmarkMain.h"
#include "Qv_ReportPainter.h"
#include "ReportDataTable.h"
#include "XmlDsq4.h"

#include <QPageSize>
#include <QPrinter>
#include <benchmark/benchmark.h>

namespace {

TDtStorage& Catalogue() {
  static TDtStorage store;
  if (!store.Root()) store.ParseBuffer(GenerateCatalogue(10000));
  return store;
}

void BM_PrepareReportTable(benchmark::State& state) {
  const std::vector<TDtNode*> films = CatalogueFilms(Catalogue());
  const auto order = PrintOrder(state.range(0));
  for (auto _ : state) {
    TReportDataTable table;
    FillReportTable(table, films, "/tmp/", order);
    benchmark::DoNotOptimize(table);
  }
  state.counters["films"] = double(films.size());
}
BENCHMARK(BM_PrepareReportTable)
    ->Arg(int(PrintOrder::Media))->Arg(int(PrintOrder::Genre))->Arg(int(PrintOrder::Alphabet))
    ->Unit(benchmark::kMillisecond);

void BM_PaintFilmList(benchmark::State& state) {
  FilmPrintRequest request;
  request.films = CatalogueFilms(Catalogue());
  request.templatePath = QStringLiteral(SUITE_SOURCE_DIR "/data/Reports/Seznam filmu.ret");
  request.rootDir = QStringLiteral("/tmp/");
  size_t pages = 0;
  for (auto _ : state) {
    TReportPainter painter;
    painter.Printer().setPageSize(QPageSize(QPageSize::A4));
    const QString error = PaintFilms(painter, request, false);
    if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
    pages = painter.Pages.size();
  }
  state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PaintFilmList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
