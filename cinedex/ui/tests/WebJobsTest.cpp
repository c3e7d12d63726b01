// The web jobs in the real main window against a local HTTP server: the
// questions they ask, the review and its picture, single and batch refresh.

#include "DialogService.h"
#include "FilmSites.h"
#include "ErrorLog.h"
#include "FilmDetailEditor.h"
#include "CatalogueRecords.h"
#include "MediaOperationsFixture.h"
#include "RootDir.h"
#include "TestHttpServer.h"
#include "WebJobs.h"
#include "XmlDsq4.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"
#include "uDownloadInfoDialog.h"
#include "uMainForm.h"
#include "uWaiting.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace cinedex;

namespace {

// Reads the file in binary mode, so its bytes come back with no newline translation.
std::string ReadAll(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A film page of today's layout: the schema.org record is all the reading needs.
std::string FilmPage(const std::string& title, int rating, const std::string& picture) {
  // The rating is given out of a bestRating of 100; SetUp serves film n with 70 + n, so film 2 is
  // shown as "72,00%". The duration PT95M is read as 1:35.
  return "<html><head><title>" + title + "</title><script type=\"application/ld+json\">"
         "{\"@type\":\"Movie\",\"name\":\"" + title + "\",\"director\":{\"@type\":\"Person\",\"name\":\"Reżyser\"},"
         "\"datePublished\":\"1999\",\"duration\":\"PT95M\",\"image\":\"" + picture + "\","
         "\"aggregateRating\":{\"bestRating\":100,\"ratingValue\":" + std::to_string(rating) +
         "}}</script></head><body></body></html>";
}

// A solid 40 by 60 picture encoded as JPEG in memory. Green is used for the covers on disk and red
// for the served ones, so IsRed tells a downloaded cover from an old one.
std::string Jpeg(QColor colour) {
  QImage image(40, 60, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes.toStdString();
}

class WebJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MediaTestApp();
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    SetRootDir(root);
    std::filesystem::create_directory(root + "JPGs");
    green = Jpeg(Qt::green);
    // Delta {D} gets no cover file.
    for (const char* guid : {"{A}", "{B}", "{C}"}) std::ofstream(root + "JPGs/" + guid + ".jpg", std::ios::binary) << green;
    const std::string base = "http://localhost:" + std::to_string(server.Port());
    std::ostringstream catalogue;
    // Sites csfd="localhost" makes the test server the CSFD site, so the url_csfd addresses below
    // are read with that parser. Delta has no address, and Alfa alone has an original language
    // (IT).
    catalogue << "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>"
                 "<main DBversion=\"3\" mediasindex=\"0\" filmindex=\"0\"/>"
                 "<Options><Sites csfd=\"localhost\"/></Options><Medias>"
                 "<Medium type=\"cd\" num=\"1\" name=\"001\">"
                 "<Movie guid=\"{A}\" name=\"Alfa\" ratio=\"50,00%\" orglang=\"IT\" source=\"0\" url_csfd=\"" << base << "/film/1\"/>"
                 "<Movie guid=\"{B}\" name=\"Beta\" ratio=\"50,00%\" source=\"0\" url_csfd=\"" << base << "/film/2\"/>"
                 "<Movie guid=\"{C}\" name=\"Gama\" ratio=\"50,00%\" source=\"0\" url_csfd=\"" << base << "/film/3\"/>"
                 "</Medium><Medium type=\"dvd\" num=\"1\" name=\"002\">"
                 "<Movie guid=\"{D}\" name=\"Delta\" ratio=\"40,00%\" source=\"0\"/>"
                 "</Medium></Medias><Combos><Combo name=\"lang\" data=\"CZ,EN,IT\"/></Combos></root>\r\n";
    std::ofstream(root + "Cinedex.xml", std::ios::binary) << catalogue.str();
    for (int film : {1, 2, 3}) {
      const std::string n = std::to_string(film);
      // Film n is served at /film/n, and its cover at /cover/n.jpg is a red JPEG.
      server.On("/film/" + n, TestHttpServer::Answer(FilmPage("Film " + n, 70 + film, "/cover/" + n + ".jpg"), "text/html; charset=utf-8"));
      server.On("/cover/" + n + ".jpg", TestHttpServer::Answer(Jpeg(Qt::red), "image/jpeg"));
    }
    MainFormOptions o;
    // A no-op, so nothing the form does can end the test process.
    o.endProcess = [](int) {};
    form = std::make_unique<TfMainForm>(std::move(o));
    form->InitializeCatalogue();
    form->show();
    // Waits until the form is on screen before any job runs in it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    editor = dynamic_cast<TFilmDetailEditor*>(form->Detail());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(form->Jobs(), nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    form.reset();
    SetRootDir("");
  }

  WebJobs& Jobs() { return *form->Jobs(); }
  template <class T>
  T* Control(QObject* parent, const char* name) {
    T* w = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* Url() { return Control<QLineEdit>(editor, "edURL"); }
  // The shown text, in the same form as the catalogue value, for example "50,00%".
  QString Rating() { return Control<QLineEdit>(editor, "meHodnoceni")->displayText(); }
  std::string Cover(const char* guid) { return ReadAll(root + "JPGs/" + guid + ".jpg"); }
  // JPEG compression shifts colours slightly, so the pixel at (5, 5) is checked against
  // thresholds: red above 200 and green below 60. The green covers fail this because their red
  // channel is low.
  bool IsRed(const std::string& jpeg) {
    const QImage image = QImage::fromData(QByteArray::fromStdString(jpeg));
    return !image.isNull() && image.pixelColor(5, 5).red() > 200 && image.pixelColor(5, 5).green() < 60;
  }
  // The folder's files, so a test sees nothing else was left behind.
  QStringList Files(const std::string& folder) {
    // Files only, sorted by name, so a leftover preview or stray file changes the list.
    return QDir(QString::fromStdString(folder)).entryList(QDir::Files, QDir::Name);
  }
  // Runs `act` on the review dialog once it shows modally.
  void WhenReviewShows(std::function<void(TfDownloadInfoDialog&)> act) {
    // The review appears only after the download, inside the job's own event loop, so the timer
    // polls every 20 ms. On the first tick that finds the review visible it stops, schedules its
    // own deletion and runs `act` once.
    auto* timer = new QTimer(form.get());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, form.get(), [this, timer, act] {
      TfDownloadInfoDialog& review = Jobs().Review();
      if (!review.isVisible()) return;
      timer->stop();
      timer->deleteLater();
      act(review);
    });
    timer->start();
  }
  void ShowFilm(int index) { form->Browser()->ShowFilmIndex(index); }
  // The page at `path` never comes; the waiting window's "Storno" is pressed once it is asked for.
  void SilentUntilStorno(const std::string& path) {
    // The handler never answers; it only waits until the client closes the connection.
    server.On(path, [](TestHttpServer& s, int socket, const std::string&) { s.WaitForHangUp(socket); });
    auto* timer = new QTimer(form.get());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, form.get(), [this, timer, path] {
      // Storno is clicked only once the server has received the request, so the client is waiting
      // on the page by then.
      if (server.LastRequest(path).empty()) return;
      timer->stop();
      QTest::mouseClick(Jobs().Waiting().findChild<QPushButton*>(QStringLiteral("btnStorno")), Qt::LeftButton);
    });
    timer->start();
  }

