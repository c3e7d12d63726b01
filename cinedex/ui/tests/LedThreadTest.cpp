// The availability lamps: their colour after one probe cycle, their hints,
// and a quick stop.

#include "LedThread.h"
#include "MediaOperationsFixture.h"
#include "SilentPort.h"
#include "SiteLamps.h"
#include "TestHttpServer.h"
#include "RootDir.h"
#include "XmlDsq4.h"
#include "uMainForm.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

using namespace cinedex;

namespace {

// The colour a lamp shows is read from its palette's Window role.
QColor LampColour(const QFrame& lamp) { return lamp.palette().color(QPalette::Window); }

// Green for an answer, red for silence, each within one cycle of 300 ms.
void ExpectLamps(TLedThread& nearThread, const char* nearHost, const QFrame& near, TLedThread& farThread,
                 const char* farHost, const QFrame& far) {
  // A 300 ms cycle inside a 10 s limit leaves room for many probe rounds before the check gives
  // up.
  nearThread.Start(nearHost, 300);
  farThread.Start(farHost, 300);
  // QTRY_COMPARE keeps processing events while it polls, so the colour changes made through the
  // probe threads can reach the lamps.
  QTRY_COMPARE_WITH_TIMEOUT(LampColour(near), QColor(Qt::green), 10000);
  QTRY_COMPARE_WITH_TIMEOUT(LampColour(far), QColor(Qt::red), 10000);
}

TEST(LedThreadTest, EchoLightsLoopbackGreenAndAnUnroutableAddressRed) {
  MediaTestApp();
  QFrame near, far;
  ColourLamp(&near, false);
  ColourLamp(&far, true);
  TLedThread nearThread(&near), farThread(&far);
  // Without a permitted ICMP echo socket the thread uses another method, and the echo case cannot
  // be tested here.
  if (nearThread.Method() != ProbeMethod::IcmpEcho) GTEST_SKIP() << "no ICMP echo socket allowed here";
  // TEST-NET-3 is reserved for documentation: nothing there answers.
  ExpectLamps(nearThread, "127.0.0.1", near, farThread, "http://203.0.113.1/film/1", far);
}

TEST(LedThreadTest, TcpProbeLightsAnAnsweringPortGreenAndASilentOneRed) {
  MediaTestApp();
  TestHttpServer server;
  SilentPort silent;
  QFrame near, far;
  ColourLamp(&near, false);
  ColourLamp(&far, true);
  TLedThread nearThread(&near), farThread(&far);
  // Each thread probes a TCP port on its host instead of sending an echo. The near lamp targets
  // the HTTP test server's port and the far lamp targets SilentPort's.
  nearThread.UseTcpProbe(server.Port());
  farThread.UseTcpProbe(silent.Port());
  ExpectLamps(nearThread, "localhost", near, farThread, "127.0.0.1", far);
}

TEST(LedThreadTest, DestroyingStopsAProbeThatWaitsOnASilentHost) {
  MediaTestApp();
  SilentPort silent;
  QFrame lamp;
  // The thread is made with new so that it can be deleted in the middle of a probe.
  auto* thread = new TLedThread(&lamp);
  thread->UseTcpProbe(silent.Port());
  QSignalSpy answers(thread, &TLedThread::Answered);
  // The full 15 s time-out: the destructor must not sit it out.
  thread->Start("127.0.0.1");
  // The 100 ms wait lets the probe start waiting on the connection before the thread is destroyed.
  QTest::qWait(100);
  delete thread;
  // The destructor must return without the probe ever reporting an answer.
  EXPECT_EQ(answers.count(), 0);
}

TEST(LedThreadTest, HostNamesFromSiteSettings) {
  const std::pair<const char*, const char*> cases[] = {
      {"www.csfd.cz", "www.csfd.cz"},
      {"https://www.imdb.com/", "www.imdb.com"},
      {"http://127.0.0.1:8080/x", "127.0.0.1"},
      {"", ""},
  };
  // The scheme, port and path are dropped and only the host is kept; an empty setting gives an
  // empty host.
  for (auto [setting, host] : cases) EXPECT_EQ(LampHostName(setting), host) << setting;
}

TEST(LedThreadTest, IntervalSettingIsKeptWithinItsBounds) {
  const std::pair<const char*, int> cases[] = {
      {nullptr, 15000}, {"500", 500}, {"20", 100}, {"60000", 15000}, {"0", 15000}, {"abc", 15000}};
  for (auto [value, expected] : cases) {
    TDtStorage store;
    // With no value, the Sites element is left out entirely.
    const std::string sites = value ? std::string("<Sites lampinterval=\"") + value + "\"/>" : "";
    ASSERT_TRUE(store.ParseBuffer("<root><Options>" + sites + "</Options></root>"));
    EXPECT_EQ(LampInterval(store), expected) << (value ? value : "(none)");
  }
}

}  // namespace

namespace {

// The lamps of the real window: hints from the host settings, nothing sent
// while the window is told not to probe.
TEST(LedThreadTest, LampHintsNameTheDomainsOfTheHostSettings) {
  MediaTestApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = dir.path().toStdString() + "/";
  SetRootDir(root);
  std::ofstream(root + "Cinedex.xml", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"Windows-1250\"?><root><main DBversion=\"3\"/>"
         "<Options><Sites csfd=\"https://www.csfd.sk/\" imdb=\"m.imdb.com\"/></Options><Medias/></root>";
  MainFormOptions o;
  o.endProcess = [](int) {};
  TfMainForm form(std::move(o));
  form.InitializeCatalogue();
  form.FirstIdle();
  // The hint names port 443 only when the window probes by TCP connect.
  const bool tcp = AvailableProbeMethod() == ProbeMethod::TcpConnect;
  const std::pair<const char*, const char*> lamps[] = {
      {"pnlLedCSFD", "csfd.sk"}, {"pnlLedIMDB", "m.imdb.com"}, {"pnlLedFDB", "fdb.cz"}};
  for (auto [name, domain] : lamps) {
    auto* lamp = form.findChild<QFrame*>(QLatin1String(name));
    ASSERT_NE(lamp, nullptr) << name;
    EXPECT_TRUE(lamp->toolTip().startsWith(QStringLiteral("Identifikátor dostupnosti serveru ") +
                                           QLatin1String(domain)))
        << lamp->toolTip().toStdString();
    EXPECT_EQ(lamp->toolTip().contains(QStringLiteral("443")), tcp);
    // No probe has answered, so every lamp is red.
    EXPECT_EQ(LampColour(*lamp), QColor(Qt::red));
  }
}

}  // namespace
