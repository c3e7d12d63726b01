// The film page readings on 1 MB pages (each site's classic layout and
// today's schema.org record), and the result readings on search pages of 200
// results in each layout. The pages are the web tests' fixtures, padded with
// ordinary markup to the size. Times are CPU time (the machine is shared).

#include "FilmPage.h"
#include "HtmlDecode.h"
#include "SearchResults.h"
#include "FilmPageSetup.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// 1 << 20 is 1,048,576 bytes, the size Padded grows each page to.
constexpr size_t kPageBytes = 1 << 20;
// The number of results each generated page holds and the number ReadSearchResults must return.
constexpr int kResults = 200;

std::string Fixture(const std::string& name) {
  // Read in binary so the fixture's line ends stay as they are.
  std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/cinedex/web/tests/data/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fixture with markup of no interest to any reading before its "</body>", to 1 MB.
std::string Padded(const std::string& name) {
  std::string page = Fixture(name);
  const std::string filler =
      "<div class=\"news\"><a href=\"/news/item/1234/\">Weekend box office</a> <span>12 Jan</span></div>\n";
  std::string padding;
  while (page.size() + padding.size() < kPageBytes) padding += filler;
  // The fixture must contain "</body>". Without it rfind gives npos and insert throws
  // std::out_of_range.
  page.insert(page.rfind("</body>"), padding);
  return page;
}

TFilmPageSetup Setup(int source) {
  return FilmPageSetupIn(source, SUITE_SOURCE_DIR "/data/words/");
}

void BM_ParseFilmPage(benchmark::State& state, int source, const char* fixture) {
  const std::string page = Padded(fixture);
  const TFilmPageSetup setup = Setup(source);
  for (auto _ : state) {
    TFilmPageResult result = ParseFilmPage(page, setup);
    // An empty title marks the run as failed, because the padding must not hide the real fields.
    if (result.Info.Title.empty()) state.SkipWithError("no title read");
    benchmark::DoNotOptimize(result);
  }
  // Iterations times page size lets the report show throughput in bytes per second.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
// Each source is read from both its classic fixture and its schema.org fixture.
BENCHMARK_CAPTURE(BM_ParseFilmPage, imdb_classic, kSourceImdb, "imdb-film-classic.html")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseFilmPage, csfd_classic, kSourceCsfd, "csfd-film-classic.html")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseFilmPage, fdb_classic, kSourceFdb, "fdb-film-classic.html")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseFilmPage, imdb_today, kSourceImdb, "imdb-film-today.html")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseFilmPage, csfd_today, kSourceCsfd, "csfd-film-today.html")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseFilmPage, fdb_today, kSourceFdb, "fdb-film-today.html")->Unit(benchmark::kMillisecond);

// A result page of 200 different films in a site's layout.
std::string ResultPage(int source, bool today) {
  std::string page = "<html><head><title>Search</title></head><body>\n";
  // Only the classic fdb layout wraps its results in a heading and a table.
  if (source == kSourceFdb && !today) page += "<h2>Nejpopul\xE1rn\xECj\x9A\xED v\xFDsledky (filmy)</h2><table>\n";
  for (int i = 0; i < kResults; ++i) {
    // n serves as both the id and the title, so all 200 films differ. Years cycle through 1950 to
    // 2019: i = 75 gives 1955.
    const std::string n = std::to_string(i), year = std::to_string(1950 + i % 70);
    if (source == kSourceImdb && !today)
      page += "<tr><td valign=\"top\">" + n + ".</td><td valign=\"top\"><a href=\"/title/tt" + n + "/\">Film " + n +
              "</a> (" + year + ")</td></tr>\n";
    else if (source == kSourceImdb)
      page += "<li class=\"find-result-item\"><a class=\"ipc-metadata-list-summary-item__t\" href=\"/title/tt" + n +
              "/?ref_=fn_al_tt_1\">Film " + n + "</a><ul><li><label class=\"li\">" + year + "</label></li></ul></li>\n";
    else if (source == kSourceCsfd && !today)
      page += "<li><a href=\"/film/" + n + "-film/\" class=\"film c1\">Film " + n + "</a> (" + year + ")<br>\n";
    else if (source == kSourceCsfd)
      page += "<article><a href=\"/film/" + n +
              "-film/\" class=\"film-poster\"><img src=\"x.jpg\"></a><h3><a href=\"/film/" + n +
              "-film/\" class=\"film-title-name\">Film " + n + "</a> <span class=\"info\">(" + year +
              ")</span></h3></article>\n";
    else if (!today)
      page +=
          "<tr><td><a href=\"./filmy/" + n + "-film.html\" class=\"std\">Film " + n + "</a> (" + year + ")</td></tr>\n";
    else
      page += "<div class=\"item\"><a href=\"/film/film/" + n + "\" class=\"title\">Film " + n +
              "</a> <span class=\"year\">(" + year + ")</span></div>\n";
  }
  // Closes the table and adds the trailing paragraph, again only for classic fdb.
  if (source == kSourceFdb && !today) page += "</table><p>dal\x9A\xED v\xFDsledky (990)</p>\n";
  return page + "</body></html>\n";
}

