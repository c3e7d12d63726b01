#include "DialogService.h"
#include "OnlineUpdate.h"
#include "ServiceAddresses.h"
#include "ServicesTestApp.h"
#include "StopFlags.h"
#include "TestHttpServer.h"
#include "UpdateSignature.h"
#include "ZipMcpt.h"

#include "../../../shared/common/tests/TestFiles.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <optional>

namespace {

// A key pair of the test's own, standing for the maker's.
class TestSigner {
 public:
  TestSigner() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
  ~TestSigner() { EVP_PKEY_free(key_); }
  TestSigner(const TestSigner&) = delete;
  TestSigner& operator=(const TestSigner&) = delete;

  QByteArray PublicKey() const {
    QByteArray key(32, '\0');
    size_t length = 32;
    EVP_PKEY_get_raw_public_key(key_, reinterpret_cast<unsigned char*>(key.data()), &length);
    return key;
  }
  std::string Sign(const std::string& bytes) const {
    std::string signature(64, '\0');
    size_t length = signature.size();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EVP_MD_CTX_free(context);
    return signature;
  }
  void WritePrivateKey(const QString& file) const {
    std::FILE* out = std::fopen(QFile::encodeName(file).constData(), "wb");
    PEM_write_PrivateKey(out, key_, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
  }

 private:
  EVP_PKEY* key_;
};

std::string Sha256(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// The information file that vouches for archive.
std::string InfoFor(const std::string& version, const std::string& archive) {
  return "[Cinedex]\r\nVersion=" + version + "\r\nsize=" + std::to_string(archive.size()) +
         "\r\nsha256=" + Sha256(archive) + "\r\n";
}

struct RecordingHost : UpdateHost {
  QWidget* Window() override { return nullptr; }
  bool SaveBeforeEnd() override {
    saved = true;
    return saveSucceeds;
  }
  void ShowUpdateProgress(qint64 read, qint64 total) override {
    progressVisible = true;
    progressShown = true;
    lastRead = read;
    lastTotal = total;
  }
  void HideUpdateProgress() override { progressVisible = false; }
  void EndProcess() override { ended = true; }

  bool saveSucceeds = true;
  bool saved = false;
  bool ended = false;
  bool progressVisible = false;
  bool progressShown = false;
  qint64 lastRead = 0;
  qint64 lastTotal = 0;
};

class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureServicesApp();
    data = dir.path() + QLatin1Char('/');
    publicKey = signer.PublicKey();
  }

  // The archive with the update program: a script that leaves a marker beside itself.
  std::string GoodArchive() const {
    const QString script = dir.filePath(QStringLiteral("src/Cinedex"));
    QDir().mkpath(dir.filePath(QStringLiteral("src")));
    WriteAll(script, "#!/bin/sh\necho started > \"$(dirname \"$0\")/started.txt\"\n");
    WriteAll(dir.filePath(QStringLiteral("src/WhatsNew.txt")), "Novinky\r\n");
    const QString zipName = dir.filePath(QStringLiteral("src/Cinedex.zip"));
    TMiniZip zip;
    zip.SetZipFileName(zipName.toStdString());
    EXPECT_EQ(zip.AddFile(script.toStdString(), "Cinedex"), kZipOk);
    EXPECT_EQ(zip.AddFile(dir.filePath(QStringLiteral("src/WhatsNew.txt")).toStdString(), "WhatsNew.txt"), kZipOk);
    EXPECT_TRUE(zip.CloseZip());
    return ReadAll(zipName);
  }

  // Runs the menu item until the update has nothing more to do.
  void RunUpdate(const QString& localVersion = QStringLiteral("4.0.0.0")) {
    TOnlineUpdate update(host, [&] {
      UpdateSettings s;
      s.server = QString::fromStdString(site->Url(""));
      s.localVersion = localVersion;
      s.dataDir = data;
      s.limits = limits;
      s.publicKey = publicKey;
      return s;
    });
    QSignalSpy ended(&update, &TOnlineUpdate::Ended);
    update.A1Click();
    ASSERT_TRUE(ended.wait(20000)) << "the update never ended";
  }