  QTemporaryDir dir;
  std::string root;
  std::string green;
  TestHttpServer server;
  ScriptedDialogs dialogs;
  std::unique_ptr<TfMainForm> form;
  TFilmDetailEditor* editor = nullptr;
};

TEST_F(WebJobsTest, ParserQuestionForAnAddressOfAnotherSiteAnsweredNoFetchesNothing) {
  ShowFilm(0);
  // The second radio button chooses IMDB while the address belongs to the CSFD host.
  editor->findChildren<QRadioButton*>().at(1)->click();  // IMDB for a CSFD address
  dialogs.answer(DlgNo);
  Jobs().acDownloadInfo->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const MessageRequest& q = dialogs.messages()[0];
  EXPECT_EQ(q.kind, DlgKind::Warning);
  EXPECT_EQ(q.caption, QStringLiteral("Dotaz"));
  EXPECT_TRUE(q.text.startsWith(QStringLiteral("Je určitě zvolen správný parser \"IMDB\"\npro URL \"")));
  // With No, not even the page request is made.
  EXPECT_TRUE(server.LastRequest("/film/1").empty());
}

TEST_F(WebJobsTest, AFilmWithoutAddressAsksForOneAndCancellingChangesNothing) {
  form->Browser()->SelectMediumIndex(1);
  // Delta is the first film of the second medium.
  ShowFilm(0);  // Delta has no address
  dialogs.answerInput(std::nullopt);
  Jobs().acDownloadInfo->trigger();
  ASSERT_EQ(dialogs.inputs().size(), 1u);
  EXPECT_EQ(dialogs.inputs()[0].caption, QStringLiteral("URL"));
  EXPECT_EQ(dialogs.inputs()[0].prompt, QStringLiteral("Vložte URL k filmu"));
  // The cancel leaves the URL field, the editor state and the record as they were.
  EXPECT_TRUE(Url()->text().isEmpty());
  EXPECT_FALSE(editor->IsDirty());
  EXPECT_EQ(RecordValue(editor->Film(), "url_csfd"), "");

  // acUpdateMovie asks by the film's title, and a cancel ends it as well.
  dialogs.answerInput(std::nullopt);
  Jobs().acUpdateMovie->trigger();
  ASSERT_EQ(dialogs.inputs().size(), 2u);
  EXPECT_EQ(dialogs.inputs()[1].caption, QStringLiteral("Neznámá URL"));
  EXPECT_EQ(dialogs.inputs()[1].prompt, QStringLiteral("Vložte URL k filmu \"Delta\""));
  // Delta's rating stays unchanged after the second cancel.
  EXPECT_EQ(Rating(), QStringLiteral("40,00%"));
}

