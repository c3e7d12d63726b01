// Paints the shipped film-list template over a report table of 10,000 films
// into page pictures (no printer output), on the offscreen platform.

#include "CodePage1250.h"
#include "HeapMeter.h"
#include "OffscreenBenchmarkMain.h"
#include "Qv_ReportPainter.h"
#include "ReportDataTable.h"

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// FillFilms appends each row's values in this same order, so any change here must be matched
// there.
const char* const kColumns[] = {"Actors", "AlterName1", "AlterName2", "AlterName3", "Desc", "Director",
                                "Duration", "Genre", "Lang", "ID", "NumOfParts", "OrgName", "Ratio",
                                "SubLang", "Year", "Picture"};

// ID is "CD " + i / 5, so five films in a row share a value: rows 10 to 14 give "CD 2". Directors
// cycle through 97 names, and Picture is left empty.
void FillFilms(TReportDataTable& table, int rows) {
  for (const char* c : kColumns) table.AddColumn(c);
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    // Table values are Windows-1250 bytes, as the print preparation gives them.
    table.AppendRow({Utf8ToCp1250("Herec " + n + ", Herečka " + n), "-", "-", "-",
                     Utf8ToCp1250("Poznámka k filmu " + n), Utf8ToCp1250("Režisér " + std::to_string(i % 97)),
                     "1:45:00", "Drama, Komedie", "CZ", "CD " + std::to_string(i / 5), "1",
                     Utf8ToCp1250("Film číslo " + n + " (CZ)"), "75,00%", "EN", std::to_string(1950 + i % 70), ""});
  }
}

void BM_PaintFilmList(benchmark::State& state) {
  TReportDataTable table;
  FillFilms(table, static_cast<int>(state.range(0)));
  const QString path = QStringLiteral(SUITE_SOURCE_DIR "/data/Reports/Seznam filmu.ret");
  TReportPainter painter(QStringLiteral("bench"), -1);
  painter.Printer().setOutputFormat(QPrinter::PdfFormat);
  painter.Printer().setPageSize(QPageSize(QPageSize::A4));
  painter.SetDataSource(&table);
  int pages = 0;
  size_t heap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The template is reloaded before every paint, untimed. A failed load skips the case with its
    // message and leaves the loop.
    if (const TTemplateLoad load = painter.LoadTemplate(path); !load) {
      state.SkipWithError(load.message.toStdString().c_str());
      return;
    }
    // Taken after the load, so heap counts only what Paint keeps.
    const size_t before = HeapInUse();
    state.ResumeTiming();
    painter.Paint(false);
    state.PauseTiming();
    pages = painter.PageCount;
    heap = HeapInUse() - before;
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
  // A rate counter divides by the elapsed time: 400 pages over 2 iterations taking 4 s gives 200
  // pages/s.
  state.counters["pages/s"] = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["heap_MB"] = double(heap) / (1024.0 * 1024.0);
  // The guard avoids dividing by zero when a paint produced no pages.
  state.counters["bytes/page"] = pages ? double(heap) / pages : 0;
}
BENCHMARK(BM_PaintFilmList)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
