#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "FetchTestSupport.h"
#include "FilmPage.h"
#include "FilmPageSupport.h"
#include "PageText.h"

namespace {

// A GIF written byte by byte: one red pixel.
const std::string kRedGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\xFF\xFF\xFF"
    "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
    35);

std::string BlueJpeg(const ScratchDir& dir) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const std::string name = dir.Path("blue.jpg");
  EXPECT_TRUE(image.save(QString::fromStdString(name), "JPG"));
  return ReadFile(name);
}

// Each test fetches with the system's temporary folder pointed at a folder
// of its own, to see that the scratch files go there and go away.
class FetchFilmPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallCannedAnswers(server);
    std::filesystem::create_directory(dir.Path("tmp"));
    if (const char* old = std::getenv("TMPDIR")) oldTmp = old;
    ::setenv("TMPDIR", dir.Path("tmp").c_str(), 1);
    hooks.OnStep = [this](int position, int maximum) {
      steps.push_back(std::to_string(position) + "/" + std::to_string(maximum));
    };
    hooks.ShowError = [this](const TWebMessage& message) { errors.push_back(message.Key); };
  }
  void TearDown() override {
    if (oldTmp.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", oldTmp.c_str(), 1);
  }
  bool ScratchIsEmpty() const { return std::filesystem::is_empty(dir.Path("tmp")); }
  std::string Host() const { return "127.0.0.1:" + std::to_string(server.Port()); }

  TestHttpServer server;
  ScratchDir dir;
  std::string oldTmp;
  TFilmPageHooks hooks;
  std::vector<std::string> steps;
  std::vector<std::string> errors;
};

