/*
 * Carries out the four web actions of the main window. Every fetch runs through FetchWithWaiting
 * under the waiting window. running_ keeps a second job from starting, and cancel_, set by the
 * window's CancelPressed, is cleared as each job starts. A single download is reviewed in the
 * download dialog before the editor takes it over. A refresh writes straight into the film's cover
 * file and applies only the rating. Batches walk the browser's films, refreshing and saving each
 * one, and count failures that go to the log instead of message boxes.
 */
#include "WebJobs.h"

#include "CatalogueRecords.h"
#include "ErrorLog.h"
#include "FilmDetailEditor.h"
#include "FilmPrintJob.h"
#include "FilmPicture.h"
#include "FilmRecord.h"
#include "FilmSites.h"
#include "LedThread.h"
#include "MediaBrowser.h"
#include "NamedObject.h"
#include "QtText.h"
#include "RootDir.h"
#include "SaveQuestion.h"
#include "Translate.h"
#include "WaitingFetch.h"
#include "XmlDsq4.h"
#include "uDownloadInfoDialog.h"
#include "uWaiting.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace cinedex {

namespace {

// Indexed by source number in ParserFitsAddress, which checks the range 0 to 2 before reading it.
const char* const kSourceCaptions[] = {"CSFD", "IMDB", "FDB"};

// The address as libcurl takes it: letters outside ASCII as UTF-8, escaped.
std::string FetchAddressOf(const QString& url) {
  // Tolerant parsing accepts addresses as users type them, and toEncoded percent-escapes the rest.
  // When that yields nothing, the trimmed text goes out as Windows-1250 bytes instead.
  const QByteArray encoded = QUrl(url.trimmed(), QUrl::TolerantMode).toEncoded();
  return encoded.isEmpty() ? ToCp1250(url.trimmed()) : encoded.toStdString();
}

// The batch's guard: the waiting window shows over the whole batch.
class WaitingShown {
 public:
  // running_ is set before the window shows. The destructor hides it, resets the batch position
  // and clears running_, so any return from the job's scope frees the next job.
  WaitingShown(TfWaiting& waiting, bool& running) : waiting_(waiting), running_(running) {
    running_ = true;
    waiting_.ShowOverMainWindow();
  }
  ~WaitingShown() {
    waiting_.hide();
    waiting_.SetBatchPosition(0, 0);
    running_ = false;
  }
  WaitingShown(const WaitingShown&) = delete;
  WaitingShown& operator=(const WaitingShown&) = delete;

 private:
  TfWaiting& waiting_;
  bool& running_;
};

// A batch shows each film it refreshes: a cover that cannot be read must not
// stop it with a box waiting for a click (a failed refresh is counted anyway).
class QuietCovers {
 public:
  // Quiet mode is switched off on destruction rather than restored, so it ends when the batch's
  // scope ends.
  explicit QuietCovers(TFilmDetailEditor& editor) : editor_(editor) { editor_.SetQuietCoverErrors(true); }
  ~QuietCovers() { editor_.SetQuietCoverErrors(false); }
  QuietCovers(const QuietCovers&) = delete;
  QuietCovers& operator=(const QuietCovers&) = delete;

 private:
  TFilmDetailEditor& editor_;
};

}  // namespace

// The waiting window and the review dialog are parented to the main window, which deletes them.
// The cancel signal only sets the flag that the running fetch reads. RetranslateUi comes last
// because it needs the actions made above.
WebJobs::WebJobs(QWidget& window, TDtStorage& store, MediaBrowser& browser, TFilmDetailEditor& editor,
                 SaveQuestion& saveQuestion)
    : QObject(&window),
      window_(window),
      store_(store),
      browser_(browser),
      editor_(editor),
      saveQuestion_(saveQuestion),
      waiting_(new TfWaiting(&window)),
      review_(new TfDownloadInfoDialog(&window)) {
  acDownloadInfo = Named<QAction>("acDownloadInfo", this);
  acUpdateMovie = Named<QAction>("acUpdateMovie", this);
  acUpdateMedia = Named<QAction>("acUpdateMedia", this);
  acUpdateAll = Named<QAction>("acUpdateAll", this);
  connect(acDownloadInfo, &QAction::triggered, this, &WebJobs::acDownloadInfoExecute);
  connect(acUpdateMovie, &QAction::triggered, this, &WebJobs::acUpdateMovieExecute);
  connect(acUpdateMedia, &QAction::triggered, this, &WebJobs::acUpdateMediaExecute);
  connect(acUpdateAll, &QAction::triggered, this, &WebJobs::acUpdateAllExecute);
  connect(waiting_, &TfWaiting::CancelPressed, this, [this] { cancel_ = true; });
  editor_.SetDownloadAction(acDownloadInfo);
  RetranslateUi();
}

