// The rating batches against a local server that answers at once: "Aktualizovat
// vše" over 1,000 films, and one medium of catalogues of 10,000 and 100,000
// films. What is measured is the batch's own cost per film (showing the film,
// the fetch's thread and waiting window, the cover, saving the film and with
// it the whole catalogue, both flushed to disk), without the network. Runs on
// the offscreen platform.

#include "CatalogueGenerator.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "OffscreenBenchmarkMain.h"
#include "RootDir.h"
#include "TestHttpServer.h"
#include "WebJobs.h"
#include "XmlDsq4.h"
#include "XmlUtilAdv.h"
#include "uMainForm.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

using namespace cinedex;

namespace {

std::string CoverJpeg() {
  QImage image(200, 300, QImage::Format_RGB32);
  image.fill(Qt::darkRed);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes.toStdString();
}

// Today's film page: the schema.org record is all the reading needs.
const char kFilmPage[] =
    "<html><head><title>Film</title><script type=\"application/ld+json\">"
    "{\"@type\":\"Movie\",\"name\":\"Film\",\"director\":{\"@type\":\"Person\",\"name\":\"Jan Nov\\u00e1k\"},"
    "\"datePublished\":\"1999\",\"duration\":\"PT95M\",\"image\":\"/cover.jpg\","
    "\"aggregateRating\":{\"bestRating\":100,\"ratingValue\":77}}</script></head><body></body></html>";

// A generated catalogue whose every film has its address on the server.
void WriteCatalogue(const std::string& root, size_t films, const std::string& filmUrl) {
  TDtStorage store;
  store.ParseBuffer(GenerateCatalogue(films));
  store.SetValue(XmlSectionPath(store.Root(), "Options\\Sites", true), "csfd", "localhost");
  store.CloseAllSections();
  for (TDtNode* film : CatalogueFilms(store)) {
    store.SetValue(film, "url_csfd", filmUrl);
    store.SetValue(film, "source", "0");
  }
  store.SaveToFile(root + "Cinedex.xml");
}

// Runs one batch command on a fresh copy of a catalogue of `films` films and
// reports its time per refreshed film.
void RunBatch(benchmark::State& state, size_t films, QAction* WebJobs::*command, const char* question) {
  TestHttpServer server;
  server.On("/film", TestHttpServer::Answer(kFilmPage, "text/html; charset=utf-8"));
  server.On("/cover.jpg", TestHttpServer::Answer(CoverJpeg(), "image/jpeg"));
  const std::string filmUrl = "http://localhost:" + std::to_string(server.Port()) + "/film";
  double seconds = 0;
  int refreshed = 0;
  for (auto _ : state) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    SetRootDir(root);
    std::filesystem::create_directory(root + "JPGs");
    WriteCatalogue(root, films, filmUrl);
    ScriptedDialogs dialogs;
    MainFormOptions options;
    options.endProcess = [](int) {};
    auto form = std::make_unique<TfMainForm>(std::move(options));
    form->InitializeCatalogue();
    form->show();
    dialogs.answer(DlgYes);
    dialogs.answer(DlgOk);
    const int batchFilms = command == &WebJobs::acUpdateAll ? int(films) : form->Browser()->FilmCount();
    const auto begin = std::chrono::steady_clock::now();
    (form->Jobs()->*command)->trigger();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    refreshed += batchFilms;
    if (dialogs.messages().size() != 2 || dialogs.messages()[0].text != QString::fromUtf8(question) ||
        dialogs.messages()[1].text != QStringLiteral("Aktualizace dokončena"))
      state.SkipWithError("the batch did not refresh every film");
    form.reset();
    SetRootDir("");
  }
  state.counters["catalogue_films"] = double(films);
  state.counters["refreshed_films"] = refreshed;
  state.counters["ms_per_film"] = refreshed ? seconds * 1000.0 / refreshed : 0.0;
}

void BM_UpdateAll(benchmark::State& state) {
  RunBatch(state, size_t(state.range(0)), &WebJobs::acUpdateAll,
           "Přejete si aktualizovat obrázky a hodnocení pro všechny CD a DVD z WEBu ?");
}
BENCHMARK(BM_UpdateAll)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

// One medium of a large catalogue: every film saved writes the whole catalogue.
void BM_UpdateMedium(benchmark::State& state) {
  RunBatch(state, size_t(state.range(0)), &WebJobs::acUpdateMedia,
           "Přejete si aktualizovat obrázky a hodnocení pro aktualní CD/DVD z WEBu ?");
}
BENCHMARK(BM_UpdateMedium)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
