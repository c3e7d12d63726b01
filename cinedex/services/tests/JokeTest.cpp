/*
 * Tests the joke service: the byte conversion, cutting the first joke out of a page, and
 * TTHDJocker. TTHDJocker fetches the page from a local test server on its own thread and puts the
 * joke into a label's tooltip. The tooltip keeps its old text when no joke is found, when the page
 * is too large, or when the fetch is stopped.
 */
#include "JokeFetch.h"
#include "JokePage.h"
#include "ServicesTestApp.h"
#include "TestHttpServer.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// This line opens a joke and kClear closes it.
const std::string kMarkerLine = "<div class=\"vtip\"><div class=\"vtip-id\">#12</div><p>";
const std::string kClear = "<div class=\"clear\"></div>";

TEST(JokePage, BytesGoThroughTheTable) {
  const std::string in{"A\x84\x8A\x96\xA9\xB9\xBE\xC8\xFE", 9};
  // Each input byte maps to exactly one output byte, so the length stays at 9.
  EXPECT_EQ(ConvertJokeBytes(in), std::string("A\x22\xA9\x2D\x63\x9A\x9E\xC8\xFE", 9));
}

TEST(JokePage, FirstWholeJokeIsCutOut) {
  struct Case {
    const char* name;
    std::string page;
    std::string joke;
  };
  // Lines are trimmed, <br> and <br/> are dropped, and lines are joined with CR LF. Blank lines
  // vanish. A missing marker or a missing end gives an empty joke, and with a second marker inside
  // only "A" is kept.
  const std::vector<Case> cases{
      {"one line", "<html>\r\n" + kMarkerLine + "Pepíček se ptá.<br>\r\n" + kClear + "\r\n", "Pepíček se ptá."},
      {"several lines, trimmed", kMarkerLine + "  Přijde muž  \n   do hospody <br/>\n  a řekne:<br>\n" + kClear + "\n",
       "Přijde muž\r\ndo hospody\r\na řekne:"},
      {"no marker", "<html><body><p>Vtip dne</p>" + kClear + "</body></html>", ""},
      {"marker without its end", kMarkerLine + "jen začátek\r\n<p>a dál</p>\r\n", ""},
      {"blank lines leave no gap", kMarkerLine + "\n  \nPrvní<br>\n\n<br>\nDruhý\n" + kClear + "\n", "První\r\nDruhý"},
      {"a second marker inside the first joke is text", kMarkerLine + "A\n" + kMarkerLine + "B\n" + kClear + "\n",
       "A"},
  };
  for (const Case& c : cases) EXPECT_EQ(JokeFromPage(c.page), c.joke) << c.name;
}

TEST(JokeFetch, JokeBecomesTheHintAndAPageWithoutOneKeepsIt) {
  EnsureServicesApp();
  TestHttpServer server;
  const std::string host = server.Url("");
  struct Case {
    const char* name;
    std::string body;
    QString hint;
  };
  const std::vector<Case> cases{
      {"joke", kMarkerLine + "Sed\xED dva \xE8" "erti na plot\xEC.\n" + kClear + "\n",
       QStringLiteral("Sedí dva čerti na plotě.")},
      {"no marker", "<html>Stránka se změnila</html>", QStringLiteral("Podpořte nás")},
      {"a joke followed by more than 64 KB", kMarkerLine + "Vtip.\n" + kClear + "\n" + std::string(70 * 1024, ' '),
       QStringLiteral("Podpořte nás")},
      // Read line after line from every marker again, this kept the thread busy for minutes.
      {"3 MB of jokes that never end", [] {
         std::string page;
         while (page.size() < (3 << 20)) page += kMarkerLine + "x\n";
         return page;
       }(),
       QStringLiteral("Podpořte nás")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.On("/nahodny-vtip/", TestHttpServer::Answer(c.body));
    QLabel picture;
    picture.setToolTip(QStringLiteral("Podpořte nás"));
    auto* jocker = new TTHDJocker(&picture, QString::fromStdString(host));
    bool finished = false;
    QObject::connect(jocker, &QThread::finished, [&] { finished = true; });
    jocker->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
    QTest::qWait(50);  // the hint arrives queued
    EXPECT_EQ(picture.toolTip(), c.hint);
    // Each case also checks that the request reached the server.
    EXPECT_FALSE(server.LastRequest("/nahodny-vtip/").empty());
  }
}

TEST(JokeFetch, AStopEndsAFetchWaitingOnASilentSiteAndKeepsTheHint) {
  EnsureServicesApp();
  TestHttpServer server;
  // This handler never answers and holds the connection until the client hangs up.
  server.On("/nahodny-vtip/", [](TestHttpServer& s, int socket, const std::string&) { s.WaitForHangUp(socket); });
  QLabel picture;
  picture.setToolTip(QStringLiteral("Podpořte nás"));
  auto* jocker = new TTHDJocker(&picture, QString::fromStdString(server.Url("")));
  jocker->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !server.LastRequest("/nahodny-vtip/").empty(); }, 10000));
  // RequestStop comes while the request is waiting, and the thread must end within 5 seconds.
  jocker->RequestStop();
  // Far below the fetch's own 15-second limits.
  EXPECT_TRUE(jocker->wait(5000));
  QTest::qWait(50);
  // A stopped fetch leaves the tooltip as it was.
  EXPECT_EQ(picture.toolTip(), QStringLiteral("Podpořte nás"));
}

}  // namespace