TEST_F(WebJobsTest, OkWithEveryBoxUntickedKeepsTheEditorDeletesTheReviewPictureAndStoresTheUrl) {
  ShowFilm(0);
  // Alfa is shown, but the typed address points at film 2.
  const QString typed = QString::fromStdString("http://localhost:" + std::to_string(server.Port()) + "/film/2");
  Url()->setText(typed);
  WhenReviewShows([](TfDownloadInfoDialog& review) {
    EXPECT_EQ(review.findChild<QLineEdit*>(QStringLiteral("edTitle1"))->text(), QStringLiteral("Film 2"));
    // A preview file exists while the review is open.
    EXPECT_TRUE(QFileInfo::exists(review.PreviewFile()));
    for (QCheckBox* box : review.findChildren<QCheckBox*>()) box->setChecked(false);
    review.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
  });
  Jobs().acDownloadInfo->trigger();
  // With every box unticked nothing is taken over: title, rating and cover stay. The preview is
  // removed, since JPGs holds just the three covers.
  EXPECT_EQ(editor->TitleCaption(), QStringLiteral("Alfa"));
  EXPECT_EQ(Rating(), QStringLiteral("50,00%"));
  EXPECT_EQ(Cover("{A}"), green);
  EXPECT_EQ(Files(root + "JPGs"), QStringList({"{A}.jpg", "{B}.jpg", "{C}.jpg"}));
  EXPECT_EQ(Url()->text(), typed);
  // The typed URL is still written into the film's record.
  EXPECT_EQ(RecordValue(editor->Film(), "url_csfd"), typed.toStdString());
}

