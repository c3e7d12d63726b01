/*
 * Checks FetchFilmPage against a local test server with canned pages and covers. It covers the
 * parsed fields, progress steps and error keys, and that covers are stored as JPEG only when they
 * decode. Oversized covers must stop early, and a failed fetch must leave the caller's old cover.
 * The fixture points TMPDIR at a folder of its own so each case can check that the scratch files
 * are gone afterwards. It also checks which leftover folders RemoveStaleScratchFolders deletes.
 */
#include <gtest/gtest.h>

#include <QBuffer>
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
#include "ScratchFolder.h"

#include <unistd.h>

namespace {

// A GIF written byte by byte: one red pixel.
const std::string kRedGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\xFF\xFF\xFF"
    "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
    35);

// The JPEG is encoded by Qt at run time, so the test carries no image bytes; the file's contents
// are served as a cover.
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
      // Steps are kept as "position/maximum", which the tests compare as whole lists.
      steps.push_back(std::to_string(position) + "/" + std::to_string(maximum));
    };
    // Only message keys are recorded, so the tests compare keys and never the Czech texts.
    hooks.ShowError = [this](const TWebMessage& message) { errors.push_back(message.Key); };
  }
  void TearDown() override {
    // The earlier TMPDIR is put back, or unset when there was none, so later tests see the
    // temporary folder they started with.
    if (oldTmp.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", oldTmp.c_str(), 1);
  }
  bool ScratchIsEmpty() const { return std::filesystem::is_empty(dir.Path("tmp")); }
  // Fixture pages have their image hosts replaced with this address so cover requests reach the
  // test server.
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
    // The picture is removed before each layout, so PictureDownloaded and the decoded cover come
    // from this round alone.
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
    // Three steps per fetch, from 0 to a maximum of 2, are expected for both layouts.
    EXPECT_EQ(steps, (std::vector<std::string>{"0/2", "1/2", "2/2"})) << fixture;
    EXPECT_TRUE(ScratchIsEmpty()) << fixture;
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(FileExists("Temp.tmp"));  // nothing in the current folder
}

TEST_F(FetchFilmPageTest, AGifCoverIsStoredAsJpegUnderTheGivenName) {
  std::string page = ReplaceAll(Fixture("fdb-film-classic.html"), "img.fdb.cz", Host());
  // The upper-case ".GIF" name stays in the cover address, while the picture is still written
  // under the ".jpg" name the caller gives.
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
  // The one red pixel of kRedGif must survive the conversion.
  EXPECT_GT(QColor(cover.pixel(0, 0)).red(), 200);
  EXPECT_TRUE(ScratchIsEmpty());
}

TEST_F(FetchFilmPageTest, ACoverThatIsNoPictureLeavesTheOldOne) {
  std::string page = ReplaceAll(Fixture("imdb-film-classic.html"), "ia.media-imdb.com", Host());
  server.On("/title/tt0087332/", TestHttpServer::Answer(page, "text/html"));
  // The server answers the cover address with an HTML page, which must not replace the existing
  // picture.
  server.On("/images/M/MV5BGhostbusters._V1._SX94_SY140_.jpg", TestHttpServer::Answer("<html>Not found</html>", "text/html"));
  TFilmPageSetup setup = ShippedSetup(kSourceImdb);
  setup.Sites.ImdbPictureHosts[0] = Host();
  const std::string picture = dir.Path("guid.jpg");
  // The caller's earlier cover must come through unchanged when the download is refused.
  WriteFile(picture, "the film's own cover");

  const TFilmPageDownload got = FetchFilmPage(server.Url("/title/tt0087332/"), picture, setup, hooks);
  EXPECT_TRUE(got.Info.Parsed);
  EXPECT_EQ(got.Info.Director, "Ivan Reitman");
  EXPECT_FALSE(got.PictureDownloaded);
  EXPECT_EQ(ReadFile(picture), "the film's own cover");
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(ScratchIsEmpty());
}

