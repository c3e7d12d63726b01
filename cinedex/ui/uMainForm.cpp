/*
 * Holds the main window: a splitter with the media browser on the left and the film detail part on
 * the right. Helper objects for media operations, site lamps, web jobs, lookup commands and the
 * finding window are built around it and call back into it as their host. InitializeCatalogue
 * loads the store and restores the saved selection and language. ApplyMainSettings and
 * StoreMainSettings read and write the store's main section. A user close goes through a save
 * question in closeEvent, while EndSession saves without asking. The closing_ and sessionEnding_
 * flags keep the two from running twice or against each other.
 */
#include "uMainForm.h"

#include "BusyPanel.h"
#include "CatalogueRecords.h"
#include "CsvImport.h"
#include "DialogScreenFit.h"
#include "DialogService.h"
#include "FilmDetailEditor.h"
#include "FindingWindowHost.h"
#include "KeyboardContextMenu.h"
#include "Language.h"
#include "LanguageFiles.h"
#include "LookupCommands.h"
#include "MediaOperations.h"
#include "QtText.h"
#include "RootDir.h"
#include "ServiceAddresses.h"
#include "SiteLamps.h"
#include "WebJobs.h"
#include "TextViewer.h"
#include "Translate.h"
#include "UnattendedDialogs.h"
#include "WindowPlacement.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"
#include "uFinding.h"
#include "uLangs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QSplitter>
#include <QTimer>

namespace cinedex {

QString CaptionVersion(const QString& version) {
  if (version.isEmpty()) return {};
  QStringList parts = version.split(QLatin1Char('.'));
  while (parts.size() < 4) parts << QStringLiteral("0");
  return QLatin1Char(' ') + parts.mid(0, 4).join(QLatin1Char('.'));
}

TfMainForm::TfMainForm(MainFormOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("fMainForm"));
  // Without a factory in the options, the detail part is a TFilmDetailEditor, and ending the
  // process leaves the Qt event loop with the given code.
  if (!options_.makeDetail)
    options_.makeDetail = [](TDtStorage& store, FilmDetailHost& host) -> FilmDetailPart* {
      return new TFilmDetailEditor(store, host);
    };
  if (!options_.endProcess) options_.endProcess = [](int code) { QCoreApplication::exit(code); };
  FormCreate();
}

TfMainForm::~TfMainForm() {
  // The child widgets outlive this part of the window. Hiding it would take
  // the focus away from an edited field whose focus-out handler (the title
  // tells the film list) calls back into the window: that happens now, while
  // the window is still whole.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void TfMainForm::FormCreate() {
  setWindowTitle(QStringLiteral("Cinedex") + CaptionVersion(options_.version));
  resize(1000, 700);
  language_ = new TLanguage(this);
  connect(language_, &TLanguage::OnAfterLoad, this, &TfMainForm::AfterLoadLngFile);

  auto* split = new QSplitter(Qt::Horizontal, this);
  // The detail part is made first because the browser and the media operations take it by
  // reference.
  detail_ = options_.makeDetail(CatalogueStore, *this);
  browser_ = new MediaBrowser(CatalogueStore, *detail_, *this, split);
  split->addWidget(browser_);
  split->addWidget(detail_->Widget());
  // Room beyond the editor's own size goes to the media and film lists.
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 0);
  setCentralWidget(split);

  // Every 250 ms this timer turns the selected medium's icon and ticks the detail part's blinking,
  // as wired in WireParts. It starts only after the whole window is built.
  tmrBliking = new QTimer(this);
  tmrBliking->setObjectName(QStringLiteral("tmrBliking"));
  tmrBliking->setInterval(250);
  mediaOps_ = new MediaOperations(*this, *browser_, *detail_);
  // The site lamps and web jobs need the concrete editor, so with any other detail part they stay
  // null and FirstIdle starts no lamps.
  if (auto* editor = dynamic_cast<TFilmDetailEditor*>(detail_)) {
    lamps_ = new SiteLamps(*editor, this);
    webJobs_ = new WebJobs(*this, CatalogueStore, *browser_, *editor, *this);
  }
  lookupCommands_ = new LookupCommands(*this, this);
  WireParts();
  WireWebSearch();
  findingHost_ = std::make_unique<FindingWindowHost>(CatalogueStore, *browser_, *detail_);
  finding_ = new TfFinding(CatalogueStore, *findingHost_, this);
  BuildServices();
  BuildMenus();
  BuildToolbars();
  InstallKeyboardContextMenu(*this);
  new DialogScreenFit(this);
  RetranslateUi();
  TranslateForm(this);
  tmrBliking->start();

  // Only the database object is made here; the catalogue is loaded later by InitializeCatalogue,
  // and until then EndSession saves nothing.
  database_ = std::make_unique<CatalogueDatabase>(CatalogueStore, RootDir(), *this);
}