TEST_F(WebJobsTest, ReviewPictureBecomesTheCoverOnOkAndGoesOnStorno) {
  ShowFilm(1);
  WhenReviewShows([](TfDownloadInfoDialog& review) { review.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
  Jobs().acDownloadInfo->trigger();
  // Storno keeps the green cover, leaves no preview behind, and leaves the editor clean.
  EXPECT_EQ(Cover("{B}"), green);
  EXPECT_EQ(Files(root + "JPGs"), QStringList({"{A}.jpg", "{B}.jpg", "{C}.jpg"}));
  EXPECT_FALSE(editor->IsDirty());

  WhenReviewShows([](TfDownloadInfoDialog& review) { review.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click(); });
  Jobs().acDownloadInfo->trigger();
  EXPECT_TRUE(IsRed(Cover("{B}")));
  EXPECT_EQ(Files(root + "JPGs"), QStringList({"{A}.jpg", "{B}.jpg", "{C}.jpg"}));
  EXPECT_EQ(editor->TitleCaption(), QStringLiteral("Film 2"));
  // 72 is 70 + 2 for film 2. The values are taken into the editor but not yet saved, so it is
  // dirty.
  EXPECT_EQ(Rating(), QStringLiteral("72,00%"));
  EXPECT_TRUE(editor->IsDirty());
}

TEST_F(WebJobsTest, AnUnsafeGuidWritesNoFileOutsideJpgs) {
  ShowFilm(0);
  // The guid now names a path outside JPGs.
  form->CatalogueStore.SetValue(editor->Film(), "guid", "../escape");
  WhenReviewShows([](TfDownloadInfoDialog& review) {
    EXPECT_TRUE(review.findChild<QCheckBox*>(QStringLiteral("chkPicture"))->isChecked());
    review.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
  });
  Jobs().acDownloadInfo->trigger();
  // The root holds only the catalogue and its .bak, and JPGs is unchanged, so no cover was written
  // for this guid; the title is still taken over.
  EXPECT_EQ(Files(root), QStringList({"Cinedex.bak", "Cinedex.xml"}));
  EXPECT_EQ(Files(root + "JPGs"), QStringList({"{A}.jpg", "{B}.jpg", "{C}.jpg"}));
  EXPECT_EQ(Cover("{A}"), green);
  EXPECT_EQ(editor->TitleCaption(), QStringLiteral("Film 1"));
}

TEST_F(WebJobsTest, UpdateMovieTakesTheRatingAndCoverAndAFailedPictureKeepsTheOldRating) {
  ShowFilm(2);
  // acUpdateMovie shows no review: the rating (70 + 3) and the red cover are taken directly.
  Jobs().acUpdateMovie->trigger();
  EXPECT_EQ(Rating(), QStringLiteral("73,00%"));
  EXPECT_TRUE(IsRed(Cover("{C}")));
  EXPECT_TRUE(dialogs.messages().empty());
  // Saved so the next film starts from a clean editor.
  editor->btnSaveChangesClick();

  // The cover address answers with a page: no picture, so no rating either.
  server.On("/cover/1.jpg", TestHttpServer::Answer("<html>Not here</html>", "text/html"));
  ShowFilm(0);
  dialogs.answer(DlgOk);
  Jobs().acUpdateMovie->trigger();
  // A failed picture also keeps the old rating, and the editor stays clean; only the message box
  // is shown.
  EXPECT_EQ(Rating(), QStringLiteral("50,00%"));
  EXPECT_EQ(Cover("{A}"), green);
  EXPECT_FALSE(editor->IsDirty());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Obrázek se nepodařilo stáhnout !"));
}

TEST_F(WebJobsTest, UpdatingAMediumFetchesAndSavesEachFilmWithOneFinalMessage) {
  // Yes answers the batch question and Ok the final message; both are queued before the trigger.
  dialogs.answer(DlgYes);
  dialogs.answer(DlgOk);
  Jobs().acUpdateMedia->trigger();
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[0].text,
            QStringLiteral("Přejete si aktualizovat obrázky a hodnocení pro aktualní CD/DVD z WEBu ?"));
  EXPECT_EQ(dialogs.messages()[1].kind, DlgKind::Information);
  EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("Aktualizace dokončena"));
  // Read from the file on disk, so each film was saved, not only changed in memory.
  const std::string saved = ReadAll(root + "Cinedex.xml");
  for (const char* rating : {"ratio=\"71,00%\"", "ratio=\"72,00%\"", "ratio=\"73,00%\""})
    EXPECT_NE(saved.find(rating), std::string::npos) << rating;
  for (const char* guid : {"{A}", "{B}", "{C}"}) EXPECT_TRUE(IsRed(Cover(guid))) << guid;
  EXPECT_FALSE(editor->IsDirty());
  // The waiting window is gone once the batch ends.
  EXPECT_FALSE(Jobs().Waiting().isVisible());
}

TEST_F(WebJobsTest, ACoverThatCannotBeReadDoesNotStopABatch) {
  // Beta's cover on disk is no longer a picture.
  std::ofstream(root + "JPGs/{B}.jpg", std::ios::binary | std::ios::trunc) << "not a picture";
  dialogs.answer(DlgYes);
  dialogs.answer(DlgOk);
  Jobs().acUpdateMedia->trigger();
  // The question and the final message only: no box for Beta's old cover.
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("Aktualizace dokončena"));
  // The unreadable old cover does not stop Beta's refresh: it still gets the red cover.
  EXPECT_TRUE(IsRed(Cover("{B}")));
  // Outside a batch a cover that cannot be read is reported again.
  std::ofstream(root + "JPGs/{A}.jpg", std::ios::binary | std::ios::trunc) << "not a picture";
  // Queued before ShowFilm, because loading the cover raises the message.
  dialogs.answer(DlgOk);
  ShowFilm(0);
  ASSERT_EQ(dialogs.messages().size(), 3u);
  EXPECT_EQ(dialogs.messages()[2].text, QStringLiteral("Nepodařilo se nahrát obrázek !"));
}