TEST_F(FetchFilmPageTest, ACoverPastEightMegabytesIsRefusedAsItArrives) {
  std::string page = ReplaceAll(Fixture("imdb-film-classic.html"), "ia.media-imdb.com", Host());
  server.On("/title/tt0087332/", TestHttpServer::Answer(page, "text/html"));
  TFilmPageSetup setup = ShippedSetup(kSourceImdb);
  setup.Sites.ImdbPictureHosts[0] = Host();
  const std::string picture = dir.Path("guid.jpg");
  WriteFile(picture, "the film's own cover");
  // The server's threads may outlive a case by a moment.
  static std::atomic<std::int64_t> sent{0};
  for (const bool announced : {true, false}) {
    SCOPED_TRACE(announced ? "a length of 100 MB announced" : "a body without end");
    sent = 0;
    server.On("/images/M/MV5BGhostbusters._V1._SX94_SY140_.jpg",
              [announced](TestHttpServer& s, int socket, const std::string&) {
                // 100 MB is offered, both with a Content-Length that announces it and with an
                // open-ended body, to test both ways the size can be learned.
                constexpr std::int64_t kFlood = 100 << 20;
                const std::string length = announced ? "Content-Length: " + std::to_string(kFlood) + "\r\n" : "";
                if (!TestHttpServer::SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n" + length +
                                                         "Connection: close\r\n\r\n\xFF\xD8\xFF\xE0"))
                  return;
                const std::string block(64 * 1024, '\0');
                while (sent < kFlood && !s.Stopping() && TestHttpServer::SendAll(socket, block)) sent += block.size();
              });
    const TFilmPageDownload got = FetchFilmPage(server.Url("/title/tt0087332/"), picture, setup, hooks);
    EXPECT_TRUE(got.Info.Parsed);
    EXPECT_FALSE(got.PictureDownloaded);
    // The bound is well above eight megabytes and far below the 100 MB offered, so it passes only
    // when the fetch stops reading early.
    EXPECT_LT(sent.load(), 24 << 20) << "the cover kept coming";
    EXPECT_EQ(ReadFile(picture), "the film's own cover");
    EXPECT_TRUE(ScratchIsEmpty());
  }
}