void BM_ReadSearchResults(benchmark::State& state, int source, bool today) {
  const std::string page = ResultPage(source, today);
  for (auto _ : state) {
    TResultList results;
    ReadSearchResults(source, page, "https://www.example.com", results);
    // Anything other than exactly 200 results read marks the case as failed.
    if (results.size() != size_t(kResults)) state.SkipWithError("not every result read");
    benchmark::DoNotOptimize(results);
  }
  state.counters["results"] = kResults;
}
BENCHMARK_CAPTURE(BM_ReadSearchResults, imdb_classic, kSourceImdb, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSearchResults, csfd_classic, kSourceCsfd, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSearchResults, fdb_classic, kSourceFdb, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSearchResults, imdb_today, kSourceImdb, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSearchResults, csfd_today, kSourceCsfd, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSearchResults, fdb_today, kSourceFdb, true)->Unit(benchmark::kMillisecond);

// Linear in the page: the classic readings on 1, 4 and 16 MB.
void BM_ParseFilmPageSize(benchmark::State& state) {
  std::string page = Fixture("imdb-film-classic.html");
  const std::string filler = "<p class=\"x\">a/b/c \"d\" e</p>\n";
  std::string padding;
  while (padding.size() < size_t(state.range(0)) << 20) padding += filler;
  page.insert(page.rfind("</body>"), padding);
  const TFilmPageSetup setup = Setup(kSourceImdb);
  for (auto _ : state) benchmark::DoNotOptimize(ParseFilmPage(page, setup));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_ParseFilmPageSize)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The worst pages for memory: 8 MB (the most a film or result page may have)
// of nothing but breaks, so every byte starts a line or a piece. peak_MB is
// the process's peak resident size; run one case at a time
// (--benchmark_filter=BM_HostileFilmPage/imdb_slashes) to read its own peak.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss never decreases during a process, so each case reports the highest peak of every
  // case run so far.
  return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// 8 << 20 is 8,388,608 bytes.
constexpr size_t kHostileBytes = 8 << 20;

void BM_HostileFilmPage(benchmark::State& state, int source, char fill) {
  // A single repeated character with no markup at all. The result is not checked, because only the
  // time and the peak are of interest.
  const std::string page(kHostileBytes, fill);
  const TFilmPageSetup setup = Setup(source);
  for (auto _ : state) benchmark::DoNotOptimize(ParseFilmPage(page, setup));
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK_CAPTURE(BM_HostileFilmPage, imdb_breaks, kSourceImdb, '\n')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileFilmPage, imdb_slashes, kSourceImdb, '/')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileFilmPage, csfd_quotes, kSourceCsfd, '"')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileFilmPage, fdb_breaks, kSourceFdb, '\r')->Unit(benchmark::kMillisecond);

void BM_HostileResultPage(benchmark::State& state, int source) {
  // A page of nothing but "<", tried on the imdb and csfd readers.
  const std::string page(kHostileBytes, '<');
  for (auto _ : state) {
    TResultList results;
    ReadSearchResults(source, page, "https://www.example.com", results);
    benchmark::DoNotOptimize(results);
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK_CAPTURE(BM_HostileResultPage, imdb, kSourceImdb)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileResultPage, csfd, kSourceCsfd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