void TfMainForm::WireParts() {
  connect(tmrBliking, &QTimer::timeout, browser_, &MediaBrowser::RotateSelectedIcon);
  connect(tmrBliking, &QTimer::timeout, this, [this] { detail_->BlinkTick(); });
  // While a medium is renamed, Enter belongs to the name edit, not to the save button.
  connect(browser_, &MediaBrowser::RenamingMedium, this, [this](bool on) { detail_->SetSaveDefault(!on); });
  MediaOperations* ops = mediaOps_;
  connect(browser_, &MediaBrowser::RemoveMediumRequested, ops, [ops] { ops->acRemoveMediumExecute(); });
  connect(browser_, &MediaBrowser::RemoveFilmRequested, ops, [ops] { ops->acRemoveFilmExecute(); });
  connect(browser_, &MediaBrowser::AddFilmRequested, ops, [ops] { ops->acAddFilmExecute(); });
  connect(browser_, &MediaBrowser::MediumTypeShown, ops, &MediaOperations::ShowMediumType);
}

QString TfMainForm::TempMediumCaption() { return TemporaryMediumCaption(); }

bool TfMainForm::SaveDatabase() { return database_->SaveDatabase(); }

void TfMainForm::ShowFilmTitle(const QString& title) { browser_->SetSelectedFilmText(title); }

void TfMainForm::FilmSaved() {
  browser_->ResortFilms();
  browser_->ShowStatusTexts();  // a saved disc count may have changed the medium's
}

void TfMainForm::EditGuid() { mediaOps_->btnGuidClick(); }

QStringList TfMainForm::LookupEntries(LookupKind kind) { return detail_->LookupEntries(kind); }

void TfMainForm::LookupEntryRenamed(LookupKind kind, const QStringList& entries, const QString& old,
                                    const QString& renamed) {
  detail_->RenameLookupEntry(kind, entries, old, renamed);
}

// The lookup lists go through a save into the store and a load back. The film list is then clicked
// again so the shown film is redisplayed, and the detail part's pending changes are discarded. All
// of this also runs when removed is empty.
void TfMainForm::LookupEntriesRemoved(LookupKind kind, const QStringList& removed) {
  detail_->RemoveLookupEntries(kind, removed);
  detail_->SaveLookupLists(CatalogueStore);
  detail_->LoadLookupLists(CatalogueStore);
  browser_->lbxFilmsClick();
  detail_->DiscardChanges();
}

// The lookup lists are loaded after the database and the media tree, and the language file named
// in main\Lang is applied before the saved selection comes back. catalogueReady_ is set only once
// all of these steps have run.
void TfMainForm::InitializeCatalogue() {
  detail_->EnableFilmDetail(false);
  database_->LoadDatabase();
  browser_->LoadMediaTree();
  detail_->LoadLookupLists(CatalogueStore);
  SetLanguageFile(FromCp1250(XmlReadPathStr(CatalogueStore.Root(), "main\\Lang", "", false)));
  RestoreSelection();
  browser_->ShowStatusTexts();
  catalogueReady_ = true;
}

void TfMainForm::RestoreSelection() {
  TDtNode* main = MainSection(CatalogueStore);
  const int mediasindex = XmlReadInt(main, "mediasindex", -1);
  // A missing value reads as -1, and any index outside the media restores nothing, neither a
  // medium nor a film.
  if (!IndexWithin(mediasindex, browser_->MediaCount())) return;
  // If the medium is already selected, its change handler is run directly; any other medium is
  // selected by its index.
  if (browser_->SelectedMediumIndex() == mediasindex)
    browser_->tvMediaChange();
  else
    browser_->SelectMediumIndex(mediasindex);
  const int filmindex = XmlReadInt(main, "filmindex", -1);
  if (IndexWithin(filmindex, browser_->FilmCount())) {
    browser_->SelectFilmIndex(filmindex);
    browser_->lbxFilmsClick();
  }
}

void TfMainForm::ApplyMainSettings(TDtStorage& store) {
  TDtNode* main = MainSection(store);
  // Each read may throw for a value that is not a Boolean; the load reports it.
  finding_->SetIgnoreDiacritics(XmlReadBool(main, "findingdia", false));
  const bool stretch = XmlReadBool(main, "stretchpictures", false);
  const bool advanced = XmlReadBool(main, "showadvancedpanel", true);
  Roztahovatobrzky1->setChecked(stretch);
  detail_->SetStretchPictures(stretch);
  Rozennstrojovlita1->setChecked(advanced);
  browser_->SetUpperToolbarVisible(advanced);
  QtWindowGeometry geometry(this, true);
  TWindowBounds bounds;
  XmlLoadWindowPos(&geometry, main, "", bounds, true, true);
}

