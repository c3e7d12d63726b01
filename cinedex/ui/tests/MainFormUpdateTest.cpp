// The update from the real main window: the server comes from the user's own
// settings, never from the catalogue; the progress bar shows in the bottom bar
// and goes again.

#include "MediaOperationsFixture.h"
#include "ServiceAddresses.h"
#include "TestHttpServer.h"
#include "uMainForm.h"

#include <QAction>
#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QTest>

using namespace cinedex;

namespace {

TEST(MainFormUpdate, TheServerComesFromTheUsersSettingsAndTheCataloguesIsDropped) {
  MediaTestApp();
  QTemporaryDir settingsDir;
  // Points user-scope native settings at the temporary directory, so that on platforms where
  // native settings are files the updateserver value written below does not land in the real user
  // settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
  TestHttpServer server;
  // Both servers answer every download path the same way, so the only sign of which one the update
  // used is which one received a request.
  TestHttpServer shared;  // what a shared catalogue names
  const std::string archive(200000, 'z');
  const std::string info = "version=4.0.0.0\r\nsize=" + std::to_string(archive.size()) + "\r\nsha256=" +
                           QCryptographicHash::hash(QByteArray::fromStdString(archive), QCryptographicHash::Sha256)
                               .toHex()
                               .toStdString() +
                           "\r\n";
  for (TestHttpServer* s : {&server, &shared}) {
    s->On("/downloads/Cinedex.inf", TestHttpServer::Answer(info));
    s->On("/downloads/Cinedex.zip", TestHttpServer::Answer(archive));
    // A 64-byte signature of 's' characters, which is expected to fail the signature check.
    s->On("/downloads/Cinedex.zip.sig", TestHttpServer::Answer(std::string(64, 's')));
  }
  // The user's setting names `server`. The catalogue written below names `shared`.
  QSettings(QStringLiteral("Korvex"), QStringLiteral("Cinedex"))
      .setValue(QStringLiteral("updateserver"), QString::fromStdString(server.Url("/")));

  QTemporaryDir dir;
  const std::string root = dir.path().toStdString() + "/";
  SetRootDir(root);
  // Besides the server options, the Options record carries an unrelated keep attribute. The check
  // after the save expects it to survive while the other three are dropped.
  std::ofstream(root + "Cinedex.xml", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>\r\n"
         "  <main DBversion=\"3\"/>\r\n  <Medias/>\r\n  <Options updateserver=\""
      << shared.Url("") << "\" jokehost=\"" << shared.Url("")
      << "\" donationpage=\"file:///etc/passwd\" keep=\"1\"/>\r\n</root>\r\n";
  MainFormOptions options;
  options.version = QStringLiteral("4.0.0");
  // The callback ignores its exit code, so the test process keeps running.
  options.endProcess = [](int) {};
  TfMainForm form(std::move(options));
  form.InitializeCatalogue();
  form.show();
  auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
  auto* label = form.findChild<QLabel*>(QStringLiteral("lblDwnldState"));
  ASSERT_TRUE(bar && label);
  EXPECT_FALSE(bar->isVisible());

  ScriptedDialogs dialogs;
  dialogs.answer(DlgYes);  // no newer version: download anyway
  form.findChild<QAction*>(QStringLiteral("A1"))->trigger();
  // The update runs asynchronously. Wait up to 20 s for its two messages: first the one naming the
  // server, then the signature rejection.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.messages().size() == 2; }, 20000));
  EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("Server: 127.0.0.1:%1").arg(server.Port())));
  // Signed by no one the program knows: deleted, never run.
  EXPECT_TRUE(dialogs.messages()[1].text.startsWith(QStringLiteral("Archiv aktualizace nemá platný podpis")));
  // The server named in the catalogue never received a request for the info file.
  EXPECT_TRUE(shared.LastRequest("/downloads/Cinedex.inf").empty());
  // Once the update ends, the label text is back to its idle text and both the bar and the label
  // are hidden again.
  EXPECT_EQ(label->text(), QStringLiteral("Stav aktualizace"));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(dialogs.unexpected(), 0);

  ASSERT_TRUE(form.SaveDatabase());
  std::ifstream saved(root + "Cinedex.xml", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("updateserver"), std::string::npos);
  EXPECT_EQ(bytes.find("jokehost"), std::string::npos);
  EXPECT_EQ(bytes.find("donationpage"), std::string::npos);
  EXPECT_NE(bytes.find("keep=\"1\""), std::string::npos);
  // Removes the setting so later tests do not inherit the server address.
  QSettings(QStringLiteral("Korvex"), QStringLiteral("Cinedex")).remove(QStringLiteral("updateserver"));
}

}  // namespace
