// The title search as the user runs it: the status panel, the worker against
// the local test server (hosts set to it), the result dialog and the choice.

#include "DwnldResultLogic.h"
#include "FilmWebSearch.h"
#include "StopFlags.h"
#include "TestHttpServer.h"
#include "uDwnldResult.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace cinedex;

namespace {

// Returns the running QApplication if there is one, otherwise creates one. argc and argv are
// static because QApplication needs them to stay valid as long as it lives. The instance is never
// deleted, so every later test in the binary reuses it.
QApplication* SearchApp() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  static int argc = 1;
  static char name[] = "cinedex_ui_tests";
  static char* argv[] = {name, nullptr};
  return new QApplication(argc, argv);
}

// Reads a page from the web tests' data folder in the source tree. A file that is missing or can't
// be read gives an empty string, so a wrong name appears as a reply with an empty body rather than
// failing here.
std::string Fixture(const char* name) {
  QFile file(QStringLiteral(SUITE_SOURCE_DIR "/cinedex/web/tests/data/") + QLatin1String(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Builds a handler that answers every request with `head`, then Content-Length taken from the body
// and Connection: close, so the client reads exactly the body and stops. For example, "broken" is
// sent with a length of 6. `head` may carry more header lines joined by CRLF, as the redirect
// route does.
TestHttpServer::Handler Reply(std::string head, std::string body = {}) {
  return [head, body](TestHttpServer&, int socket, const std::string&) {
    TestHttpServer::SendAll(
        socket, head + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  };
}

// Waits with the event loop running until `done` holds or five seconds pass.
template <typename Done>
bool WaitFor(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < end) QTest::qWait(10);
  // Checks once more after the loop, so a condition met during the last wait still counts; false
  // means only that the deadline passed.
  return done();
}

// Each test gets a shown top-level window as the search's parent and a local server standing in
// for all three sites.
class FilmWebSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SearchApp();
    window = std::make_unique<QWidget>();
    window->resize(600, 400);
    window->show();
    // The hosts are built when the search asks for them, from the server's port at that moment, so
    // IMDB, CSFD and FDB all point at the same local server. The lambda captures `this`.
    search = new FilmWebSearch(window.get(), [this] {
      const std::string host = "http://127.0.0.1:" + std::to_string(server.Port());
      SiteHosts hosts;
      hosts.imdb = hosts.csfd = hosts.fdb = host;
      return hosts;
    });
    search->SetFetchLimits(5, 2);
    // Default routes: IMDB gives a search page, CSFD redirects straight to a film page, and FDB
    // gives a search page. A test replaces a route by calling On again with the same path.
    server.On("/find", Reply("HTTP/1.1 200 OK", Fixture("imdb-search-classic.html")));
    server.On("/search_pg.php", Reply("HTTP/1.1 302 Found\r\nLocation: /film/10135-krotitele-duchu/?from=search"));
    server.On("/vyhledavani.php", Reply("HTTP/1.1 200 OK", Fixture("fdb-search-classic.html")));
  }
  // SearchAborted is global and is set by the abort button; without this reset, one test's abort
  // would stop the next test's search.
  void TearDown() override { SearchAborted = false; }
  TfDwnldResult* Dialog() const { return search->DwnldResult(); }
  QTreeWidget* Tree() const { return Dialog()->findChild<QTreeWidget*>(QStringLiteral("tvDwnldResult")); }
  QLineEdit* Edit(const char* name) const { return Dialog()->findChild<QLineEdit*>(QLatin1String(name)); }
  // findItems without a recursive flag looks only at top-level items, so only a site branch can be
  // found here; the first match is used, or null.
  QTreeWidgetItem* Branch(const QString& caption) const {
    const auto found = Tree()->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
  }
  // Runs `look` once the modal dialog is up, then closes it if still open.
  void WhenShown(std::function<void()> look) {
    // The dialog is modal, so the check must run from inside its event loop; a 20 ms timer
    // parented to the dialog polls until the dialog is visible, and it dies with the dialog if it
    // never fires.
    auto* timer = new QTimer(Dialog());
    QObject::connect(timer, &QTimer::timeout, Dialog(), [this, timer, look] {
      // Ticks before the dialog shows do nothing. The first visible tick stops and deletes the
      // timer, so `look` runs once.
      if (!Dialog()->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      look();
      // Closes a dialog that `look` left open so the modal loop ends; after a choice the dialog is
      // already hidden.
      if (Dialog()->isVisible()) Dialog()->reject();
    });
    timer->start(20);
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(server.Port()); }

  // Declared before `window`, so the server is destroyed after the window and the search that is
  // its child.
  TestHttpServer server;
  std::unique_ptr<QWidget> window;
  FilmWebSearch* search = nullptr;  // a child of the window
};

TEST_F(FilmWebSearchTest, ResultsOfTheThreeSitesAndAChoice) {
  QSignalSpy chosen(search, &FilmWebSearch::ResultChosen);
  bool looked = false;
  WhenShown([&] {
    looked = true;
    EXPECT_EQ(Dialog()->windowTitle(), QStringLiteral("Výsledky hledání"));
    // One branch per site, all collapsed when shown.
    ASSERT_EQ(Tree()->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Tree()->topLevelItem(i)->isExpanded());
    // The IMDB results, listed once each although the page links one twice.
    ASSERT_EQ(Dialog()->Results(kSourceImdb).size(), 4u);
    // CSFD answered with the film page itself: one hit under the title searched for.
    ASSERT_EQ(Dialog()->Results(kSourceCsfd).size(), 1u);
    // The CSFD redirect's location loses its "?from=search" query and gains the test server's
    // host.
    EXPECT_EQ(Dialog()->Results(kSourceCsfd)[0],
              (TNodeRecord{"Krotitel\xE9 duch\xF9", "http://" + Host() + "/film/10135-krotitele-duchu/"}));
    EXPECT_EQ(Dialog()->Results(kSourceFdb).size(), 2u);

    // A branch is no choice: "Ok" does nothing.
    QTreeWidgetItem* imdb =
        Tree()->topLevelItem(0)->data(0, Qt::UserRole).toInt() == kSourceImdb ? Tree()->topLevelItem(0) : nullptr;
    for (int i = 0; i < 3 && !imdb; ++i)
      if (Tree()->topLevelItem(i)->data(0, Qt::UserRole).toInt() == kSourceImdb) imdb = Tree()->topLevelItem(i);
    ASSERT_NE(imdb, nullptr);
    Tree()->setCurrentItem(imdb);
    EXPECT_EQ(Edit("edURL")->text(), QString());
    Dialog()->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    EXPECT_EQ(chosen.count(), 0);

    // Sorted by text: "Ghostbusters (1984)" comes first; Enter chooses it.
    Tree()->expandItem(imdb);
    Tree()->setCurrentItem(imdb->child(0));
    EXPECT_EQ(Edit("edSelected")->text(), QStringLiteral("Ghostbusters (1984)"));
    EXPECT_EQ(Edit("edURL")->text(), QString::fromStdString("http://" + Host() + "/title/tt0087332/"));
    // Return on a result chooses it: ResultChosen fires and the dialog closes, which is what the
    // later checks rely on.
    QTest::keyClick(Tree(), Qt::Key_Return);
  });
  // The status panel exists right after the call, while the worker is still fetching, and the
  // dialog opens later.
  search->StartFilmSearch(QStringLiteral("Krotitelé duchů"), true, true, true);
  ASSERT_TRUE(search->StatusPanel());
  EXPECT_EQ(search->StatusPanel()->width(), 250);
  // Results come from the worker, so the event loop has to turn until `look` has run.
  ASSERT_TRUE(WaitFor([&] { return looked; }));
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen[0][0].toString(), QString::fromStdString("http://" + Host() + "/title/tt0087332/"));
  EXPECT_EQ(chosen[0][1].toInt(), kSourceImdb);
  EXPECT_FALSE(search->StatusPanel());
  EXPECT_TRUE(Dialog()->Results(kSourceImdb).empty());  // closing empties the lists
  // The title went out without diacritics and percent-encoded.
  EXPECT_NE(server.LastRequest("/find").find("q=Krotitele%20duchu "), std::string::npos) << server.LastRequest("/find");
}

TEST_F(FilmWebSearchTest, TheAbortButtonEndsTheWaitForASilentSiteAndNothingFollows) {
  // The IMDB route holds the connection open until the client hangs up, so the worker waits until
  // it is aborted.
  server.On("/find", [](TestHttpServer& s, int socket, const std::string&) { s.WaitForHangUp(socket); });
  search->StartFilmSearch(QStringLiteral("x"), true, true, true);
  // Waits until the IMDB request has reached the server, so the click lands while the worker is
  // waiting.
  ASSERT_TRUE(WaitFor([&] { return !server.LastRequest("/find").empty(); }));
  auto* abort = search->StatusPanel()->findChild<QToolButton*>(QStringLiteral("btnAbortSearch"));
  ASSERT_TRUE(abort);
  // The button sits 12 px in from the right edge of the 250 px panel and 2 px down, and is 10 by
  // 10.
  EXPECT_EQ(abort->geometry(), QRect(250 - 12, 2, 10, 10));
  QTest::mouseClick(abort, Qt::LeftButton);
  // One click sets both global flags.
  EXPECT_TRUE(SearchAborted);
  EXPECT_TRUE(DownloadCancelled);
  EXPECT_FALSE(search->StatusPanel()->isVisible());
  QTest::qWait(1500);  // long enough for the worker to go on, were it to
  // The CSFD route never received a request, so the worker did not move on to the next site after
  // the abort.
  EXPECT_TRUE(server.LastRequest("/search_pg.php").empty());
  EXPECT_FALSE(Dialog()->isVisible());
  // TearDown resets only SearchAborted, so this flag is cleared here.
  DownloadCancelled = false;
}

TEST_F(FilmWebSearchTest, SitesThatFailAddNothingAndTheDialogStillOpens) {
  // IMDB fails with status 500, and CSFD returns a page with no hits.
  server.On("/find", Reply("HTTP/1.1 500 Oops", "broken"));
  server.On("/search_pg.php", Reply("HTTP/1.1 200 OK", "<html>nic</html>"));
  bool looked = false;
  WhenShown([&] {
    looked = true;
    EXPECT_TRUE(Dialog()->Results(kSourceImdb).empty());
    EXPECT_TRUE(Dialog()->Results(kSourceCsfd).empty());
    EXPECT_TRUE(Dialog()->Results(kSourceFdb).empty());
    // All three branches are present, even for a site not searched.
    EXPECT_EQ(Tree()->topLevelItemCount(), 3);
  });
  // The false flag turns off the FDB search, as the last check confirms.
  search->StartFilmSearch(QStringLiteral("x"), true, false, true);
  ASSERT_TRUE(WaitFor([&] { return looked; }));
  EXPECT_TRUE(server.LastRequest("/vyhledavani.php").empty());  // FDB was not asked for
}

TEST(DwnldResultSearch, FindsByTextWithoutDiacriticsInAnyCase) {
  const std::vector<std::string> texts = {"www.imdb.com", "Ghostbusters (1984)", "www.csfd.cz",
                                          "Krotitel\xE9 duch\xF9 (1984)", "Krotitel\xE9 duch\xF9 II (1989)"};
  const struct {
    int selected;
    const char* search;
    TGenLocateOp op;
    int found;
  } cases[] = {
      {-1, "KROTITELE", gloFirst, 3}, {3, "krotitel\xE9", gloNext, 4}, {4, "krotitele", gloNext, -1},
      {4, "krotitele", gloPrev, 3},   {4, "duchu ii", gloCurrent, 4},  {1, "1984", gloPrev, -1},
      {-1, "zzz", gloFirst, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocateResultNode(texts, c.selected, c.search, c.op), c.found) << c.search << " from " << c.selected;
}

}  // namespace