TEST_F(WebJobsTest, FailuresDoNotStopABatchAndGoToTheDiagnosticLog) {
  std::ofstream(root + "DEBUG.LOG");  // the user switched the log on
  // Errors are written to this log for the rest of the test.
  InstallErrorLog(root + "DEBUG.LOG");
  // Beta's page now answers 404.
  server.On("/film/2", TestHttpServer::Answer("gone", "text/html", "404 Not Found"));
  dialogs.answer(DlgYes);
  dialogs.answer(DlgOk);
  Jobs().acUpdateAll->trigger();
  // The log is uninstalled before it is read, so its contents are in the file.
  InstallErrorLog("");
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[0].text,
            QStringLiteral("Přejete si aktualizovat obrázky a hodnocení pro všechny CD a DVD z WEBu ?"));
  // Beta's page is gone and Delta has no address; the others are refreshed.
  EXPECT_EQ(dialogs.messages()[1].text,
            QStringLiteral("Aktualizace dokončena\nNepodařilo se aktualizovat filmů: 2"));
  const std::string saved = ReadAll(root + "Cinedex.xml");
  // Alfa and Gama are refreshed, and Delta keeps its 40,00%.
  for (const char* rating : {"ratio=\"71,00%\"", "ratio=\"73,00%\"", "ratio=\"40,00%\""})
    EXPECT_NE(saved.find(rating), std::string::npos) << rating;
  // Beta's failure leaves its old green cover in place.
  EXPECT_EQ(Cover("{B}"), green);
  const std::string log = ReadAll(root + "DEBUG.LOG");
  EXPECT_NE(log.find("Beta"), std::string::npos) << log;
  EXPECT_NE(log.find("Str\xE1nku se nepoda\xF8ilo st\xE1hnout !"), std::string::npos) << log;
  EXPECT_NE(log.find("Delta"), std::string::npos) << log;
  // The selection comes back: the first medium's first film.
  EXPECT_EQ(form->Browser()->SelectedMediumIndex(), 0);
  EXPECT_EQ(form->Browser()->SelectedFilmIndex(), 0);
}

