// --fetch-info as a script runs it: the program itself against the local
// test server, in a data folder with the shipped word lists.

#include "CommandLine.h"
#include "TestHttpServer.h"
#include "../../../shared/common/tests/SanitizerReport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An unreadable fixture gives an empty body, so the server then serves an empty page.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The body is captured by value, so the handler keeps its own copy after the caller's array is
// gone. Content-Length is the body's byte count, and "Connection: close" ends each exchange after
// one response.
TestHttpServer::Handler Page(QByteArray body) {
  return [body](TestHttpServer&, int socket, const std::string&) {
    TestHttpServer::SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                        "\r\nConnection: close\r\n\r\n" + body.toStdString());
  };
}

class FetchInfo : public ::testing::Test {
 protected:
  // The data folder gets only the two shipped word lists, and the checks at the end of the first
  // test count on exactly that. The poster path is registered only so a test can confirm
  // afterwards that nothing asked for it.
  void SetUp() override {
    data = dir.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    for (const char* name : {"Cinedex.dic", "Cinedex.pron"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(SUITE_SOURCE_DIR "/data/words/") + QLatin1String(name),
                              data + QLatin1Char('/') + QLatin1String(name)));
    const QString fixtures = QStringLiteral(SUITE_SOURCE_DIR "/cinedex/web/tests/data/");
    server.On("/film/10135-krotitele-duchu/", Page(ReadAll(fixtures + QStringLiteral("csfd-film-classic.html"))));
    server.On("/title/tt0087332/", Page(ReadAll(fixtures + QStringLiteral("imdb-film-today.html"))));
    server.On("/posters/10/10135.jpg", Page("a picture that must not be fetched"));
    server.On("/empty", Page("<html><body>nothing here</body></html>"));
  }
  struct Run {
    // -1 stands for a run that did not end with a normal exit.
    int exitCode = -1;
    QString out, err;
  };
  // Every run gets --data-dir pointing at the test's folder ahead of its own arguments, and runs
  // with the temporary directory as its working directory. Anything written relative to that
  // directory lands where the tests can find it.
  Run Cinedex(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Display and home variables are removed so that nothing from the environment running the
    // tests reaches the program.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "CINEDEX_HOME"}) env.remove(name);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(CINEDEX_PROGRAM), QStringList{QStringLiteral("--data-dir"), data} + args);
    // The wait is 120000 ms, two minutes.
    process.waitForFinished(120000);
    Run run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    // Any run whose standard error holds a sanitizer report fails the test.
    ExpectNoSanitizerReport(run.err);
    return run;
  }
  QString Url(const char* path) const { return QString::fromStdString(server.Url(path)); }
  // ASSERT_TRUE in a void helper only leaves the helper; the test goes on without a catalogue
  // file.
  void WriteCatalogue(const QByteArray& bytes) {
    QFile file(data + QStringLiteral("/Cinedex.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  TestHttpServer server;
  QTemporaryDir dir;
  QString data;
};

TEST_F(FetchInfo, PrintsTheFilmAsNameValueLinesInUtf8) {
  const Run csfd = Cinedex({"--fetch-info", Url("/film/10135-krotitele-duchu/"), "--source", "csfd"});
  EXPECT_EQ(csfd.exitCode, 0) << csfd.err.toStdString();
  EXPECT_EQ(csfd.out,
            QStringLiteral("Parsed=1\nTitle=Krotitelé duchů\nAltTitle=Ghostbusters\nDirector=Ivan Reitman\n"
                           "Actors=Bill Murray,Dan Aykroyd,Sigourney Weaver\nRating=85\nGenre=Komedie,Fantasy,Horor\n"
                           "Year=1984\nLength=1:45:00\nPictureUrl=\n"));
  // An empty last request means the server never saw the poster path.
  EXPECT_TRUE(server.LastRequest("/posters/10/10135.jpg").empty());  // no picture is fetched

  // Today's IMDB page; its genres through the dictionary of the data folder.
  const Run imdb = Cinedex({"--source=imdb", "--fetch-info", Url("/title/tt0087332/")});
  EXPECT_EQ(imdb.exitCode, 0) << imdb.err.toStdString();
  EXPECT_TRUE(imdb.out.contains(QStringLiteral("\nGenre=Komedie,Fantasy\n"))) << imdb.out.toStdString();
  EXPECT_TRUE(imdb.out.contains(QStringLiteral("\nAltTitle=Krotitelé duchů\n"))) << imdb.out.toStdString();
  // Nothing was written: the data folder holds the word lists only.
  EXPECT_EQ(QDir(data).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 2);
  // The working directory holds only the data folder, so nothing was written beside it either.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"data"});
}

TEST_F(FetchInfo, TheSourceIsGuessedFromTheHostsOfTheCatalogue) {
  WriteCatalogue(
      "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n<root><main DBversion=\"3\"/>"
      "<Options><Sites csfd=\"127.0.0.1:" +
      QByteArray::number(server.Port()) + "\"/></Options></root>\r\n");
  const Run guessed = Cinedex({"--fetch-info", Url("/film/10135-krotitele-duchu/")});
  EXPECT_EQ(guessed.exitCode, 0) << guessed.err.toStdString();
  EXPECT_TRUE(guessed.out.startsWith(QStringLiteral("Parsed=1\nTitle=Krotitelé duchů\n"))) << guessed.out.toStdString();
}

// The record of today's pages in the shapes the sites nest it in.
QByteArray RecordPage(const QByteArray& record) {
  return "<html><head><meta charset=\"utf-8\"><title>x</title><script type=\"application/ld+json\">" + record +
         "</script></head><body></body></html>";
}

TEST_F(FetchInfo, EveryShapeOfTheRecordIsReadAndAPageWithoutAFilmFails) {
  // One record covers several readings. The HTML entities in the name are decoded, the Cyrillic
  // director comes out transliterated, the rating "7,5" with a decimal comma becomes 75,
  // dateCreated gives Year 2001, and PT1H56M becomes 1:56:00.
  const QByteArray movie =
      R"({"@type":"Movie","name":"Ocean&apos;s &quot;Eleven&quot; &amp; Co","director":[{"@type":"Person",)"
      R"("name":"Андрей Тарковский"},{"@type":"Person","name":"Jiří Menzel"}],"aggregateRating":{"ratingValue":"7,5"},)"
      R"("dateCreated":"2001-12-07","duration":"PT1H56M"})";
  // The same film is placed at the top level, as a WebPage's mainEntity, and inside an @graph
  // within a list. In the last shape, chopped(1) drops the closing brace so that a genre array
  // with a trailing comma and a trailing comma before the brace can be appended.
  const struct {
    const char* path;
    QByteArray page;
  } shapes[] = {
      {"/top", RecordPage(movie)},
      {"/main-entity", RecordPage(R"({"@context":"https://schema.org","@type":"WebPage","mainEntity":)" + movie + "}")},
      {"/graph-in-list", RecordPage(R"([{"@context":"https://schema.org","@graph":[{"@type":"WebSite"},)" + movie + "]}]")},
      {"/trailing-comma", RecordPage(movie.chopped(1) + R"(,"genre":["Drama","Krimi",],})")},
  };
  // All paths are registered before the first run.
  for (const auto& shape : shapes) server.On(shape.path, Page(shape.page));
  for (const auto& shape : shapes) {
    const Run run = Cinedex({"--fetch-info", Url(shape.path), "--source", "imdb"});
    EXPECT_EQ(run.exitCode, 0) << shape.path << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral(
        "Parsed=1\nTitle=Ocean's \"Eleven\" & Co\nAltTitle=\nDirector=Andrej Tarkovskij & Jiří Menzel\nActors=\n"
        "Rating=75\n")))
        << shape.path << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\nYear=2001\nLength=1:56:00\n"))) << shape.path;
  }

  // A page of no film: the classic reading's title alone is no film, and its "year" is none.
  server.On("/not-found", Page("<html><head><title>IMDb: Page not found</title></head><body>404</body></html>"));
  const Run none = Cinedex({"--fetch-info", Url("/not-found"), "--source", "imdb"});
  // The program still prints its lines for a page without a film, with Year empty, but it exits
  // with 1.
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_TRUE(none.out.contains(QStringLiteral("\nYear=\n"))) << none.out.toStdString();
  EXPECT_TRUE(none.err.contains(QStringLiteral("Cinedex: Na stránce nebyl nalezen žádný film !"))) << none.err.toStdString();
}

TEST_F(FetchInfo, FailuresAndUsage) {
  const Run unread = Cinedex({"--fetch-info", Url("/empty"), "--source", "csfd"});
  EXPECT_EQ(unread.exitCode, 1);
  // The page loads but yields nothing: Parsed=0, the same lines, and exit code 1.
  EXPECT_TRUE(unread.out.startsWith(QStringLiteral("Parsed=0\nTitle=\n")));

  // No handler is registered for this path, so the download is reported as failed.
  const Run missing = Cinedex({"--fetch-info", Url("/nothing-here"), "--source", "fdb"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("Cinedex: Stránku se nepodařilo stáhnout !")))
      << missing.err.toStdString();

  const Run unknown = Cinedex({"--fetch-info", Url("/empty")});  // no site's address, no --source
  // With no known site address and no --source, the program stops with usage error code 2 and
  // names the option it needs.
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.err.contains(QStringLiteral("--source"))) << unknown.err.toStdString();

  const Run help = Cinedex({"--help"});
  EXPECT_TRUE(help.out.contains(QStringLiteral("--fetch-info URL [--source csfd|imdb|fdb]")));
}

TEST(FetchInfoParsing, WhatMakesAFetchAndWhatIsAUsageError) {
  struct Case {
    QStringList args;
    CliCommand command;
    int source;
    bool usageError;
  } cases[] = {
      {{"--fetch-info", "http://x/film/1"}, CliCommand::FetchInfo, -1, false},
      {{"--fetch-info", "http://x/", "--source", "imdb"}, CliCommand::FetchInfo, 1, false},
      {{"--source=fdb", "--fetch-info", "http://x/"}, CliCommand::FetchInfo, 2, false},
      {{"--fetch-info", "http://x/", "--source", "csfd"}, CliCommand::FetchInfo, 0, false},
      {{"--fetch-info", "http://x/", "--source", "kinobox"}, CliCommand::FetchInfo, -1, true},
      {{"--fetch-info"}, CliCommand::FetchInfo, -1, true},
      {{"--source", "imdb"}, CliCommand::None, 1, true},
      {{"--backup", "b.zip", "--source", "imdb"}, CliCommand::Backup, 1, true},
      {{"--fetch-info", "http://x/", "--order", "alpha"}, CliCommand::FetchInfo, -1, true},
  };
  for (const Case& c : cases) {
    const CliRequest request = ParseCommandLine(c.args);
    EXPECT_EQ(request.command, c.command) << c.args.join(' ').toStdString();
    EXPECT_EQ(request.source, c.source) << c.args.join(' ').toStdString();
    EXPECT_EQ(!request.usageError.isEmpty(), c.usageError) << c.args.join(' ').toStdString();
  }
  EXPECT_EQ(ParseCommandLine({"--fetch-info", "http://x/film/1"}).url, QStringLiteral("http://x/film/1"));
}

}  // namespace