void TfMainForm::StoreMainSettings(TDtStorage& store) {
  TDtNode* root = store.Root();
  // A store without a root node gets no settings.
  if (!root) return;
  TDtNode* main = MainSection(store);
  if (!main) main = store.AddSection(root, "main");
  QtWindowGeometry geometry(this, true);
  XmlSaveWindowPos(&geometry, main, "", true);
  store.SetValue(main, "Lang", ToCp1250(currentLanguageFile_));
  store.SetValue(main, "stretchpictures", Roztahovatobrzky1->isChecked() ? "1" : "0");
  store.SetValue(main, "showadvancedpanel", Rozennstrojovlita1->isChecked() ? "1" : "0");
  store.SetValue(main, "findingdia", finding_->IgnoreDiacritics() ? "1" : "0");
  const int medium = browser_->SelectedMediumIndex();
  // With no medium selected, mediaslevel and mediasindex are both stored as -1, and
  // RestoreSelection then restores nothing on the next start.
  store.SetValue(main, "mediaslevel", medium >= 0 ? "0" : "-1");
  store.SetValue(main, "mediasindex", std::to_string(medium));
  store.SetValue(main, "filmindex", std::to_string(browser_->SelectedFilmIndex()));
  DropCatalogueServiceAddresses(store);
}

void TfMainForm::SaveLookupLists(TDtStorage& store) { detail_->SaveLookupLists(store); }

void TfMainForm::ShowCatalogueMessage(const CatalogueMessage& message) {
  QStringList lines;
  for (const TextKey& line : message.lines) {
    QString text = Translate(line.key, line.defaultText);
    // Every "%1" in the translated line is replaced; for example, "Soubor %1" with the argument
    // a.xml becomes "Soubor a.xml".
    if (!line.argument.isEmpty()) text.replace(QStringLiteral("%1"), line.argument);
    lines << text;
  }
  ShowMessage(this, message.kind, lines.join(QLatin1Char('\n')), DlgOk,
              Translate(message.caption.key, message.caption.defaultText));
}

void TfMainForm::SetLanguageFile(const QString& path) {
  // The requested path is kept even when no file matches, so it is stored again at close. An empty
  // path with no match shows no warning.
  currentLanguageFile_ = path;
  const QString root = QString::fromStdString(RootDir());
  const QString file = FindLanguageFile(LanguageFiles(root), path);
  if (!file.isEmpty()) {
    currentLanguageFile_ = file;
    language_->LoadLanguageFile(file, this, root);
  } else if (!path.isEmpty()) {
    // Not translated: the file that would translate it is the one missing.
    ShowMessage(this, DlgKind::Warning, QStringLiteral("Program nenalezl zvolený soubor s překladem !"), DlgOk,
                QStringLiteral("Upozornění"));
  }
}

void TfMainForm::acSetLangsExecute() {
  const QString root = QString::fromStdString(RootDir());
  TfLangs chooser(root, currentLanguageFile_, this);
  // Cancelling the chooser, or choosing nothing, keeps the current language.
  if (chooser.exec() != QDialog::Accepted || chooser.ChosenFile().isEmpty()) return;
  currentLanguageFile_ = chooser.ChosenFile();
  language_->LoadLanguageFile(currentLanguageFile_, this, root);
}

void TfMainForm::AfterLoadLngFile(QWidget* form) {
  // Only a file loaded for the main window itself refreshes the browser's status texts; loads for
  // other forms are ignored.
  if (form == this) browser_->ShowStatusTexts();
}

void TfMainForm::Rozennstrojovlita1Click() { browser_->SetUpperToolbarVisible(Rozennstrojovlita1->isChecked()); }

bool TfMainForm::SaveOrDiscard(DlgButtons buttons) {
  const DlgButton answer =
      ShowMessage(this, DlgKind::Question, Translate("Chceteulozitzm", QStringLiteral("Chcete uložit změny?")),
                  buttons, Translate("Dotaz", QStringLiteral("Dotaz")));
  // Only Cancel refuses. Yes saves the film, and any other answer discards the changes.
  if (answer == DlgCancel) return false;
  if (answer == DlgYes) {
    detail_->SaveFilm();
  } else {
    detail_->DiscardChanges();
    // The list may show an edited title; the stored one comes back.
    browser_->ShowStoredFilmText();
  }
  return true;
}

// The result tells whether there was an unsaved edit to settle, not which answer was given.
bool TfMainForm::AskSaveChanges() {
  if (!detail_->IsDirty()) return false;
  SaveOrDiscard(DlgYes | DlgNo);
  return true;
}

void TfMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The layout work in FormShow runs on the first show only.
  if (!shownOnce_) {
    shownOnce_ = true;
    FormShow();
  }
}

void TfMainForm::FormShow() {
  // Wide enough for the lists' tool buttons and the editor where the screen
  // allows; a small screen gets a narrower window with the rest of the
  // buttons behind the tool bar's arrow.
  auto* split = static_cast<QSplitter*>(centralWidget());
  const int lists = browser_->sizeHint().width();
  const int editor = detail_->Widget()->sizeHint().width();
  // The target width is the window's frame around the splitter, plus the lists' hint, the handle
  // and the editor's hint. For example, a 1000 px window with a 990 px splitter, a 400 px list
  // hint, a 5 px handle and a 600 px editor hint gives 10 + 400 + 5 + 600 = 1015. expandedTo never
  // shrinks the window, and a height of 0 keeps the current height.
  resize(size().expandedTo(QSize(width() - split->width() + lists + split->handleWidth() + editor, 0)));
  KeepInsideScreen(*this);
  // The lists get their hinted width, and the editor gets the rest.
  split->setSizes({lists, split->width() - lists - split->handleWidth()});
  browser_->FocusMedia();
  repaint();
  // Runs once the event loop has nothing else to do.
  QTimer::singleShot(0, this, &TfMainForm::FirstIdle);
}

void TfMainForm::FirstIdle() {
  const QString root = QString::fromStdString(RootDir());
  const QString version = root + QStringLiteral("Version");
  // WhatsNew.txt opens without blocking while the Version file exists. The Version file is then
  // deleted unless the first parameter is /NoDelVersion, so the notes appear once.
  if (QFile::exists(version)) {
    TextViewerOptions o;
    o.readOnly = true;
    o.wordWrap = true;
    o.modal = false;
    o.owner = this;
    ShowTextViewer(root + QStringLiteral("WhatsNew.txt"), QString(),
                   Translate("Novinkyvprogra", QStringLiteral("Novinky v programu Cinedex")), o);
    if (options_.parameters.value(0) != QStringLiteral("/NoDelVersion")) QFile::remove(version);
  }
  // The sites are probed only when lamps exist and the options ask for it.
  if (lamps_ && options_.probeSites) lamps_->Start(CatalogueStore);
  emit FirstIdleReached();
}

// A clean film closes at once; an unsaved one gets a question with Cancel.
bool TfMainForm::FormCloseQuery() { return !detail_->IsDirty() || SaveOrDiscard(DlgYes | DlgNo | DlgCancel); }

void TfMainForm::FormClose() {
  SaveAtClose(true);
  // The process ends with 0 whatever SaveAtClose reports.
  options_.endProcess(0);
}

void TfMainForm::EndSession() {
  if (sessionEnding_) return;
  // Setting closing_ makes any later closeEvent accept at once, without asking.
  sessionEnding_ = closing_ = true;
  // A close may be under way with its question open; this ends it too.
  UnattendedDialogs unattended;
  bool saved = true;
  if (catalogueReady_) {
    saved = SaveAtClose(false);
    if (!saved)
      UnattendedDialogs::Report(QStringLiteral("Katalog nebyl uložen, soubor %1 zůstal, jak byl: %2")
                                    .arg(QString::fromStdString(database_->DatabasePath()),
                                         QString::fromLocal8Bit(database_->SaveError().c_str())));
  }
  (options_.endAtOnce ? options_.endAtOnce : options_.endProcess)(saved ? 0 : 1);
}

bool TfMainForm::SaveAtClose(bool askAboutFilm) {
  BusyPanelScope busy(this, Translate("Ukoncujiprogram", QStringLiteral("Ukončuji program...")));
  // A close asked for by the user may ask about the film with Yes and No. An ending session saves
  // an unsaved film without asking.
  if (askAboutFilm)
    AskSaveChanges();
  else if (detail_->IsDirty())
    detail_->SaveFilm();
  const bool saved = database_->SaveDatabase();
  // Temp.tmp is removed whether or not the database was saved.
  QFile::remove(QString::fromStdString(RootDir()) + QStringLiteral("Temp.tmp"));
  return saved;
}

void TfMainForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QMainWindow::changeEvent(event);
}

void TfMainForm::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  // The question can be open when EndSession runs, so closing_ is checked again once it returns.
  const bool mayClose = FormCloseQuery();
  // The session may have ended while the question was open; it saved everything.
  if (closing_) {
    event->accept();
    return;
  }
  if (!mayClose) {
    event->ignore();
    return;
  }
  // Set before FormClose, so that any close that comes while it runs is accepted at once.
  closing_ = true;
  FormClose();
  event->accept();
}

}  // namespace cinedex