  // The information file, the archive and its signature by the test's key.
  void Publish(const std::string& version, const std::string& archive) {
    server.On("/downloads/Cinedex.inf", TestHttpServer::Answer(InfoFor(version, archive)));
    server.On("/downloads/Cinedex.zip", TestHttpServer::Answer(archive));
    server.On("/downloads/Cinedex.zip.sig", TestHttpServer::Answer(signer.Sign(archive)));
  }
  QString ServerLine() const { return QStringLiteral("Server: 127.0.0.1:%1").arg(server.Port()); }
  QString Downloads(const QString& name = {}) const { return data + QStringLiteral("Downloads/") + name; }
  bool ArchiveRequested() { return !server.LastRequest("/downloads/Cinedex.zip").empty(); }
  QString OnlyMessage() const {
    EXPECT_EQ(dialogs.messages().size(), 1u);
    return dialogs.messages().empty() ? QString() : dialogs.messages().back().text;
  }

  QTemporaryDir dir;
  QString data;
  TestHttpServer server;
  TestHttpServer* site = &server;  // the one the update asks
  TestSigner signer;
  QByteArray publicKey;  // empty: the program's own
  ScriptedDialogs dialogs;
  RecordingHost host;
  TFetchLimits limits;
};

TEST_F(UpdateTest, VersionsAreComparedNumberByNumber) {
  struct Case {
    const char* local;
    const char* server;
    bool newer;
  };
  for (const Case& c : {Case{"1.0.2.6", "1.0.2.7", true}, Case{"1.2.10.0", "1.3.0.0", true},
                        Case{"1.3.0.0", "1.2.10.0", false}, Case{"4.0.0", "4.0.0.0", false},
                        Case{"4.0.0.0", "4.0.0.1", true}}) {
    SCOPED_TRACE(std::string(c.local) + " / " + c.server);
    server.On("/downloads/Cinedex.inf", TestHttpServer::Answer(InfoFor(c.server, "zip")));
    dialogs.clearLog();
    dialogs.answer(DlgNo);
    RunUpdate(QString::fromLatin1(c.local));
    const MessageRequest& question = dialogs.messages().at(0);
    EXPECT_EQ(question.kind, DlgKind::Question);
    if (c.newer) {
      EXPECT_EQ(question.caption, QStringLiteral("Dotaz"));
      EXPECT_EQ(question.text, QStringLiteral("Verze lokální: %1\nVerze na serveru: %2\n%3\n\n"
                                              "Přejete si stáhnout novou verzi programu Cinedex ?")
                                   .arg(VersionText(*ParseVersion(QString::fromLatin1(c.local))),
                                        QString::fromLatin1(c.server), ServerLine()));
    } else {
      EXPECT_EQ(question.caption, QStringLiteral("Informace"));
      EXPECT_EQ(question.text, QStringLiteral("Na Internetu se nenachází vyšší verze než je lokální.\n"
                                              "(Verze na serveru: %1)\n%2\n\nPřeje si program přesto stáhnout ?")
                                   .arg(QString::fromLatin1(c.server), ServerLine()));
    }
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_FALSE(ArchiveRequested()) << "No downloads nothing";
  }
}

TEST_F(UpdateTest, EqualVersionDownloadsOnYesAndKeepsTheArchiveWhenNotRun) {
  const std::string archive = GoodArchive();
  Publish("4.0.0.0", archive);
  // Leftovers of an earlier update go.
  QDir().mkpath(Downloads(QStringLiteral("old/deeper")));
  WriteAll(Downloads(QStringLiteral("old/deeper/x.txt")), "x");
  WriteAll(Downloads(QStringLiteral("stale.exe")), "x");
  dialogs.answer(DlgYes);  // download anyway
  dialogs.answer(DlgNo);   // not now
  dialogs.answer(DlgOk);
  RunUpdate();

  ASSERT_EQ(dialogs.messages().size(), 3u);
  EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("Aktualizace byla stažena.\n\nPřejete si ji spustit nyní ?\n"
                                                       "(Program musí být vypnut !)"));
  EXPECT_EQ(dialogs.messages()[1].caption, QString());
  EXPECT_EQ(dialogs.messages()[2].text, QStringLiteral("Aktualizace je uložena v ") + Downloads(QStringLiteral("Cinedex.zip")));
  EXPECT_EQ(QDir(Downloads()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Cinedex.zip")});
  EXPECT_EQ(ReadAll(Downloads(QStringLiteral("Cinedex.zip"))), archive);
  EXPECT_TRUE(host.progressShown);
  EXPECT_EQ(host.lastRead, static_cast<qint64>(archive.size()));
  EXPECT_FALSE(host.progressVisible);
  EXPECT_FALSE(host.saved);
  EXPECT_FALSE(host.ended);
}

TEST_F(UpdateTest, GoodArchiveIsUnpackedAndItsProgramStartedAfterTheSave) {
  // A search stopped with its "X" before the update does not stop the update.
  SearchAborted = true;
  DownloadCancelled = true;
  const std::string archive = GoodArchive();
  Publish("9.0.0.0", archive);
  dialogs.answer(DlgYes);
  dialogs.answer(DlgYes);
  RunUpdate();

  EXPECT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(ReadAll(Downloads(QStringLiteral("WhatsNew.txt"))), "Novinky\r\n");
  EXPECT_TRUE(host.saved);
  EXPECT_TRUE(host.ended);
  EXPECT_FALSE(host.progressVisible);
  QDeadlineTimer deadline(10000);
  while (!QFile::exists(Downloads(QStringLiteral("started.txt"))) && !deadline.hasExpired()) QTest::qWait(20);
  EXPECT_EQ(ReadAll(Downloads(QStringLiteral("started.txt"))), "started\n");
  SearchAborted = false;
}

TEST_F(UpdateTest, FailedSaveStartsNothing) {
  const std::string archive = GoodArchive();
  Publish("9.0.0.0", archive);
  host.saveSucceeds = false;
  dialogs.answer(DlgYes);
  dialogs.answer(DlgYes);
  RunUpdate();
  EXPECT_TRUE(host.saved);
  EXPECT_FALSE(host.ended);
  QTest::qWait(300);
  EXPECT_FALSE(QFile::exists(Downloads(QStringLiteral("started.txt"))));
}

// Information files that must not lead to any download.
TEST_F(UpdateTest, BadInformationFileDownloadsNothing) {
  struct Case {
    const char* name;
    std::string response;
    DlgKind kind;
    QString text;
  };
  const QString noConnection = QStringLiteral("Omlouvám se, ale nepodařilo se připojit k serveru.\nChyba ");
  const QString noVersion = QStringLiteral("Chyba > Informační soubor aktualizace neuvádí verzi (řádek „version“).\n"
                                           "Sender > TOnlineUpdate");
  const std::vector<Case> cases{
      {"404", TestHttpServer::Response("gone", {}, "404 Not Found"), DlgKind::Error, noConnection + QStringLiteral("404")},
      {"no version line", TestHttpServer::Response("size=3\r\nsha256=" + Sha256("zip") + "\r\n"), DlgKind::Error, noVersion},
      {"garbage", TestHttpServer::Response(std::string("\x00\x9f\xff<html>\x01=", 12)), DlgKind::Error, noVersion},
      {"bad version", TestHttpServer::Response("version=1.2.x.4\r\n"), DlgKind::Error,
       QStringLiteral("Chyba > „1.2.x.4“ není platné číslo verze.\nSender > TOnlineUpdate")},
      {"no checksum", TestHttpServer::Response("version=9.0.0.0\r\nsize=3\r\n"), DlgKind::Error,
       QStringLiteral("Informační soubor aktualizace neuvádí velikost a kontrolní součet archivu (řádky „size“ a "
                      "„sha256“). Aktualizaci nelze ověřit, nic nebylo staženo.")},
      {"huge", TestHttpServer::Response("version=9.0.0.0\r\n" + std::string(3 << 20, ' ')), DlgKind::Error,
       QStringLiteral("Odpověď serveru je nepřiměřeně velká.")},
      {"not an HTTP answer", "\x16\x03\x01 garbage\r\n\r\n", DlgKind::Error, noConnection + QStringLiteral("0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.On("/downloads/Cinedex.inf", [r = c.response](TestHttpServer&, int socket, const std::string&) {
      TestHttpServer::SendAll(socket, r);
    });
    dialogs.clearLog();
    RunUpdate();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].kind, c.kind);
    EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Chyba"));
    EXPECT_EQ(dialogs.messages()[0].text, c.text);
    EXPECT_FALSE(ArchiveRequested());
    EXPECT_FALSE(QDir(Downloads()).exists());
  }
}