WebJobs::~WebJobs() = default;

void WebJobs::RetranslateUi() {
  acDownloadInfo->setText(Translate("NacistzWEBu", QStringLiteral("Načíst z WEBu...")));
  acDownloadInfo->setToolTip(acDownloadInfo->text());
  acDownloadInfo->setIconText(QStringLiteral("WWW"));
  acUpdateMovie->setText(
      Translate("Aktualizovathodnoc", QStringLiteral("&Aktualizovat hodnocení vybraného filmu")));
  acUpdateMedia->setText(
      Translate("AktualizovathodnocCD", QStringLiteral("Aktualizovat hodnocení vy&braného CD/DVD")));
  acUpdateAll->setText(Translate("Aktualizovathodnocvse",
                                 QStringLiteral("Aktualizovat hodnocení vš&ech filmů na všech mediích")));
  // Tooltips copy the text without its mnemonic sign, so "&Aktualizovat …" becomes "Aktualizovat
  // …". The copy keeps remove() from changing the action's own text.
  for (QAction* a : {acUpdateMovie, acUpdateMedia, acUpdateAll}) a->setToolTip(QString(a->text()).remove(QLatin1Char('&')));
  // Short captions for the tool buttons, which have no pictures.
  // The arrow stays outside the texts: a Windows-1250 language file cannot carry it.
  const QString refresh = QStringLiteral("↻ ");
  acUpdateMovie->setIconText(refresh + Translate("Aktualizovatfilm", QStringLiteral("Film")));
  acUpdateMedia->setIconText(refresh + Translate("AktualizovatCD", QStringLiteral("CD/DVD")));
  acUpdateAll->setIconText(refresh + Translate("Aktualizovatvse", QStringLiteral("Vše")));
}

// The address is always kept in url_csfd, whichever source is selected.
QString WebJobs::FilmUrl() const { return FromCp1250(RecordValue(editor_.Film(), "url_csfd")); }

void WebJobs::StoreFilmUrl(const QString& url) {
  // Without a shown film nothing is stored.
  if (TDtNode* film = editor_.Film()) store_.SetValue(film, "url_csfd", ToCp1250(url));
}

std::string WebJobs::PictureTarget(const char* extension, std::unique_ptr<QTemporaryDir>& scratch) {
  const std::string guid = RecordValue(editor_.Film(), "guid");
  // For a guid that can name a file, the JPGs folder under the root is created first. Then the
  // path is root, picture folder, guid and extension, for example guid followed by ".bak.jpg" for
  // the review copy.
  if (GuidNamesFile(guid)) {
    QDir().mkpath(QString::fromStdString(RootDir()) + QStringLiteral("JPGs"));
    return RootDir() + kPictureFolder + guid + extension;
  }
  // Such a guid was typed or pasted: nothing is written under its name.
  scratch = std::make_unique<QTemporaryDir>();
  // The scratch folder lives as long as the caller's pointer. If it cannot be made, an empty path
  // is returned.
  return scratch->isValid() ? QFile::encodeName(scratch->filePath(QStringLiteral("picture") + extension)).toStdString()
                            : std::string();
}

