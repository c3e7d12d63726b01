// The lookup administrator and the statistics on 100,000 generated films:
// the working data of the actors' administrator (5,000 actors) with the text
// of every memo line, the memo filled to its end in batches, and the
// statistics dialog's figures. Times are CPU time (the machine is shared).

#include "CatalogueGenerator.h"
#include "CatalogueRecords.h"
#include "CatalogueStatistics.h"
#include "CodePage1250.h"
#include "ItemsProgress.h"
#include "LookupUsers.h"
#include "OffscreenBenchmarkMain.h"
#include "QtText.h"
#include "XmlDsq4.h"

#include <QCoreApplication>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

constexpr int kActors = 5000;

// 100 first names x 50 surnames.
std::vector<std::string> ActorNames() {
  const char* first[] = {"Jan", "Eva", "Petr", "Jana", "Karel", "Věra", "Josef", "Anna", "Jiří", "Marie"};
  const char* last[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý", "Horák", "Němec",
                        "Marek"};
  std::vector<std::string> names;
  for (int i = 0; int(names.size()) < kActors; ++i)
    names.push_back(Utf8ToCp1250(std::string(first[i % 10]) + " " + first[i / 10 % 10] + " " +
                                 last[i / 100 % 10] + " " + std::to_string(i / 1000)));
  return names;
}

// The generated catalogue, its actors drawn from the 5,000 names.
TDtStorage& Catalogue() {
  static TDtStorage store;
  if (store.Root()) return store;
  store.ParseBuffer(GenerateCatalogue(100000));
  const std::vector<std::string> names = ActorNames();
  unsigned next = 7;
  for (TDtNode* film : CatalogueFilms(store)) {
    std::string actors;
    for (unsigned n = 1 + next % 4; n > 0; --n) {
      next = next * 1103515245u + 12345u;
      if (!actors.empty()) actors += ',';
      actors += names[(next >> 8) % names.size()];
    }
    store.SetValue(film, "hl_actors", actors);
  }
  return store;
}

void BM_ActorAdministratorWithMemoLines(benchmark::State& state) {
  TDtStorage& store = Catalogue();
  const std::vector<std::string> entries = ActorNames();
  size_t lines = 0;
  for (auto _ : state) {
    const LookupUsers users = BuildLookupUsers(LookupKind::Actors, entries, CatalogueFilms(store));
    QString memo;
    for (const LookupUse& use : users.uses) {
      memo += FromCp1250(UseLine(entries[size_t(use.entry)], users.films[size_t(use.film)]));
      memo += QLatin1Char('\n');
    }
    lines = users.uses.size();
    benchmark::DoNotOptimize(memo.size());
  }
  state.counters["memo_lines"] = double(lines);
}
BENCHMARK(BM_ActorAdministratorWithMemoLines)->Unit(benchmark::kMillisecond);

// The progress window's memo, filled batch by batch through the event loop.
void BM_ActorMemoFilled(benchmark::State& state) {
  TDtStorage& store = Catalogue();
  const std::vector<std::string> entries = ActorNames();
  const LookupUsers users = BuildLookupUsers(LookupKind::Actors, entries, CatalogueFilms(store));
  cinedex::TfItemsProgress progress;
  for (auto _ : state) {
    bool done = false;
    progress.Fill(
        int(users.uses.size()),
        [&](int i) {
          const LookupUse& use = users.uses[size_t(i)];
          return FromCp1250(UseLine(entries[size_t(use.entry)], users.films[size_t(use.film)]));
        },
        1000, [&] { done = true; });
    while (!done) QCoreApplication::processEvents();
  }
  state.counters["memo_lines"] = double(users.uses.size());
}
BENCHMARK(BM_ActorMemoFilled)->Unit(benchmark::kMillisecond);

void BM_Statistics(benchmark::State& state) {
  const TDtStorage& store = Catalogue();
  int films = 0;
  for (auto _ : state) films = GatherStatistics(store).films;
  state.counters["films"] = double(films);
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