TEST_F(FetchFilmPageTest, ScratchFoldersOfEndedRunsGoAtTheNextStart) {
  const auto folder = [this](const std::string& name) {
    const std::string path = dir.Path("tmp/" + name);
    std::filesystem::create_directories(path + "/inner");
    // Each folder gets a nested file, so the check covers removing whole trees and not only empty
    // folders.
    WriteFile(path + "/inner/Temp.tmp", "x");
    return path;
  };
  const std::string ended = folder("Cinedex-999999999-a1b2c3");  // no such process
  const std::string running = folder("Cinedex-" + std::to_string(::getpid()) + "-d4e5f6");
  const std::string oldNameFresh = folder("Cinedex-g7h8i9");
  const std::string oldNameStale = folder("Cinedex-j1k2l3");
  // The time is set after the folder's contents are written, since creating "inner" would
  // otherwise update the folder's write time again.
  std::filesystem::last_write_time(oldNameStale,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  const std::string another = folder("Cinedexer-999999999-m4n5o6");
  // The five names cover each case: a dead id, this process's id, an id-less name that is fresh,
  // one 48 hours old, and a name that only resembles the prefix.
  RemoveStaleScratchFolders();
  EXPECT_FALSE(std::filesystem::exists(ended));
  EXPECT_FALSE(std::filesystem::exists(oldNameStale));
  EXPECT_TRUE(std::filesystem::exists(running + "/inner/Temp.tmp"));
  EXPECT_TRUE(std::filesystem::exists(oldNameFresh));
  EXPECT_TRUE(std::filesystem::exists(another));
}

// A BMP header that promises 30,000 x 30,000 pixels and brings none: Qt
// opens it, but no decoder makes a picture of it.
std::string HugeBmp() {
  std::string bmp = "BM";
  const auto put32 = [&bmp](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const auto put16 = [&bmp](std::uint16_t v) {
    bmp += static_cast<char>(v & 0xFF);
    bmp += static_cast<char>(v >> 8);
  };
  put32(54 + 64);  // file size
  put32(0);
  put32(54);       // pixel data offset
  put32(40);       // header size
  put32(30000);
  put32(30000);
  put16(1);
  put16(24);
  put32(0);
  put32(0);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  // The declared file size of 54 + 64 matches the 54 header bytes plus this filler, far short of
  // what 30,000 x 30,000 pixels at 24 bits would need.
  return bmp + std::string(64, '\x7F');
}

std::string Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The image is encoded into memory through QBuffer, so no file is written.
  image.save(&buffer, format);
  return bytes.toStdString();
}

TEST_F(FetchFilmPageTest, ACoverIsKeptOnlyWhenItDecodesAndAlwaysAsAJpeg) {
  std::string page = ReplaceAll(Fixture("imdb-film-classic.html"), "ia.media-imdb.com", Host());
  server.On("/title/tt0087332/", TestHttpServer::Answer(page, "text/html"));
  TFilmPageSetup setup = ShippedSetup(kSourceImdb);
  setup.Sites.ImdbPictureHosts[0] = Host();
  QImage transparent(6, 6, QImage::Format_ARGB32);
  transparent.fill(Qt::transparent);
  QImage green(6, 6, QImage::Format_RGB32);
  green.fill(Qt::green);
  struct Case {
    const char* name;
    std::string served;
    bool kept;
    QColor colour;  // of a kept cover
  };
  // An SVG and an undecodable BMP must be refused. A transparent PNG is kept and must come out
  // close to white, and a BMP must come out green.
  const std::vector<Case> cases{
      {"an SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" height=\"10\"/></svg>",
       false, {}},
      {"a picture too large to decode", HugeBmp(), false, {}},
      {"a transparent PNG", Encoded(transparent, "PNG"), true, Qt::white},
      {"a BMP", Encoded(green, "BMP"), true, Qt::green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.On("/images/M/MV5BGhostbusters._V1._SX94_SY140_.jpg", TestHttpServer::Answer(c.served, "image/jpeg"));
    const std::string picture = dir.Path("guid.jpg");
    WriteFile(picture, "the film's own cover");
    const TFilmPageDownload got = FetchFilmPage(server.Url("/title/tt0087332/"), picture, setup, hooks);
    EXPECT_EQ(got.PictureDownloaded, c.kept);
    const std::string bytes = ReadFile(picture);
    if (!c.kept) {
      EXPECT_EQ(bytes, "the film's own cover");
      continue;
    }
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");  // a JPEG now
    const QImage cover = QImage::fromData(QByteArray::fromStdString(bytes), "JPG");
    ASSERT_FALSE(cover.isNull());
    const QColor pixel = cover.pixelColor(3, 3);
    // JPEG is lossy, so the pixel only needs to lie within a summed channel difference of 60 of
    // the expected colour.
    EXPECT_LT(std::abs(pixel.red() - c.colour.red()) + std::abs(pixel.green() - c.colour.green()) +
                  std::abs(pixel.blue() - c.colour.blue()),
              60);
    EXPECT_TRUE(ScratchIsEmpty());
  }
}

TEST_F(FetchFilmPageTest, APageThatCannotBeFetchedSaysSoAndFetchesNoCover) {
  hooks.Limits = {5, 1, 1};
  const std::string closed = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/film/1-x/";
  // A missing path, "/huge", "/silent" and a port with nothing listening must all give an empty
  // info, no picture file and exactly one "Strankusenepod" key.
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
    // After 200 ms the flag is set from another thread while FetchFilmPage is still waiting on
    // "/silent".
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
  // The page has a title and a rating heading with nothing after it. The parser stop must be
  // reported once with "ChybaparseruIM", and the title must still be read without its "(1999)".
  server.On("/title/tt1/", TestHttpServer::Answer("<title>Name (1999)</title>\n<h5>User Rating:</h5>", "text/html"));
  const TFilmPageDownload got =
      FetchFilmPage(server.Url("/title/tt1/"), dir.Path("p.jpg"), ShippedSetup(kSourceImdb), hooks);
  EXPECT_EQ(got.Info.Title, "Name");
  EXPECT_EQ(errors, std::vector<std::string>{"ChybaparseruIM"});
}

}  // namespace