TEST_F(WebJobsTest, StornoEndsASingleFilmsCoverThatNeverEnds) {
  // The cover streams without end; Storno is the way out.
  server.On("/cover/1.jpg", [](TestHttpServer& s, int socket, const std::string&) {
    // No Content-Length is sent, then 4096-byte blocks every 5 ms until the server stops or a send
    // fails, so the download has no end.
    if (!TestHttpServer::SendAll(socket, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
    const std::string block(4096, 'z');
    while (!s.Stopping() && TestHttpServer::SendAll(socket, block)) QThread::msleep(5);
  });
  ShowFilm(0);
  bool stornoShown = false;
  auto* timer = new QTimer(form.get());
  timer->setInterval(20);
  // Once the cover has been requested, the handler records whether Storno is visible and clicks
  // it.
  QObject::connect(timer, &QTimer::timeout, form.get(), [this, timer, &stornoShown] {
    if (server.LastRequest("/cover/1.jpg").empty()) return;
    timer->stop();
    auto* storno = Jobs().Waiting().findChild<QPushButton*>(QStringLiteral("btnStorno"));
    stornoShown = storno->isVisible();
    QTest::mouseClick(storno, Qt::LeftButton);
  });
  timer->start();
  Jobs().acDownloadInfo->trigger();
  EXPECT_TRUE(stornoShown);
  // After Storno neither the waiting window nor the review remains, and nothing of film 1 is taken
  // over.
  EXPECT_FALSE(Jobs().Waiting().isVisible());
  EXPECT_FALSE(Jobs().Review().isVisible());
  EXPECT_EQ(Cover("{A}"), green);
  EXPECT_EQ(Files(root + "JPGs"), QStringList({"{A}.jpg", "{B}.jpg", "{C}.jpg"}));
  EXPECT_EQ(editor->TitleCaption(), QStringLiteral("Alfa"));
}

TEST_F(WebJobsTest, StornoWhileTheThirdPageWaitsOnASilentServerEndsTheBatchKeepingTheTwoSaved) {
  // The third page never comes; only Storno ends its wait.
  SilentUntilStorno("/film/3");
  dialogs.answer(DlgYes);
  dialogs.answer(DlgOk);
  Jobs().acUpdateMedia->trigger();
  ASSERT_EQ(dialogs.messages().size(), 2u);
  // The final message reports the interruption.
  EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("Aktualizace přerušena"));
  const std::string saved = ReadAll(root + "Cinedex.xml");
  // The first two films were saved before the third page was requested.
  for (const char* rating : {"ratio=\"71,00%\"", "ratio=\"72,00%\""})
    EXPECT_NE(saved.find(rating), std::string::npos) << rating;
  // Gama's cover is untouched, and no partial file is left in JPGs.
  EXPECT_EQ(Cover("{C}"), green);
  EXPECT_EQ(Rating(), QStringLiteral("50,00%"));  // Gama, shown and untouched
  EXPECT_FALSE(editor->IsDirty());
  EXPECT_EQ(Files(root + "JPGs"), QStringList({"{A}.jpg", "{B}.jpg", "{C}.jpg"}));
}

TEST_F(WebJobsTest, EachReviewShowsOnlyItsOwnFilmsValues) {
  // 1500 minutes cannot be shown as a time of day; no rating, no picture.
  server.On("/long", TestHttpServer::Answer("<html><head><script type=\"application/ld+json\">"
                                            "{\"@type\":\"Movie\",\"name\":\"Dlouh\u00fd\",\"duration\":\"PT1500M\"}"
                                            "</script></head></html>",
                                            "text/html; charset=utf-8"));
  ShowFilm(0);
  // Recorded before any review so the last check can see the time was not changed.
  const QTime before = Control<QTimeEdit>(editor, "dtpTime")->time();
  WhenReviewShows([](TfDownloadInfoDialog& review) {
    EXPECT_TRUE(review.findChild<QCheckBox*>(QStringLiteral("chkLength"))->isChecked());
    // The standard page's PT95M shows as 1:35 with its box ticked.
    EXPECT_EQ(review.findChild<QTimeEdit*>(QStringLiteral("dtpLength"))->time(), QTime(1, 35));
    review.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
  });
  Jobs().acDownloadInfo->trigger();

  // PT1500M is 25 hours, beyond a QTimeEdit's single day.
  Url()->setText(QString::fromStdString("http://localhost:" + std::to_string(server.Port()) + "/long"));
  WhenReviewShows([](TfDownloadInfoDialog& review) {
    EXPECT_EQ(review.findChild<QLineEdit*>(QStringLiteral("edTitle1"))->text(), QStringLiteral("Dlouhý"));
    EXPECT_FALSE(review.findChild<QCheckBox*>(QStringLiteral("chkLength"))->isChecked());
    EXPECT_EQ(review.findChild<QTimeEdit*>(QStringLiteral("dtpLength"))->time(), QTime(0, 0));
    EXPECT_FALSE(review.findChild<QCheckBox*>(QStringLiteral("chkScore"))->isChecked());
    EXPECT_FALSE(review.findChild<QCheckBox*>(QStringLiteral("chkRezie"))->isChecked());
    EXPECT_TRUE(review.findChild<QLineEdit*>(QStringLiteral("edRezie"))->text().isEmpty());
    EXPECT_FALSE(review.findChild<QCheckBox*>(QStringLiteral("chkPicture"))->isChecked());
    review.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
  });
  Jobs().acDownloadInfo->trigger();
  // Only the title is taken over; the length, rating and cover stay as they were.
  EXPECT_EQ(editor->TitleCaption(), QStringLiteral("Dlouhý"));
  EXPECT_EQ(Control<QTimeEdit>(editor, "dtpTime")->time(), before);
  EXPECT_EQ(Rating(), QStringLiteral("50,00%"));
  EXPECT_EQ(Cover("{A}"), green);
}

TEST_F(WebJobsTest, TheDefaultLanguageFillsOnlyALanguageTheFilmLacks) {
  // Default original and subtitle languages are written into the options before Alfa is shown.
  XmlWritePath(form->CatalogueStore.Root(), "Options\\DefComboLang\\cmbOrgLang", TXmlVariant("EN"));
  XmlWritePath(form->CatalogueStore.Root(), "Options\\DefComboLang\\cmbSubLang", TXmlVariant("CZ"));
  ShowFilm(0);
  WhenReviewShows([](TfDownloadInfoDialog& review) {
    // Every box is unticked, so the defaults are the only thing applied.
    for (QCheckBox* box : review.findChildren<QCheckBox*>()) box->setChecked(false);
    review.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
  });
  Jobs().acDownloadInfo->trigger();
  // Alfa's own IT is kept; only the empty subtitle language takes the default CZ.
  EXPECT_EQ(Control<QComboBox>(editor, "cmbOrgLang")->currentText(), QStringLiteral("IT"));
  EXPECT_EQ(Control<QComboBox>(editor, "cmbSubLang")->currentText(), QStringLiteral("CZ"));
  // Saving writes both languages into the catalogue file.
  editor->btnSaveChangesClick();
  const std::string saved = ReadAll(root + "Cinedex.xml");
  EXPECT_NE(saved.find("orglang=\"IT\""), std::string::npos);
  EXPECT_NE(saved.find("sublang=\"CZ\""), std::string::npos);
}

TEST_F(WebJobsTest, ATakenOverPictureThatCannotBeShownIsReported) {
  ShowFilm(1);
  WhenReviewShows([](TfDownloadInfoDialog& review) {
    // The preview is replaced while the review is open, so the file taken over is no longer a
    // picture.
    std::ofstream(QFile::encodeName(review.PreviewFile()).toStdString(), std::ios::binary | std::ios::trunc)
        << "no longer a picture";
    review.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
  });
  // The Ok is queued for the error box the OK click raises.
  dialogs.answer(DlgOk);
  Jobs().acDownloadInfo->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Chyba"));
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Obrázek se nepodařilo nahrát !"));
}

TEST_F(WebJobsTest, StornoEndsASingleFilmsFetchFromASilentServerWithNothingTakenOver) {
  // Beta's page never answers, and Storno is clicked once the request arrives.
  SilentUntilStorno("/film/2");
  ShowFilm(1);
  Jobs().acDownloadInfo->trigger();
  EXPECT_TRUE(dialogs.messages().empty());  // no error box for what the user ended
  EXPECT_FALSE(Jobs().Review().isVisible());
  EXPECT_FALSE(editor->IsDirty());
  // Nothing is taken over and no preview is left in JPGs.
  EXPECT_EQ(Files(root + "JPGs"), QStringList({"{A}.jpg", "{B}.jpg", "{C}.jpg"}));
}

TEST_F(WebJobsTest, TheParserQuestionComesFirstAndItsAnswerDecidesTheSource) {
  // The catalogue's IMDB is this server too, under another name.
  form->CatalogueStore.SetValue(XmlSectionPath(form->CatalogueStore.Root(), "Options\\Sites", true), "imdb",
                                "127.0.0.1");
  // CloseAllSections follows the SetValue before the editor rereads the hosts.
  form->CatalogueStore.CloseAllSections();
  // The editor rereads the site hosts, so it knows the new IMDB host.
  editor->SetSiteHosts(ReadSiteHosts(form->CatalogueStore));
  ShowFilm(0);
  // The first radio button is CSFD and the second IMDB.
  auto* csfd = editor->findChildren<QRadioButton*>().at(0);
  auto* imdb = editor->findChildren<QRadioButton*>().at(1);
  ASSERT_TRUE(csfd->isChecked());
  const QString imdbAddress = QString::fromStdString("http://127.0.0.1:" + std::to_string(server.Port()) + "/film/2");

  // Ano: the chosen CSFD reads the page and stays chosen, also when the edit is left.
  Url()->setText(imdbAddress);
  dialogs.answer(DlgYes);
  WhenReviewShows([](TfDownloadInfoDialog& review) { review.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click(); });
  Jobs().acDownloadInfo->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  // The parser question is asked before anything is fetched, and it names the chosen CSFD.
  EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Je určitě zvolen správný parser \"CSFD\"")));
  EXPECT_EQ(editor->TitleCaption(), QStringLiteral("Film 2"));
  // Leaving the URL edit does not switch the source back to IMDB.
  editor->edURLExit();
  EXPECT_TRUE(csfd->isChecked());
  editor->btnSaveChangesClick();

  // Ne: nothing is fetched and the source follows the address.
  ShowFilm(2);
  ASSERT_TRUE(csfd->isChecked());
  Url()->setText(imdbAddress);
  dialogs.answer(DlgNo);
  Jobs().acDownloadInfo->trigger();
  // After No the source follows the address's host, and the title is not taken over.
  EXPECT_TRUE(imdb->isChecked());
  EXPECT_EQ(editor->TitleCaption(), QStringLiteral("Gama"));
}

}  // namespace