void WebJobs::ReportFailure(bool batch, const char* context, const TWebMessage& message) {
  const QString text = Translate(message.Key, QString::fromStdString(message.Text));
  // A single job shows an error box. A batch writes one log line shaped as title, then the address
  // in brackets, then the text.
  if (!batch) {
    ShowMessage(&window_, DlgKind::Error, text, DlgOk, Translate("Chyba", QStringLiteral("Chyba")));
    return;
  }
  // A batch goes on: the failure is noted for the diagnostic log, when it is on.
  const QString film = editor_.TitleCaption();
  LogError(context, "EWebJob", ToCp1250(film + QStringLiteral(" (") + FilmUrl() + QStringLiteral("): ") + text));
}

bool WebJobs::ParserFitsAddress(const QString& url, int source) {
  const std::string u = ToCp1250(url);
  const SiteHosts& hosts = editor_.Hosts();
  // An address on one site's host with another site's parser selected is a misfit. An address on
  // none of the three hosts always fits.
  const bool misfit = (UrlHasSiteDomain(u, LampHostName(hosts.imdb)) && source != kSourceImdb) ||
                      (UrlHasSiteDomain(u, LampHostName(hosts.csfd)) && source != kSourceCsfd) ||
                      (UrlHasSiteDomain(u, LampHostName(hosts.fdb)) && source != kSourceFdb);
  if (!misfit) return true;
  const QString caption = source >= 0 && source < 3 ? QLatin1String(kSourceCaptions[source]) : QString();
  const QString question = Translate("Jeurcitezvolen", QStringLiteral("Je určitě zvolen správný parser \"")) +
                           caption + QStringLiteral("\"\n") + Translate("proURL", QStringLiteral("pro URL \"")) +
                           url + QLatin1Char('"');
  // Only Yes goes on; No or any other answer returns false.
  return ShowMessage(&window_, DlgKind::Warning, question, DlgYes | DlgNo,
                     Translate("Dotaz", QStringLiteral("Dotaz"))) == DlgYes;
}

void WebJobs::acDownloadInfoExecute() {
  // Returns without a word while another job runs or when no film is shown.
  if (running_ || !editor_.Film()) return;
  const int source = editor_.SelectedSource();
  // The question comes before the source follows the address (the URL edit
  // loses the focus to it), and the answer decides: Ano keeps the chosen
  // source, Ne lets it follow the address and fetches nothing.
  editor_.KeepSourceForUrl(editor_.UrlText());
  if (!ParserFitsAddress(editor_.UrlText(), source)) {
    editor_.KeepSourceForUrl(QString());
    editor_.edURLExit();
    return;
  }
  QString url = editor_.UrlText();
  // With no address, the user is asked, with the stored address offered. A declined question ends
  // the job, and an answer is put into both the edit and the film.
  if (url.trimmed().isEmpty()) {
    const std::optional<QString> answer = AskText(
        &window_, QStringLiteral("URL"), Translate("VlozteURLkfil0", QStringLiteral("Vložte URL k filmu")), FilmUrl());
    if (!answer) return;
    url = *answer;
    editor_.SetUrlText(url);
    StoreFilmUrl(url);
  }
  window_.repaint();
  std::unique_ptr<QTemporaryDir> scratch;
  // The download goes to a ".bak.jpg" file beside the cover, so the current cover stays untouched
  // until the review is accepted.
  const std::string reviewFile = PictureTarget(".bak.jpg", scratch);
  const QString review = QFile::decodeName(QByteArray::fromStdString(reviewFile));

  WaitingFetchResult fetched;
  {
    // The scope ends before any box or review opens, so the waiting window is hidden and running_
    // is clear by then.
    cancel_ = false;
    WaitingShown shown(*waiting_, running_);
    fetched = FetchWithWaiting(*waiting_, FetchAddressOf(url), reviewFile, source, cancel_);
  }
  if (fetched.cancelled) {
    // "Storno" ends the job: nothing of the download is offered or reported.
    if (!review.isEmpty()) QFile::remove(review);
    return;
  }
  for (const TWebMessage& error : fetched.errors) ReportFailure(false, "acDownloadInfo", error);
  const TFilmWebInfo& info = fetched.download.Info;
  if (info.Parsed) {
    // The picture is offered only when it was downloaded; otherwise an empty path goes in.
    review_->Fill(info, fetched.download.PictureDownloaded ? review : QString());
    if (review_->exec() == QDialog::Accepted) {
      // Without a film's own file name the picture cannot become its cover.
      DownloadedInfo taken = review_->Result();
      // A scratch file means the guid could not name a file, so the picture is unticked.
      if (scratch) taken.chkPicture = false;
      if (!editor_.ApplyDownloadedInfo(taken, false))
        ReportFailure(false, "acDownloadInfo", {"Obrazeksenepod0", "Obrázek se nepodařilo nahrát !"});
      editor_.SetUrlText(url);
      StoreFilmUrl(url);
      emit InfoTakenOver();
    } else {
      // On rejection the edit goes back to the stored address, and the edit's exit handling runs
      // on it.
      editor_.SetUrlText(FilmUrl());
      editor_.edURLExit();
    }
  } else if (!info.Rating.empty()) {
    DownloadedInfo rating;
    rating.score = ToCp1250(RatingAsMaskedText(FromCp1250(info.Rating)));
    editor_.ApplyDownloadedInfo(rating, true);
  }
  // The review picture never outlives the decision.
  if (!review.isEmpty()) QFile::remove(review);
}