TEST_F(UpdateTest, ArchiveThatDiffersFromTheInformationIsDeletedAndNothingUnpacked) {
  const std::string archive = GoodArchive();
  std::string tampered = archive;
  tampered[tampered.size() / 2] ^= 0x20;
  struct Case {
    const char* name;
    std::string served;
    QString text;
  };
  for (const Case& c :
       {Case{"other bytes", tampered,
             QStringLiteral("Stažený archiv neodpovídá údajům serveru (velikost %1 B místo %1 B, kontrolní součet "
                            "SHA-256 nesouhlasí). Archiv byl smazán, nic nebylo rozbaleno ani spuštěno.")
                 .arg(archive.size())},
        Case{"cut short", archive.substr(0, 100),
             QStringLiteral("Stažený archiv neodpovídá údajům serveru (velikost 100 B místo %1 B, kontrolní součet "
                            "SHA-256 nesouhlasí). Archiv byl smazán, nic nebylo rozbaleno ani spuštěno.")
                 .arg(archive.size())}}) {
    SCOPED_TRACE(c.name);
    Publish("9.0.0.0", archive);
    server.On("/downloads/Cinedex.zip", TestHttpServer::Answer(c.served));
    dialogs.clearLog();
    dialogs.answer(DlgYes);
    RunUpdate();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].kind, DlgKind::Error);
    EXPECT_EQ(dialogs.messages()[1].text, c.text);
    EXPECT_TRUE(QDir(Downloads()).isEmpty());
    EXPECT_FALSE(host.saved);
    EXPECT_FALSE(host.ended);
  }
}

