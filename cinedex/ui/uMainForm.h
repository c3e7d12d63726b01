#pragma once
// The main window of Cinedex: a frame that owns the catalogue store and wires
// its parts (the media browser, the film detail on the right, the media and
// film operations) together. It also carries the start-up and shutdown
// sequence.

#include "CatalogueDatabase.h"
#include "CatalogueHost.h"
#include "DialogService.h"
#include "MediaBrowser.h"
#include "XmlDsq4.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

class BrowserMediaHost;
class FilmDetailPart;
class MediaOperations;
class QAction;
class QTimer;
class TFilmDetailEditor;

struct MainFormOptions {
  std::string rootDir;      // ends with "/"
  QStringList parameters;   // command-line parameters, --data-dir already removed
  QString version;          // "4.0.0"; empty: the caption carries none
  // Makes the right half over the window's store; the default is the film
  // detail editor.
  std::function<FilmDetailPart*(TDtStorage& store, const std::string& rootDir)> makeDetail;
  // Ends the process after the close; the program quits its event loop.
  std::function<void(int code)> endProcess;
};

class TfMainForm : public QMainWindow, public CatalogueHost {
  Q_OBJECT
 public:
  explicit TfMainForm(MainFormOptions options, QWidget* parent = nullptr);
  ~TfMainForm() override;

  void InitializeCatalogue();
  void RestoreSelection();
  void FirstIdle();
  // The detail editor's save question; true when it asked.
  bool AskSaveChanges();
  bool FormCloseQuery();
  void FormClose();
  void Rozennstrojovlita1Click();

  // CatalogueHost
  void ApplyMainSettings(TDtStorage& store) override;
  void StoreMainSettings(TDtStorage& store) override;
  void SaveLookupLists(TDtStorage& store) override;
  void ShowCatalogueMessage(const CatalogueMessage& message) override;

  TDtStorage CatalogueStore;
  QString TempMediumCaption;
  MediaBrowser* Browser() const { return browser_; }
  FilmDetailPart* Detail() const { return detail_; }
  MediaOperations& Operations() { return *mediaOps_; }

  QAction* Konec1 = nullptr;
  QAction* Roztahovatobrzky1 = nullptr;
  QAction* Rozennstrojovlita1 = nullptr;
  QAction* Oprogramu1 = nullptr;
  QTimer* tmrBliking = nullptr;

 signals:
  // The first idle moment after the window is shown: the availability probes
  // and the joke feed start from here.
  void FirstIdleReached();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Asks whether to save the right half's changes, then saves or drops them;
  // false when the answer was Cancel.
  bool SaveOrDiscard(DlgButtons buttons);
  void FormCreate();
  void FormShow();
  void WireEditor(TFilmDetailEditor& editor);
  void MakeOperations();
  void BuildMenus();
  void BuildToolbars();

  MainFormOptions options_;
  std::unique_ptr<CatalogueDatabase> database_;
  MediaBrowser* browser_ = nullptr;
  FilmDetailPart* detail_ = nullptr;
  // The host outlives the operations that use it.
  std::unique_ptr<BrowserMediaHost> mediaHost_;
  std::unique_ptr<MediaOperations> mediaOps_;
  bool findingdia_ = false;  // the find dialog's "Ignorovat diakritiku", kept until that dialog exists
  std::string languageFile_;
  bool shownOnce_ = false;
  bool closing_ = false;
};

// " 4.0.0.0" for "4.0.0": the four numbers of the version; empty for none.
QString CaptionVersion(const QString& version);
