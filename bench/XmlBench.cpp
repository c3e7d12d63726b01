// Parses the same generated catalogue with the store, pugixml and libxml2,
// writes each tree back to memory, and prints times, heap per film and the
// store/pugixml ratios.

#include "CatalogueGenerator.h"
#include "Engines.h"
#include "HeapMeter.h"

#include <algorithm>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Each count gets its own generated catalogue, its own parse and write benchmarks per engine, and
// its own rows in the final table.
const std::vector<std::size_t> kFilmCounts = {1000, 10000, 100000};

template <class E>
void BM_Parse(benchmark::State& state, const std::string* bytes)
{
    for (auto _ : state) {
        typename E::Doc doc = E::Parse(*bytes);
        // Keeps the parse result observable, so the call cannot be optimised away.
        benchmark::DoNotOptimize(doc.get());
        // Tearing the tree down is not part of parsing.
        state.PauseTiming();
        // Destroying the tree happens while timing is paused, so only building the tree is
        // measured.
        doc.reset();
        state.ResumeTiming();
    }
    // Throughput counts input bytes: 100 iterations over a 48,000,000-byte file report 4.8 GB in
    // total.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes->size()));
}

template <class E>
void BM_Write(benchmark::State& state, const std::string* bytes)
{
    // The tree is parsed once, outside the loop, so only Write is timed.
    typename E::Doc doc = E::Parse(*bytes);
    std::string out;
    for (auto _ : state) {
        // A new empty string each time means the output's growth is part of the timed write.
        std::string fresh;
        benchmark::DoNotOptimize(E::Write(doc, fresh));
        state.PauseTiming();
        // While paused, the new output moves into out and the previous one is freed, so freeing is
        // not timed and out keeps the last output for the byte count.
        out.swap(fresh);
        fresh = std::string();
        state.ResumeTiming();
    }
    // Throughput counts output bytes, taken from the last write.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}

// Heap held by a parsed tree, per film, with the input bytes already allocated.
template <class E>
double HeapPerFilm(const std::string& bytes, std::size_t films)
{
    std::size_t before = HeapInUse();
    typename E::Doc doc = E::Parse(bytes);
    std::size_t after = HeapInUse();
    // The tree is destroyed on return, after the second reading. A heap that did not grow gives 0;
    // otherwise 48,000,000 more bytes over 100,000 films give 480 B/film.
    return after > before ? double(after - before) / double(films) : 0.0;
}

// Builds names such as "parse/store/1000". Registration, the reporter's map and the summary
// lookups must all use this same form to find each other.
std::string Key(const char* op, const char* engine, std::size_t films)
{
    return std::string(op) + "/" + engine + "/" + std::to_string(films);
}

// Keeps each benchmark's CPU time (on a shared machine less noisy than wall
// time) so the ratios can be printed after the table; with
// --benchmark_repetitions the fastest repetition counts, as a busy moment
// only ever slows a run down.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    explicit RecordingReporter(OutputOptions options) : ConsoleReporter(options) {}
    // CPU milliseconds keyed by benchmark name.
    std::map<std::string, double> millis;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Skips the aggregate rows that repetitions add (mean, median and the like) and any
            // run that reported an error.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // Converts from the run's own unit to milliseconds. For a run in nanoseconds the
            // factor is 1e3 / 1e9, so 2,500,000 ns become 2.5 ms.
            const double ms = run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Every repetition is reported under the same name.
            const auto [it, added] = millis.emplace(run.run_name.str(), ms);
            if (!added)
                it->second = std::min(it->second, ms);
        }
        // The console table is printed exactly as the base reporter would print it.
        ConsoleReporter::ReportRuns(runs);
    }
};

template <class E>
void Register(const std::string& bytes, std::size_t films)
{
    // The catalogue is passed by pointer, so the string must stay at its address until the runs
    // end; main keeps files alive and unmoved for that reason.
    benchmark::RegisterBenchmark(Key("parse", E::Name, films).c_str(), BM_Parse<E>, &bytes)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Key("write", E::Name, films).c_str(), BM_Write<E>, &bytes)
        ->Unit(benchmark::kMillisecond);
}

void PrintRoundTrip(const std::string& bytes, std::size_t films)
{
    std::string out;
    StoreEngine::Write(StoreEngine::Parse(bytes), out);
    if (out == bytes) {
        std::printf("store round trip, %zu films: identical bytes\n", films);
        return;
    }
    std::size_t at = 0;
    // The index stops at the first differing byte, or at the shorter length when one text is a
    // prefix of the other.
    while (at < out.size() && at < bytes.size() && out[at] == bytes[at])
        ++at;
    std::printf("store round trip, %zu films: output differs from input at byte %zu\n", films, at);
}

// Hostile shapes: one element with very many attributes (every name a new
// one), and a document nested so deep that its indentation alone is too
// large to write. Both must take time linear in their size.
constexpr std::size_t kHostileAttributes = 300000;
constexpr std::size_t kHostileDepth = 100000;

// A count of 3 gives `<a n0="v" n1="v" n2="v"/>`.
std::string ManyAttributes(std::size_t count)
{
    std::string s = "<a";
    for (std::size_t i = 0; i < count; ++i)
        s += " n" + std::to_string(i) + "=\"v\"";
    return s + "/>";
}