TEST_F(UpdateTest, ArchiveWithoutTheMakersSignatureIsNeitherUnpackedNorRun) {
  const std::string archive = GoodArchive();
  const TestSigner stranger;
  const QString deleted = QStringLiteral("Archiv aktualizace nemá platný podpis výrobce programu Cinedex. Archiv byl "
                                         "smazán, nic nebylo rozbaleno ani spuštěno.");
  struct Case {
    const char* name;
    std::optional<std::string> signature;  // none: the server has no Cinedex.zip.sig
    QString text;
    bool archiveFetched;
  };
  const std::vector<Case> cases{
      {"no signature", std::nullopt,
       QStringLiteral("Server nenabízí podpis aktualizace (Cinedex.zip.sig). Bez platného podpisu se aktualizace "
                      "nestahuje."),
       false},
      {"signed by another key", stranger.Sign(archive), deleted, true},
      {"signature of other bytes", signer.Sign(archive + "x"), deleted, true},
      {"signature cut short", signer.Sign(archive).substr(0, 63), deleted, true},
      {"not a signature but a large file", std::string(5000, 's'), QStringLiteral("Odpověď serveru je nepřiměřeně velká."),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHttpServer fresh;  // each case counts its own requests
    fresh.On("/downloads/Cinedex.inf", TestHttpServer::Answer(InfoFor("9.0.0.0", archive)));
    fresh.On("/downloads/Cinedex.zip", TestHttpServer::Answer(archive));
    fresh.On("/downloads/Cinedex.zip.sig", c.signature ? TestHttpServer::Answer(*c.signature)
                                                       : TestHttpServer::Answer("gone", {}, "404 Not Found"));
    dialogs.clearLog();
    dialogs.answer(DlgYes);
    dialogs.answer(DlgYes);  // would run it, were it ever asked
    site = &fresh;
    RunUpdate();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].kind, DlgKind::Error);
    EXPECT_EQ(dialogs.messages()[1].text, c.text);
    EXPECT_EQ(!fresh.LastRequest("/downloads/Cinedex.zip").empty(), c.archiveFetched);
    EXPECT_TRUE(QDir(Downloads()).isEmpty());
    EXPECT_FALSE(host.saved);
    EXPECT_FALSE(host.ended);
  }
}

TEST_F(UpdateTest, TheProgramsOwnKeyIsTheDefaultAndAcceptsNoOtherSigner) {
  const std::string archive = GoodArchive();
  EXPECT_EQ(UpdatePublicKey().size(), 32);
  EXPECT_TRUE(IsValidUpdateSignature(QByteArray::fromStdString(archive), QByteArray::fromStdString(signer.Sign(archive)),
                                     signer.PublicKey()));
  EXPECT_FALSE(IsValidUpdateSignature(QByteArray::fromStdString(archive),
                                      QByteArray::fromStdString(signer.Sign(archive)), UpdatePublicKey()));
  Publish("9.0.0.0", archive);
  dialogs.answer(DlgYes);
  dialogs.answer(DlgYes);
  publicKey.clear();
  RunUpdate();
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_TRUE(dialogs.messages()[1].text.startsWith(QStringLiteral("Archiv aktualizace nemá platný podpis")));
  EXPECT_FALSE(host.saved);
}

