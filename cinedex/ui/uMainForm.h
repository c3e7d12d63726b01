#pragma once
// The main window of Cinedex: a frame that owns the catalogue store and wires
// its parts (the media browser, the film detail on the right, the media and
// film operations) together. It also carries the start-up and shutdown
// sequence.

#include "CatalogueDatabase.h"
#include "CatalogueHost.h"
#include "DialogService.h"
#include "FilmDetailHost.h"
#include "LookupAdminHost.h"
#include "MediaBrowser.h"
#include "MediaOperationsHost.h"
#include "OnlineUpdate.h"
#include "XmlDsq4.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QProgressBar;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class TfFinding;
class TLanguage;

// Cinedex's windows live in a namespace of their own, apart from the other programs' TfMainForm.
namespace cinedex {

class DiscFilms;
class DonationPicture;
class FilmDetailPart;
class FilmWebSearch;
class FindingWindowHost;
class LookupCommands;
class MediaOperations;
class SiteLamps;
class WebJobs;

struct MainFormOptions {
  QStringList parameters;   // command-line parameters, --data-dir already removed
  QString version;          // "4.0.0"; empty: the caption carries none
  // Makes the right half over the window's store; the default is the film
  // detail editor.
  std::function<FilmDetailPart*(TDtStorage& store, FilmDetailHost& host)> makeDetail;
  // Ends the process after the close; the program quits its event loop.
  std::function<void(int code)> endProcess;
  // Ends the process where the session end finds it: in a dialog's loop or
  // before the event loop runs; nothing after it may run. The program exits
  // directly; unset, endProcess is called.
  std::function<void(int code)> endAtOnce;
  // The availability lamps probe the film sites from the first idle moment;
  // off, they stay red and nothing is sent (tests talk to no site).
  bool probeSites = false;
};

// The data folder is RootDir(), set once at start.
class TfMainForm : public QMainWindow,
                   public CatalogueHost,
                   public MediaOperationsHost,
                   public FilmDetailHost,
                   public UpdateHost,
                   public LookupAdminHost {
  Q_OBJECT
 public:
  explicit TfMainForm(MainFormOptions options, QWidget* parent = nullptr);
  ~TfMainForm() override;

  void InitializeCatalogue();
  void RestoreSelection();
  void FirstIdle();
  // The detail editor's save question; true when it asked.
  bool AskSaveChanges() override;
  bool FormCloseQuery();
  void FormClose();
  // The session ends (a termination signal, the session manager's commit
  // request), whatever dialog is open: the close path without questions.
  // Unsaved film edits are saved, the database is written, the program ends
  // (exit code 1 when the catalogue could not be written; the reason goes to
  // standard error). Before the catalogue is fully in the window there is
  // nothing of the user's to save, and nothing is written.
  void EndSession();
  void Rozennstrojovlita1Click();
  // The language chosen at start (the stored "Lang"); empty keeps the built-in Czech.
  void SetLanguageFile(const QString& path);
  void acSetLangsExecute();
  void ImportzCSV1Click();
  void AfterLoadLngFile(QWidget* form);
  const QString& CurrentLanguageFile() const { return currentLanguageFile_; }
  // Fetches a joke into the donation picture's hint; the program calls it at
  // the first idle moment.
  void StartJokeFetch();

  // CatalogueHost
  void ApplyMainSettings(TDtStorage& store) override;
  void StoreMainSettings(TDtStorage& store) override;
  void SaveLookupLists(TDtStorage& store) override;
  void ShowCatalogueMessage(const CatalogueMessage& message) override;

  // MediaOperationsHost
  QWidget* Window() override { return this; }
  TDtStorage& Store() override { return CatalogueStore; }
  QString ProgramName() override { return QStringLiteral("Cinedex"); }
  QString TempMediumCaption() override;
  bool SaveDatabase() override;
  void StartFilmSearch(const QString& title, bool searchImdb, bool searchFdb, bool searchCsfd) override;

  // FilmDetailHost
  void ShowFilmTitle(const QString& title) override;
  void FilmSaved() override;
  void EditGuid() override;
  void SearchTitle(int tag, const QString& text) override;

  // UpdateHost
  bool SaveBeforeEnd() override;
  void ShowUpdateProgress(qint64 bytesRead, qint64 total) override;
  void HideUpdateProgress() override;
  void EndProcess() override;

  // LookupAdminHost
  QStringList LookupEntries(LookupKind kind) override;
  void LookupEntryRenamed(LookupKind kind, const QStringList& entries, const QString& old,
                          const QString& renamed) override;
  void LookupEntriesRemoved(LookupKind kind, const QStringList& removed) override;

  TDtStorage CatalogueStore;
  MediaBrowser* Browser() const { return browser_; }
  FilmDetailPart* Detail() const { return detail_; }
  MediaOperations& Operations() { return *mediaOps_; }
  WebJobs* Jobs() const { return webJobs_; }
  // The title search on the film sites and its result dialog.
  FilmWebSearch& WebSearch() { return *webSearch_; }

 signals:
  // The first idle moment after the window is shown: the availability probes
  // and the joke feed start from here.
  void FirstIdleReached();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Asks whether to save the right half's changes, then saves or drops them;
  // false when the answer was Cancel.
  bool SaveOrDiscard(DlgButtons buttons);
  void FormCreate();
  void FormShow();
  // Saves the film (asking first, or not) and the database; false when the
  // database could not be written.
  bool SaveAtClose(bool askAboutFilm);
  void WireParts();
  void WireWebSearch();
  void BuildMenus();
  void BuildToolbars();
  void RetranslateUi();
  // The bottom bar with the update progress, and the services' menu items.
  void BuildServices();
  void RetranslateServices();

  MainFormOptions options_;
  std::unique_ptr<CatalogueDatabase> database_;
  MediaBrowser* browser_ = nullptr;
  FilmDetailPart* detail_ = nullptr;
  MediaOperations* mediaOps_ = nullptr;  // a child of the window
  SiteLamps* lamps_ = nullptr;           // a child; none without the full editor
  WebJobs* webJobs_ = nullptr;           // likewise
  LookupCommands* lookupCommands_ = nullptr;  // a child of the window
  FilmWebSearch* webSearch_ = nullptr;   // a child of the window

  QMenu* Soubor1 = nullptr;
  QMenu* Funkce1 = nullptr;
  QMenu* Zmnittypmedia1 = nullptr;
  QMenu* Spravovat1 = nullptr;
  QMenu* Nastaveni1 = nullptr;
  QMenu* Program1 = nullptr;
  QToolBar* tbMedia = nullptr;
  QAction* acPrintAllMovies = nullptr;
  QAction* ExportdoXLSExcel1 = nullptr;
  QAction* ImportzCSV1 = nullptr;
  QAction* Konec1 = nullptr;
  QAction* acFind = nullptr;
  QAction* Roztahovatobrzky1 = nullptr;
  QAction* Rozennstrojovlita1 = nullptr;
  QAction* Oprogramu1 = nullptr;
  QAction* acSetLangs = nullptr;
  QAction* A1 = nullptr;  // "Aktualizace z Internetu..."
  QProgressBar* ProgressBar = nullptr;
  QLabel* lblDwnldState = nullptr;
  TOnlineUpdate* update_ = nullptr;
  DonationPicture* imPayPal = nullptr;
  DiscFilms* discFilms_ = nullptr;
  QTimer* tmrBliking = nullptr;

  TLanguage* language_ = nullptr;  // a child of the window, made before every other form
  std::unique_ptr<FindingWindowHost> findingHost_;
  TfFinding* finding_ = nullptr;  // one for the whole run
  QString currentLanguageFile_;
  bool shownOnce_ = false;
  bool catalogueReady_ = false;  // InitializeCatalogue has run to its end
  bool closing_ = false;
  bool sessionEnding_ = false;
};

// " 4.0.0.0" for "4.0.0": the four numbers of the version; empty for none.
QString CaptionVersion(const QString& version);

}  // namespace cinedex