void WebJobs::acUpdateMovieExecute() {
  if (running_) return;
  // Pending changes are dealt with before the film is checked and refreshed.
  saveQuestion_.AskSaveChanges();
  if (!editor_.Film()) return;
  UpdateShownFilm(false, "acUpdateMovie");
}

// Returns Cancelled on a declined address question or "Storno". Returns Failed for a batch film
// without an address, a missing picture, a scratch target or a cover that will not load. Otherwise
// returns Done.
WebJobs::Refresh WebJobs::UpdateShownFilm(bool batch, const char* context) {
  QString url = FilmUrl();
  if (url.trimmed().isEmpty()) {
    // A batch asks nothing: a film without its address is passed over and noted.
    if (batch) {
      ReportFailure(true, context, {"NeznamaURL", "Neznámá URL"});
      return Refresh::Failed;
    }
    const std::optional<QString> answer =
        AskText(&window_, Translate("NeznamaURL", QStringLiteral("Neznámá URL")),
                Translate("VlozteURLkfil", QStringLiteral("Vložte URL k filmu \"")) + editor_.TitleCaption() +
                    QLatin1Char('"'));
    if (!answer) return Refresh::Cancelled;
    url = *answer;
  }
  // The address is stored before the fetch, so a failing fetch still keeps the one just typed.
  StoreFilmUrl(url);
  window_.repaint();
  std::unique_ptr<QTemporaryDir> scratch;
  // The cover itself: the fetch replaces it only by a complete picture.
  const std::string pictureFile = PictureTarget(".jpg", scratch);

  WaitingFetchResult fetched;
  // In a batch, RunBatch already shows the window and cancel_ is not cleared here, so one "Storno"
  // ends the whole batch.
  if (batch) {
    fetched = FetchWithWaiting(*waiting_, FetchAddressOf(url), pictureFile, editor_.SelectedSource(), cancel_);
  } else {
    cancel_ = false;
    WaitingShown shown(*waiting_, running_);
    fetched = FetchWithWaiting(*waiting_, FetchAddressOf(url), pictureFile, editor_.SelectedSource(), cancel_);
  }
  if (fetched.cancelled) return Refresh::Cancelled;
  for (const TWebMessage& error : fetched.errors) ReportFailure(batch, context, error);
  const TFilmPageDownload& download = fetched.download;
  const TWebMessage pictureFailed{"Obrazeksenepod", "Obrázek se nepodařilo stáhnout !"};
  // Without a new picture the rating stays as it was too.
  if (!download.PictureDownloaded) {
    // The picture failure is reported only when the fetch gave no messages of its own, so nothing
    // is reported twice.
    if (fetched.errors.empty()) ReportFailure(batch, context, pictureFailed);
    return Refresh::Failed;
  }
  if (download.Info.Parsed && !download.Info.Rating.empty()) {
    DownloadedInfo rating;
    rating.score = ToCp1250(RatingAsMaskedText(FromCp1250(download.Info.Rating)));
    editor_.ApplyDownloadedInfo(rating, true);
  }
  // A scratch target means the picture did not reach the cover, so the refresh counts as failed
  // even after a download.
  if (scratch || !editor_.LoadCover()) {
    ReportFailure(batch, context, pictureFailed);
    return Refresh::Failed;
  }
  return Refresh::Done;
}