TEST_F(UpdateTest, SignScriptSignsWithAKeyGivenOnTheCommandLine) {
  const QString key = dir.filePath(QStringLiteral("maker.pem"));
  signer.WritePrivateKey(key);
  const QString archive = dir.filePath(QStringLiteral("Cinedex.zip"));
  WriteAll(archive, GoodArchive());
  const QString script = QStringLiteral(SUITE_SOURCE_DIR "/scripts/sign-update.sh");

  QProcess sign;
  sign.start(QStringLiteral("sh"), {script, key, archive});
  ASSERT_TRUE(sign.waitForFinished(20000));
  ASSERT_EQ(sign.exitCode(), 0) << sign.readAllStandardError().toStdString();
  const std::string bytes = ReadAll(archive);
  EXPECT_EQ(sign.readAllStandardOutput().toStdString(),
            "size=" + std::to_string(bytes.size()) + "\nsha256=" + Sha256(bytes) + "\n");
  EXPECT_TRUE(IsValidUpdateSignature(QByteArray::fromStdString(bytes),
                                     QByteArray::fromStdString(ReadAll(archive + QStringLiteral(".sig"))),
                                     signer.PublicKey()));

  QProcess printKey;
  printKey.start(QStringLiteral("sh"), {script, QStringLiteral("--public-key"), key});
  ASSERT_TRUE(printKey.waitForFinished(20000));
  QStringList expected;
  for (const char byte : signer.PublicKey())
    expected << QStringLiteral("0x%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0'));
  EXPECT_EQ(QString::fromLatin1(printKey.readAllStandardOutput()).trimmed(), expected.join(QStringLiteral(", ")));
}

TEST_F(UpdateTest, ArchiveLargerThanAnnouncedIsCutOffAsItArrives) {
  const std::string archive = GoodArchive();
  struct Case {
    const char* name;
    bool announcesLength;
  };
  // The server's threads may outlive this body by a moment.
  static std::atomic<qint64> sent{0};
  for (const Case& c : {Case{"a length past the announced one", true}, Case{"an endless body", false}}) {
    SCOPED_TRACE(c.name);
    Publish("9.0.0.0", archive);
    sent = 0;
    server.On("/downloads/Cinedex.zip", [announcesLength = c.announcesLength](TestHttpServer& s, int socket,
                                                                                      const std::string&) {
      constexpr qint64 kFlood = 64 << 20;
      const std::string head = announcesLength ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kFlood) +
                                                       "\r\nConnection: close\r\n\r\n"
                                                 : std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      if (!TestHttpServer::SendAll(socket, head)) return;
      const std::string block(64 * 1024, 'z');
      while (sent < kFlood && !s.Stopping() && TestHttpServer::SendAll(socket, block)) sent += block.size();
    });
    dialogs.clearLog();
    dialogs.answer(DlgYes);
    RunUpdate();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text,
              QStringLiteral("Archiv aktualizace je větší než ohlášených %1 B. Stahování bylo přerušeno, nic nebylo "
                             "rozbaleno ani spuštěno.")
                  .arg(archive.size()));
    EXPECT_LT(sent.load(), 16 << 20) << "the download went on past the announced size";
    EXPECT_TRUE(QDir(Downloads()).isEmpty());
    EXPECT_FALSE(host.saved);
  }
}