// A depth of 2 gives "<d><d></d></d>".
std::string DeepNesting(std::size_t depth)
{
    std::string s;
    for (std::size_t i = 0; i < depth; ++i)
        s += "<d>";
    for (std::size_t i = 0; i < depth; ++i)
        s += "</d>";
    return s;
}

void BM_HostileAttributes(benchmark::State& state, const std::string* bytes)
{
    for (auto _ : state) {
        TDtStorage doc;
        // A failed parse marks the benchmark as errored and stops its loop. Clearing the tree is
        // kept out of the timing.
        if (!doc.Parse(*bytes)) {
            state.SkipWithError("parse failed");
            break;
        }
        state.PauseTiming();
        doc.Clear();
        state.ResumeTiming();
    }
}

void BM_HostileDeepWrite(benchmark::State& state, const std::string* bytes)
{
    TDtStorage doc;
    // The deep document is parsed once. Each iteration times only how long the writer takes to
    // refuse it.
    if (!doc.Parse(*bytes)) {
        state.SkipWithError("parse failed");
        return;
    }
    for (auto _ : state) {
        TOutput out;
        TDtResult written = doc.BuildOutput(out);
        // Succeeding, or failing with any other message, counts as an error.
        if (written || written.Message != "Document too large to write.") {
            state.SkipWithError("the deep document was not refused");
            break;
        }
    }
}

std::string Ratio(const std::map<std::string, double>& t, const std::string& a, const std::string& b)
{
    auto i = t.find(a), j = t.find(b);
    // Returns "-" when either benchmark is missing, for instance filtered out by the arguments, or
    // the divisor is not positive; otherwise 12.0 over 8.0 gives "1.50".
    if (i == t.end() || j == t.end() || j->second <= 0)
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", i->second / j->second);
    return buf;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> files;
    // Reserving first means push_back never reallocates, and all catalogues are generated before
    // any pointer to them is registered.
    files.reserve(kFilmCounts.size());
    for (std::size_t films : kFilmCounts)
        files.push_back(GenerateCatalogue(films));

    for (std::size_t i = 0; i < kFilmCounts.size(); ++i) {
        std::printf("catalogue of %zu films: %zu bytes\n", kFilmCounts[i], files[i].size());
        PrintRoundTrip(files[i], kFilmCounts[i]);
    }

    for (std::size_t i = 0; i < kFilmCounts.size(); ++i) {
        Register<StoreEngine>(files[i], kFilmCounts[i]);
        Register<PugiEngine>(files[i], kFilmCounts[i]);
        Register<LibXmlEngine>(files[i], kFilmCounts[i]);
    }

    // Both strings live in main until the runs finish, because their benchmarks hold pointers to
    // them.
    const std::string manyAttributes = ManyAttributes(kHostileAttributes);
    const std::string deepNesting = DeepNesting(kHostileDepth);
    benchmark::RegisterBenchmark(("hostile/parse-attributes/" + std::to_string(kHostileAttributes)).c_str(),
                                 BM_HostileAttributes, &manyAttributes)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("hostile/write-depth/" + std::to_string(kHostileDepth)).c_str(),
                                 BM_HostileDeepWrite, &deepNesting)
        ->Unit(benchmark::kMillisecond);

    // Removes the library's own flags from argv; anything left over is reported and makes the
    // program exit with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Colours are used only when stdout is a terminal.
    RecordingReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                      : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nCPU time per run; heap held by the parsed tree (a parser's own copy of the input included).\n");
    std::printf("%-8s %-8s %10s %10s %12s\n", "films", "parser", "parse ms", "write ms", "heap B/film");
    for (std::size_t i = 0; i < kFilmCounts.size(); ++i) {
        std::size_t films = kFilmCounts[i];
        auto row = [&](const char* name, double heap) {
            auto ms = [&](const char* op) {
                auto it = reporter.millis.find(Key(op, name, films));
                // The "-" stays when the benchmark was filtered out and never ran.
                char buf[32] = "-";  // filtered out
                if (it != reporter.millis.end())
                    std::snprintf(buf, sizeof buf, "%.2f", it->second);
                return std::string(buf);
            };
            std::printf("%-8zu %-8s %10s %10s %12.0f\n", films, name, ms("parse").c_str(), ms("write").c_str(),
                        heap);
        };
        // Heap is measured here, after all benchmarks, with one untimed parse per engine.
        double heapStore = HeapPerFilm<StoreEngine>(files[i], films);
        double heapPugi = HeapPerFilm<PugiEngine>(files[i], films);
        double heapLibXml = HeapPerFilm<LibXmlEngine>(files[i], films);
        row(StoreEngine::Name, heapStore);
        row(PugiEngine::Name, heapPugi);
        row(LibXmlEngine::Name, heapLibXml);
        std::printf("%-8zu store/pugixml: parse %s, write %s, heap %.2f\n", films,
                    Ratio(reporter.millis, Key("parse", "store", films), Key("parse", "pugixml", films)).c_str(),
                    Ratio(reporter.millis, Key("write", "store", films), Key("write", "pugixml", films)).c_str(),
                    heapPugi > 0 ? heapStore / heapPugi : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
