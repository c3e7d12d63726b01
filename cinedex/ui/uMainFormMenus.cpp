// The main window's menu bar and toolbars: the frame's own items and the
// actions its parts make, and their texts in the current language.

#include "DialogService.h"
#include "DiscFilms.h"
#include "FilmDetailPart.h"
#include "LookupCommands.h"
#include "MediaOperations.h"
#include "FilmPrintJob.h"
#include "NamedObject.h"
#include "Translate.h"
#include "uFinding.h"
#include "uMainForm.h"
#include "uPrePrint.h"
#include "WebJobs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace cinedex {

// Fills the menu bar from the window's own actions and those made by mediaOps_, discFilms_,
// lookupCommands_, webJobs_ and update_ (A1). All of these, and finding_, must exist before this
// runs; discFilms_ and A1 come from BuildServices. Titles and texts stay empty until RetranslateUi
// sets them.
void TfMainForm::BuildMenus() {
  MediaOperations& ops = *mediaOps_;
  Soubor1 = Named<QMenu>("Soubor1", menuBar());
  menuBar()->addMenu(Soubor1);
  acPrintAllMovies = Named<QAction>("acPrintAllMovies", this);
  acPrintAllMovies->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  // Prints every film of the catalogue store, not only the selected medium's films.
  connect(acPrintAllMovies, &QAction::triggered, this, [this] { PrintFilms(this, CatalogueFilms(CatalogueStore)); });
  Soubor1->addAction(acPrintAllMovies);
  ExportdoXLSExcel1 = Named<QAction>("ExportdoXLSExcel1", this);
  // Export is the finding window's job; finding_ must already exist for this connection.
  connect(ExportdoXLSExcel1, &QAction::triggered, finding_, &TfFinding::ExportCsv);
  Soubor1->addAction(ExportdoXLSExcel1);
  ImportzCSV1 = Named<QAction>("ImportzCSV1", this);
  connect(ImportzCSV1, &QAction::triggered, this, &TfMainForm::ImportzCSV1Click);
  Soubor1->addAction(ImportzCSV1);
  Soubor1->addSeparator();
  Konec1 = Named<QAction>("Konec1", this);
  Konec1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // Goes through QWidget::close, so Konec takes the same closeEvent path as the window's close
  // button.
  connect(Konec1, &QAction::triggered, this, &QWidget::close);
  Soubor1->addAction(Konec1);

  Funkce1 = Named<QMenu>("Funkce1", menuBar());
  menuBar()->addMenu(Funkce1);
  // The same QAction objects also sit on the toolbar, so when MediaOperations enables or disables
  // one, both places follow.
  Funkce1->addActions({ops.acAddCD, ops.acAddMultiCD, ops.acAddDVD, ops.Doasnmedium1});
  Funkce1->addAction(discFilms_->Pidatfilmyzmedia1);
  Zmnittypmedia1 = Named<QMenu>("Zmnittypmedia1", Funkce1);
  Funkce1->addMenu(Zmnittypmedia1);
  Zmnittypmedia1->addActions({ops.JednoCD2, ops.VceCD2, ops.JednoDVD1});
  Funkce1->addSeparator();
  Funkce1->addActions({ops.acRemoveMedium, ops.acAddFilm, ops.acRemoveFilm});
  Funkce1->addSeparator();
  acFind = Named<QAction>("acFind", this);
  acFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  // The single finding window is shown, raised and activated, never created anew, so its last
  // search stays.
  connect(acFind, &QAction::triggered, this, [this] {
    finding_->show();
    finding_->raise();
    finding_->activateWindow();
  });
  Funkce1->addAction(acFind);
  // webJobs_ is null without the full editor; the web update items are then left out here and on
  // the toolbar.
  if (webJobs_) {
    Funkce1->addSeparator();
    Funkce1->addActions({webJobs_->acUpdateMovie, webJobs_->acUpdateMedia, webJobs_->acUpdateAll});
  }

  Spravovat1 = Named<QMenu>("Spravovat1", menuBar());
  menuBar()->addMenu(Spravovat1);
  Spravovat1->addActions({ops.Provstzlohu1, ops.V2});
  const LookupCommands& lookups = *lookupCommands_;
  Spravovat1->addSeparator();
  Spravovat1->addActions({lookups.acLangAdmin, lookups.acDirectorAdmin, lookups.acGenreAdmin, lookups.acActorAdmin});
  Spravovat1->addSeparator();
  Spravovat1->addAction(lookups.acInformation);

  Nastaveni1 = Named<QMenu>("Nastaveni1", menuBar());
  menuBar()->addMenu(Nastaveni1);
  Roztahovatobrzky1 = Named<QAction>("Roztahovatobrzky1", this);
  Roztahovatobrzky1->setCheckable(true);
  // Redraws the shown film with the new stretch setting by replaying a click on the film list;
  // with no films there is nothing to redraw.
  connect(Roztahovatobrzky1, &QAction::toggled, this, [this](bool on) {
    detail_->SetStretchPictures(on);
    if (browser_->FilmCount() > 0) browser_->lbxFilmsClick();
  });
  Rozennstrojovlita1 = Named<QAction>("Rozennstrojovlita1", this);
  Rozennstrojovlita1->setCheckable(true);
  // Checked from the start. Only triggered is connected, and setChecked emits toggled, so this
  // line does not run Rozennstrojovlita1Click.
  Rozennstrojovlita1->setChecked(true);
  connect(Rozennstrojovlita1, &QAction::triggered, this, &TfMainForm::Rozennstrojovlita1Click);
  Nastaveni1->addActions({Roztahovatobrzky1, Rozennstrojovlita1});

  // "Program" stands at the right end of the menu bar. A menu bar of its own
  // there draws its title exactly as the other titles, on the same line.
  auto* rightBar = new QMenuBar(menuBar());
  rightBar->setObjectName(QStringLiteral("mnuRight"));
  // The title is empty here; RetranslateUi gives it its text.
  Program1 = rightBar->addMenu(QString());
  Program1->setObjectName(QStringLiteral("Program1"));
  QMenu* programMenu = Program1;
  Oprogramu1 = Named<QAction>("Oprogramu1", this);
  connect(Oprogramu1, &QAction::triggered, this, [this] {
    ShowMessage(this, DlgKind::Information,
                QStringLiteral("Cinedex") + CaptionVersion(options_.version) + QLatin1Char('\n') +
                    Translate("Katalogfilmu", QStringLiteral("Katalog filmů na CD a DVD")),
                DlgOk, Translate("Oprogramucap", QStringLiteral("O programu")));
  });
  acSetLangs = Named<QAction>("acSetLangs", this);
  connect(acSetLangs, &QAction::triggered, this, &TfMainForm::acSetLangsExecute);
  programMenu->addAction(acSetLangs);
  programMenu->addAction(A1);
  programMenu->addAction(Oprogramu1);
  // The corner widget keeps Program at the right end however wide the window is.
  menuBar()->setCornerWidget(rightBar, Qt::TopRightCorner);
}