TEST_F(UpdateTest, RedirectsLeadOnlyWhereTheUpdateTrusts) {
  const std::string archive = GoodArchive();
  // Another loopback address stands for a plain-http host elsewhere.
  TestHttpServer elsewhere("127.0.0.2");
  elsewhere.On("/downloads/Cinedex.inf", TestHttpServer::Answer(InfoFor("9.0.0.0", archive)));
  const auto redirectTo = [](const std::string& target) {
    return TestHttpServer::Answer("", {}, "302 Found\r\nLocation: " + target);
  };
  server.On("/downloads/Cinedex.inf", redirectTo(elsewhere.Url("/downloads/Cinedex.inf")));
  RunUpdate();
  EXPECT_EQ(OnlyMessage(), QStringLiteral("Server aktualizací přesměroval na adresu %1, které program nedůvěřuje "
                                          "(jen https://). Nic dalšího nebylo staženo.")
                               .arg(QString::fromStdString(elsewhere.Url("/downloads/Cinedex.inf"))));
  EXPECT_TRUE(elsewhere.LastRequest("/downloads/Cinedex.inf").empty());

  // On this computer's own address a redirect is followed.
  server.On("/downloads/Cinedex.inf", redirectTo("/mirror/Cinedex.inf"));
  server.On("/mirror/Cinedex.inf", TestHttpServer::Answer(InfoFor("9.0.0.0", archive)));
  dialogs.clearLog();
  dialogs.answer(DlgNo);
  RunUpdate();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Question);

  struct Case {
    const char *from, *to;
    bool followed;
  };
  for (const Case& c : {Case{"https://updates.example.org/a", "http://updates.example.org/a", false},
                        Case{"https://updates.example.org/a", "http://127.0.0.1/a", false},
                        Case{"https://updates.example.org/a", "https://mirror.example.net/a", true},
                        Case{"http://127.0.0.1:8080/a", "http://mirror.example.net/a", false},
                        Case{"http://127.0.0.1:8080/a", "ftp://127.0.0.1/a", false},
                        Case{"http://127.0.0.1:8080/a", "http://localhost:8081/a", true}}) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(IsTrustedUpdateRedirect(QUrl(QString::fromLatin1(c.from)), QUrl(QString::fromLatin1(c.to))), c.followed);
  }
}

TEST_F(UpdateTest, ArchiveCutOffOrNeverFinishedEndsWithTheConnectionMessage) {
  const std::string archive = GoodArchive();
  Publish("9.0.0.0", archive);
  limits.LowSpeedSeconds = 1;
  struct Case {
    const char* name;
    bool stall;
  };
  for (const Case& c : {Case{"connection closed early", false}, Case{"server falls silent", true}}) {
    SCOPED_TRACE(c.name);
    server.On("/downloads/Cinedex.zip", [&archive, stall = c.stall](TestHttpServer& s, int socket, const std::string&) {
      const std::string whole = TestHttpServer::Response(archive);
      TestHttpServer::SendAll(socket, whole.substr(0, whole.size() - archive.size() / 2));
      if (stall) s.WaitForHangUp(socket);
    });
    dialogs.clearLog();
    host.progressShown = false;
    dialogs.answer(DlgYes);
    RunUpdate();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_TRUE(dialogs.messages()[1].text.startsWith(
        QStringLiteral("Omlouvám se, ale nepodařilo se připojit k serveru.\nChyba ")));
    EXPECT_TRUE(host.progressShown);
    EXPECT_FALSE(host.progressVisible);
    EXPECT_TRUE(QDir(Downloads()).isEmpty());
  }
}

TEST_F(UpdateTest, BrokenArchiveWithMatchingChecksumIsNotRun) {
  const std::string broken = "PK\x03\x04 this is no archive";
  Publish("9.0.0.0", broken);
  dialogs.answer(DlgYes);
  dialogs.answer(DlgYes);
  RunUpdate();
  ASSERT_EQ(dialogs.messages().size(), 3u);
  EXPECT_EQ(dialogs.messages()[2].text, QStringLiteral("Nepodařilo se rozbalit soubory, archiv je zřejmě poškozen"));
  EXPECT_FALSE(host.saved);
  EXPECT_FALSE(host.ended);
}

TEST_F(UpdateTest, ServerWithoutHttpsIsRefusedBeforeAnyFetch) {
  TOnlineUpdate update(host, [&] {
    UpdateSettings s;
    s.server = QStringLiteral("http://updates.example.org");
    s.localVersion = QStringLiteral("4.0.0");
    s.dataDir = data;
    return s;
  });
  update.A1Click();
  EXPECT_EQ(OnlyMessage(), QStringLiteral("Server aktualizací musí mít adresu https://. Nastavená adresa: "
                                          "http://updates.example.org"));
  EXPECT_TRUE(IsTrustedUpdateServer(QStringLiteral("https://updates.example.org")));
  EXPECT_TRUE(IsTrustedUpdateServer(QStringLiteral("http://127.0.0.1:8080")));
  EXPECT_FALSE(IsTrustedUpdateServer(QStringLiteral("ftp://127.0.0.1")));
}

}  // namespace