void WebJobs::RefreshListedFilms(BatchCount& count, const char* context) {
  const int films = browser_.FilmCount();
  // position runs across calls: three media of four films each count from 1/12 to 12/12. The loop
  // stops after the film that was cancelled.
  for (int i = 0; i < films && !count.cancelled; ++i) {
    browser_.ShowFilmIndex(i);
    waiting_->SetBatchPosition(++count.position, count.total);
    const Refresh refresh = UpdateShownFilm(true, context);
    // A cancelled film ends the walk without being counted as failed.
    count.cancelled = refresh == Refresh::Cancelled;
    if (refresh == Refresh::Failed) ++count.failed;
    // What was fetched before the Storno is saved like the rest.
    if (editor_.IsDirty()) editor_.btnSaveChangesClick();
  }
}

void WebJobs::FinishBatch(const BatchCount& count) {
  QString text = count.cancelled ? Translate("Aktualizaceprer", QStringLiteral("Aktualizace přerušena"))
                                 : Translate("Aktualizacedoko", QStringLiteral("Aktualizace dokončena"));
  // Two failures, for example, add a second line that gives the count 2.
  if (count.failed > 0)
    text += QLatin1Char('\n') +
            Translate("Nepodariloseaktual", QStringLiteral("Nepodařilo se aktualizovat filmů: %1")).arg(count.failed);
  ShowMessage(&window_, DlgKind::Information, text, DlgOk, Translate("Informace", QStringLiteral("Informace")));
}

void WebJobs::RunBatch(const QString& question, int total, const std::function<void(BatchCount&)>& walk) {
  if (ShowMessage(&window_, DlgKind::Question, question, DlgYes | DlgNo, Translate("Dotaz", QStringLiteral("Dotaz"))) !=
      DlgYes)
    return;
  // total is the denominator the waiting window shows beside each position.
  BatchCount count;
  count.total = total;
  {
    cancel_ = false;
    WaitingShown shown(*waiting_, running_);
    // Declared after WaitingShown, it is destroyed first, so quiet covers end while the window is
    // still up.
    const QuietCovers quiet(editor_);
    walk(count);
  }
  FinishBatch(count);
}

void WebJobs::acUpdateMediaExecute() {
  if (running_) return;
  saveQuestion_.AskSaveChanges();
  RunBatch(Translate("Prejetesiaktua",
                     QStringLiteral("Přejete si aktualizovat obrázky a hodnocení pro aktualní CD/DVD z WEBu ?")),
           browser_.FilmCount(), [this](BatchCount& count) { RefreshListedFilms(count, "acUpdateMedia"); });
}

void WebJobs::acUpdateAllExecute() {
  if (running_) return;
  saveQuestion_.AskSaveChanges();
  // The selection is saved before the walk changes it, and the film index is checked against the
  // restored medium's film count.
  const int medium = browser_.SelectedMediumIndex();
  const int film = browser_.SelectedFilmIndex();
  RunBatch(Translate("Prejetesiaktua0",
                     QStringLiteral("Přejete si aktualizovat obrázky a hodnocení pro všechny CD a DVD z WEBu ?")),
           int(CatalogueFilms(store_).size()), [&](BatchCount& count) {
             // MediaCount is read again on each pass, and a Storno stops the walk before the next
             // medium.
             for (int m = 0; m < browser_.MediaCount() && !count.cancelled; ++m) {
               browser_.SelectMediumIndex(m);
               RefreshListedFilms(count, "acUpdateAll");
             }
             // The user's selection comes back.
             if (medium >= 0) {
               browser_.SelectMediumIndex(medium);
               if (film >= 0 && film < browser_.FilmCount()) browser_.ShowFilmIndex(film);
             }
           });
}

}  // namespace cinedex