// Builds the fixed media toolbar and fills the browser's upper toolbar and film list actions. It
// dereferences mediaOps_, lookupCommands_ and browser_ and uses acFind, so BuildMenus must have
// run first.
void TfMainForm::BuildToolbars() {
  MediaOperations& ops = *mediaOps_;
  tbMedia = addToolBar(QString());
  tbMedia->setObjectName(QStringLiteral("tbMedia"));
  tbMedia->setMovable(false);
  // The first button also drops down the list of every kind of medium.
  auto* add = new QToolButton(tbMedia);
  add->setObjectName(QStringLiteral("tbAddMedium"));
  // A click on the button's main part runs acAddCD; its arrow drops down all three medium kinds.
  add->setPopupMode(QToolButton::MenuButtonPopup);
  add->setDefaultAction(ops.acAddCD);
  auto* kinds = new QMenu(add);
  kinds->addActions({ops.acAddCD, ops.acAddMultiCD, ops.acAddDVD});
  add->setMenu(kinds);
  tbMedia->addWidget(add);
  // Multi-CD and DVD also get buttons of their own next to the split button.
  tbMedia->addActions({ops.acAddMultiCD, ops.acAddDVD});
  if (webJobs_) {
    tbMedia->addSeparator();
    tbMedia->addActions({webJobs_->acUpdateMovie, webJobs_->acUpdateMedia, webJobs_->acUpdateAll});
  }

  for (QAction* action : {lookupCommands_->acInformation, lookupCommands_->acLangAdmin,
                          lookupCommands_->acDirectorAdmin, lookupCommands_->acGenreAdmin,
                          lookupCommands_->acActorAdmin, ops.Provstzlohu1})
    browser_->AddUpperToolAction(action);
  // Names the control that the browser makes for acFind, so it can be found as tbFind.
  browser_->AddUpperToolAction(acFind)->setObjectName(QStringLiteral("tbFind"));
  // These operations' actions act on the browser's film list.
  browser_->SetFilmListActions({ops.Koprovat1, ops.V1, ops.Vloit1});
}