TEST_F(FetchFilmPageTest, PageAndCoverOfClassicAndTodaysLayout) {
  server.On("/posters/10/10135.jpg", TestHttpServer::Answer(BlueJpeg(dir), "image/jpeg"));
  for (const char* fixture : {"csfd-film-classic.html", "csfd-film-today.html"}) {
    server.On("/film/10135-krotitele-duchu/", TestHttpServer::Answer(Fixture(fixture), "text/html; charset=utf-8"));
    steps.clear();
    const std::string picture = dir.Path("guid.bak.jpg");
    std::filesystem::remove(picture);
    const TFilmPageDownload got =
        FetchFilmPage(server.Url("/film/10135-krotitele-duchu/"), picture, ShippedSetup(kSourceCsfd), hooks);
    TFilmWebInfo expected = Ghostbusters(kSourceCsfd);
    expected.PictureUrl = got.Info.PictureUrl;  // the classic reading leaves the cover to the line search
    EXPECT_EQ(got.Info, expected) << fixture;
    EXPECT_TRUE(got.PictureDownloaded) << fixture;
    const QImage cover(QString::fromStdString(picture));
    ASSERT_FALSE(cover.isNull()) << fixture;
    EXPECT_GT(QColor(cover.pixel(4, 4)).blue(), 200) << fixture;
    EXPECT_EQ(steps, (std::vector<std::string>{"0/2", "1/2", "2/2"})) << fixture;
    EXPECT_TRUE(ScratchIsEmpty()) << fixture;
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(FileExists("Temp.tmp"));  // nothing in the current folder
}

TEST_F(FetchFilmPageTest, AGifCoverIsStoredAsJpegUnderTheGivenName) {
  std::string page = ReplaceAll(Fixture("fdb-film-classic.html"), "img.fdb.cz", Host());
  page = ReplaceAll(page, "10135.jpg", "10135.GIF");
  server.On("/film/krotitele-duchu-10135", TestHttpServer::Answer(page, "text/html"));
  server.On("/obrazky/film/10135.GIF", TestHttpServer::Answer(kRedGif, "image/gif"));
  TFilmPageSetup setup = ShippedSetup(kSourceFdb);
  setup.Sites.FdbPicturePrefix = Host() + "/obrazky/";

  const std::string picture = dir.Path("guid.bak.jpg");
  const TFilmPageDownload got = FetchFilmPage(server.Url("/film/krotitele-duchu-10135"), picture, setup, hooks);
  EXPECT_EQ(got.Info.Title, "Krotitel\xE9 duch\xF9");
  EXPECT_EQ(got.Info.PictureUrl, "http://" + Host() + "/obrazky/film/10135.GIF");
  ASSERT_TRUE(got.PictureDownloaded);
  const std::string bytes = ReadFile(picture);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");  // a JPEG now
  const QImage cover(QString::fromStdString(picture));
  ASSERT_FALSE(cover.isNull());
  EXPECT_GT(QColor(cover.pixel(0, 0)).red(), 200);
  EXPECT_TRUE(ScratchIsEmpty());
}

TEST_F(FetchFilmPageTest, ACoverThatIsNoPictureLeavesTheOldOne) {
  std::string page = ReplaceAll(Fixture("imdb-film-classic.html"), "ia.media-imdb.com", Host());
  server.On("/title/tt0087332/", TestHttpServer::Answer(page, "text/html"));
  server.On("/images/M/MV5BGhostbusters._V1._SX94_SY140_.jpg", TestHttpServer::Answer("<html>Not found</html>", "text/html"));
  TFilmPageSetup setup = ShippedSetup(kSourceImdb);
  setup.Sites.ImdbPictureHosts[0] = Host();
  const std::string picture = dir.Path("guid.jpg");
  WriteFile(picture, "the film's own cover");

  const TFilmPageDownload got = FetchFilmPage(server.Url("/title/tt0087332/"), picture, setup, hooks);
  EXPECT_TRUE(got.Info.Parsed);
  EXPECT_EQ(got.Info.Director, "Ivan Reitman");
  EXPECT_FALSE(got.PictureDownloaded);
  EXPECT_EQ(ReadFile(picture), "the film's own cover");
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(ScratchIsEmpty());
}

TEST_F(FetchFilmPageTest, APageThatCannotBeFetchedSaysSoAndFetchesNoCover) {
  hooks.Limits = {5, 1, 1};
  const std::string closed = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/film/1-x/";
  for (const std::string& url : {server.Url("/missing"), server.Url("/huge"), server.Url("/silent"), closed}) {
    errors.clear();
    const std::string picture = dir.Path("guid.bak.jpg");
    const TFilmPageDownload got = FetchFilmPage(url, picture, ShippedSetup(kSourceCsfd), hooks);
    EXPECT_EQ(got.Info, TFilmWebInfo{}) << url;
    EXPECT_FALSE(got.PictureDownloaded) << url;
    EXPECT_FALSE(FileExists(picture)) << url;
    EXPECT_EQ(errors, std::vector<std::string>{"Strankusenepod"}) << url;
    EXPECT_TRUE(ScratchIsEmpty()) << url;
  }
}

TEST_F(FetchFilmPageTest, TheCallersFlagEndsTheWaitForASilentSite) {
  std::atomic<bool> cancel{false};
  hooks.Cancel = &cancel;  // the default limits would wait a minute
  std::thread button([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  const TFilmPageDownload got =
      FetchFilmPage(server.Url("/silent"), dir.Path("p.jpg"), ShippedSetup(kSourceCsfd), hooks);
  button.join();
  EXPECT_FALSE(got.Info.Parsed);
  EXPECT_EQ(errors, std::vector<std::string>{"Strankusenepod"});
  EXPECT_TRUE(ScratchIsEmpty());
}

TEST_F(FetchFilmPageTest, AParserStopIsShownOnceAndTheRestStillRuns) {
  server.On("/title/tt1/", TestHttpServer::Answer("<title>Name (1999)</title>\n<h5>User Rating:</h5>", "text/html"));
  const TFilmPageDownload got =
      FetchFilmPage(server.Url("/title/tt1/"), dir.Path("p.jpg"), ShippedSetup(kSourceImdb), hooks);
  EXPECT_EQ(got.Info.Title, "Name");
  EXPECT_EQ(errors, std::vector<std::string>{"ChybaparseruIM"});
}

}  // namespace
