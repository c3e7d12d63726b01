// Start-up work of the main window (load, migration check, tree, status
// texts, selection restore) on catalogues of 10,000 and 100,000 films, and
// tvMediaChange on a medium of 2,000 films. Runs on the offscreen platform.

#include "CatalogueGenerator.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "OffscreenBenchmarkMain.h"
#include "RootDir.h"
#include "uMainForm.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>

using namespace cinedex;

namespace {

// A temporary data folder that is removed along with the struct. root() ends in a slash so file
// names can be appended to it directly.
struct Folder {
  QTemporaryDir dir;
  std::string root() const { return dir.path().toStdString() + "/"; }
  void Write(const std::string& bytes) const {
    // Writes in binary with truncation, so each start reads exactly the generated bytes.
    std::ofstream(root() + "Cinedex.xml", std::ios::binary | std::ios::trunc) << bytes;
  }
};

// The catalogue comes from the folder SetRootDir names.
std::unique_ptr<TfMainForm> NewForm() {
  MainFormOptions o;
  // A no-op here, so a start that asks to end the process cannot end the benchmark run.
  o.endProcess = [](int) {};
  return std::make_unique<TfMainForm>(std::move(o));
}

void BM_StartUp(benchmark::State& state) {
  Folder folder;
  SetRootDir(folder.root());
  const std::string bytes = GenerateCatalogue(size_t(state.range(0)));
  ScriptedDialogs dialogs;
  for (auto _ : state) {
    // Writing the file, building the form and destroying it are all untimed, so only
    // InitializeCatalogue is measured on a freshly written catalogue.
    state.PauseTiming();
    folder.Write(bytes);
    auto form = NewForm();
    state.ResumeTiming();
    form->InitializeCatalogue();
    benchmark::DoNotOptimize(form->Browser()->MediaCount());
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  // A start that showed any message is reported as an error instead of a time.
  if (!dialogs.messages().empty()) state.SkipWithError("the start showed a message");
  state.counters["films"] = double(state.range(0));
}
BENCHMARK(BM_StartUp)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_tvMediaChange(benchmark::State& state) {
  Folder folder;
  SetRootDir(folder.root());
  // One medium that holds every film of a generated catalogue.
  {
    TDtStorage store;
    store.ParseBuffer(GenerateCatalogue(size_t(state.range(0))));
    TDtNode* medias = MediasSection(store);
    TDtNode* big = store.AddSection(medias, "Medium");
    store.SetValue(big, "type", "dvd");
    store.SetValue(big, "num", "1");
    store.SetValue(big, "name", "000 all");
    store.CloseAllSections();
    for (TDtNode* medium : MediaOf(store))
      if (medium != big)
        for (TDtNode* film : FilmsOf(medium)) store.MoveNode(film, big, nullptr);
    store.SaveToFile(folder.root() + "Cinedex.xml");
  }
  ScriptedDialogs dialogs;
  auto form = NewForm();
  form->InitializeCatalogue();
  MediaBrowser& browser = *form->Browser();
  browser.SelectMediumIndex(0);
  // With Arg(2000) the selected medium must report 2,000 films, or the case is marked as an error.
  if (browser.FilmCount() != state.range(0)) state.SkipWithError("the medium does not hold every film");
  for (auto _ : state) {
    // Each iteration reruns the change handler on the same selection.
    browser.tvMediaChange();
    benchmark::DoNotOptimize(browser.FilmCount());
  }
}
BENCHMARK(BM_tvMediaChange)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