// Sets every text of the menus and toolbars through Translate, with the Czech text as the
// fallback, then hands over to the parts that make their own actions.
void TfMainForm::RetranslateUi() {
  Soubor1->setTitle(Translate("Soubor", QStringLiteral("&Soubor")));
  acPrintAllMovies->setText(Translate("Tiskseznamu", QStringLiteral("&Tisk seznamu filmů...")));
  ExportdoXLSExcel1->setText(Translate("ExportdoCSV", QStringLiteral("&Export do CSV...")));
  ImportzCSV1->setText(Translate("ImportzCSV", QStringLiteral("&Import z CSV...")));
  Konec1->setText(Translate("Konec", QStringLiteral("&Konec")));
  acFind->setText(Translate("Hledat", QStringLiteral("&Hledat...")));
  Funkce1->setTitle(Translate("Funkce", QStringLiteral("&Funkce")));
  Zmnittypmedia1->setTitle(Translate("Zmenittypmedia", QStringLiteral("Změnit &typ media...")));
  Spravovat1->setTitle(Translate("Spravovat", QStringLiteral("Sp&ravovat")));
  Nastaveni1->setTitle(Translate("Nastaveni", QStringLiteral("&Nastavení")));
  Roztahovatobrzky1->setText(Translate("Roztahovatobr", QStringLiteral("&Roztahovat obrázky")));
  Rozennstrojovlita1->setText(Translate("Rozsirenanastr", QStringLiteral("Rozšířená &nástrojová lišta")));
  Program1->setTitle(Translate("Program", QStringLiteral("&Program")));
  acSetLangs->setText(Translate("Jazykprogramu", QStringLiteral("&Jazyk programu...")));
  Oprogramu1->setText(Translate("Oprogramu", QStringLiteral("&O programu...")));
  tbMedia->setWindowTitle(Translate("Media", QStringLiteral("Média")));
  // The arrow stays outside the text: a Windows-1250 language file cannot carry it.
  browser_->SetEmptyHint(Translate("Zacnete", QStringLiteral("Katalog je prázdný. Začněte:")) + QLatin1Char(' ') +
                         QString(Funkce1->title()).remove(QLatin1Char('&')) + QStringLiteral(" → ") +
                         Translate("ZacnetePridat", QStringLiteral("Přidat CD/DVD")));
  // Sets A1's text, among others; A1 sits in the Program menu built above.
  RetranslateServices();
  // The operations are no widget: no language change reaches them by itself.
  mediaOps_->RetranslateUi();
  // Skipped when the full editor is absent and no web jobs exist.
  if (webJobs_) webJobs_->RetranslateUi();
  lookupCommands_->RetranslateUi();
}

}  // namespace cinedex
