// Tagsmith's main window on a generated catalogue of about 50 MB (CR LF line
// ends, Windows-1250): opening it, a conversion to UTF-8, saving,
// "Přebarvit" and paging through it. Runs on the offscreen platform with the
// window shown, as a user has it. Opening reports the heap the open text keeps and the
// process's peak resident memory (it runs first, so the peak is its own).

#include "CatalogueGenerator.h"
#include "CodePageConversions.h"
#include "DialogService.h"
#include "HeapMeter.h"
#include "OffscreenBenchmarkMain.h"
#include "uMainForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>

namespace {

using tagsmith::TfMainForm;

constexpr size_t kFilms = 110000;  // about 50 MB

double Megabytes(size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// The catalogue file, written once for every benchmark of the run.
const QString& CatalogueFile() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString p = dir.filePath(QStringLiteral("Cinedex.xml"));
    const std::string bytes = GenerateCatalogue(kFilms);
    std::ofstream(p.toStdString(), std::ios::binary) << bytes;
    return p;
  }();
  return path;
}

struct OpenForm {
  ScriptedDialogs dialogs;
  TfMainForm form;
  OpenForm() {
    form.show();
    form.OpenFile(CatalogueFile());
    QApplication::processEvents();
  }
};

void ReportFileSize(benchmark::State& state) {
  state.counters["file_MB"] = Megabytes(size_t(QFileInfo(CatalogueFile()).size()));
}

// Runs first, so that the peak it reports is that of opening.
void BM_Open(benchmark::State& state) {
  CatalogueFile();
  size_t kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TfMainForm>();
    form->show();
    QApplication::processEvents();
    const size_t before = HeapInUse();
    state.ResumeTiming();
    form->OpenFile(CatalogueFile());
    QApplication::processEvents();  // the first paint of the text
    state.PauseTiming();
    kept = HeapInUse() - before;
    form.reset();
    state.ResumeTiming();
  }
  ReportFileSize(state);
  state.counters["heap_kept_MB"] = Megabytes(kept);
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ConvertToUtf8(benchmark::State& state) {
  OpenForm open;
  const TextConversion& toUtf8 = TextConversions()[1];
  for (auto _ : state) {
    open.form.Convert(toUtf8);
    QApplication::processEvents();
    state.PauseTiming();
    open.form.edXML->undo();
    state.ResumeTiming();
  }
  ReportFileSize(state);
}
BENCHMARK(BM_ConvertToUtf8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Save(benchmark::State& state) {
  OpenForm open;
  QTemporaryDir dir;
  open.form.SetFileName(dir.filePath(QStringLiteral("saved.xml")));
  for (auto _ : state) benchmark::DoNotOptimize(open.form.Uloit1Click());
  ReportFileSize(state);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Recolour(benchmark::State& state) {
  OpenForm open;
  for (auto _ : state) {
    open.form.Recolour();
    QApplication::processEvents();
  }
  ReportFileSize(state);
}
BENCHMARK(BM_Recolour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Paging through the first 20,000 lines as a reader does: the heap the
// window keeps afterwards. The lines that went by must not keep their layouts.
void BM_PageThrough(benchmark::State& state) {
  OpenForm open;
  QScrollBar* bar = open.form.edXML->verticalScrollBar();
  const size_t before = HeapInUse();
  for (auto _ : state) {
    for (int line = 0; line < 20000; line += bar->pageStep()) {
      bar->setValue(line);
      open.form.edXML->viewport()->repaint();
    }
    state.PauseTiming();
    bar->setValue(0);
    open.form.edXML->viewport()->repaint();
    state.ResumeTiming();
  }
  ReportFileSize(state);
  state.counters["heap_kept_MB"] = Megabytes(HeapInUse() - before);
}
BENCHMARK(BM_PageThrough)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
