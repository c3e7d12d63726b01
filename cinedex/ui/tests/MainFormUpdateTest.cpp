// The update from the real main window: the server comes from the
// catalogue's Options, the progress bar shows in the bottom bar and goes again.

#include "MediaOperationsFixture.h"
#include "TestHttpServer.h"
#include "uMainForm.h"

#include <QAction>
#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

using namespace cinedex;

namespace {

TEST(MainFormUpdate, UpdateServerComesFromOptionsAndTheBarHidesAtTheEnd) {
  MediaTestApp();
  TestHttpServer server;
  const std::string archive(200000, 'z');
  const std::string info = "version=4.0.0.0\r\nsize=" + std::to_string(archive.size()) + "\r\nsha256=" +
                           QCryptographicHash::hash(QByteArray::fromStdString(archive), QCryptographicHash::Sha256)
                               .toHex()
                               .toStdString() +
                           "\r\n";
  server.On("/downloads/Cinedex.inf", [&](TestHttpServer&, int s, const std::string&) {
    TestHttpServer::SendAll(s, TestHttpServer::Response(info));
  });
  server.On("/downloads/Cinedex.zip", [&](TestHttpServer&, int s, const std::string&) {
    TestHttpServer::SendAll(s, TestHttpServer::Response(archive));
  });

  QTemporaryDir dir;
  const std::string root = dir.path().toStdString() + "/";
  SetRootDir(root);
  std::ofstream(root + "Cinedex.xml", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>\r\n"
         "  <main DBversion=\"3\"/>\r\n  <Medias/>\r\n  <Options updateserver=\""
      << server.Url("") << "/\"/>\r\n</root>\r\n";
  MainFormOptions options;
  options.version = QStringLiteral("4.0.0");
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
  dialogs.answer(DlgNo);   // do not run it now
  dialogs.answer(DlgOk);
  form.findChild<QAction*>(QStringLiteral("A1"))->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.messages().size() == 3; }, 20000));
  EXPECT_EQ(dialogs.messages()[2].text,
            QStringLiteral("Aktualizace je uložena v ") + dir.path() + QStringLiteral("/Downloads/Cinedex.zip"));
  EXPECT_EQ(label->text(), QStringLiteral("Stav aktualizace"));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(dialogs.unexpected(), 0);
}

}  // namespace
