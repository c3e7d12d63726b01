// The main window's menu bar and toolbars: the frame's own items and the
// actions its parts make.

#include "DialogService.h"
#include "FilmDetailPart.h"
#include "MediaOperations.h"
#include "Translate.h"
#include "uMainForm.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

void TfMainForm::BuildMenus() {
  MediaOperations& ops = *mediaOps_;
  QMenu* file = menuBar()->addMenu(Translate("Soubor", QStringLiteral("&Soubor")));
  file->setObjectName(QStringLiteral("Soubor1"));
  Konec1 = file->addAction(Translate("Konec", QStringLiteral("&Konec")), this, &QWidget::close);
  Konec1->setObjectName(QStringLiteral("Konec1"));

  QMenu* functions = menuBar()->addMenu(Translate("Funkce", QStringLiteral("&Funkce")));
  functions->setObjectName(QStringLiteral("Funkce1"));
  functions->addActions({ops.acAddCD, ops.acAddMultiCD, ops.acAddDVD, ops.Doasnmedium1});
  QMenu* type = functions->addMenu(Translate("Zmenittypmedia", QStringLiteral("Změnit typ media...")));
  type->setObjectName(QStringLiteral("Zmnittypmedia1"));
  type->addActions({ops.JednoCD2, ops.VceCD2, ops.JednoDVD1});
  functions->addSeparator();
  functions->addActions({ops.acRemoveMedium, ops.acAddFilm, ops.acRemoveFilm});

  QMenu* manage = menuBar()->addMenu(Translate("Spravovat", QStringLiteral("&Spravovat")));
  manage->setObjectName(QStringLiteral("Spravovat1"));
  manage->addActions({ops.Provstzlohu1, ops.V2});

  QMenu* settings = menuBar()->addMenu(Translate("Nastaveni", QStringLiteral("&Nastavení")));
  settings->setObjectName(QStringLiteral("Nastaveni1"));
  Roztahovatobrzky1 = settings->addAction(Translate("Roztahovatobr", QStringLiteral("Roztahovat obrázky")));
  Roztahovatobrzky1->setObjectName(QStringLiteral("Roztahovatobrzky1"));
  Roztahovatobrzky1->setCheckable(true);
  connect(Roztahovatobrzky1, &QAction::toggled, this, [this](bool on) {
    detail_->SetStretchPictures(on);
    if (browser_->lbxFilms->count() > 0) browser_->lbxFilmsClick();
  });
  Rozennstrojovlita1 = settings->addAction(Translate("Rozsirenanastr", QStringLiteral("Rozšířená nástrojová lišta")));
  Rozennstrojovlita1->setObjectName(QStringLiteral("Rozennstrojovlita1"));
  Rozennstrojovlita1->setCheckable(true);
  Rozennstrojovlita1->setChecked(true);
  connect(Rozennstrojovlita1, &QAction::triggered, this, &TfMainForm::Rozennstrojovlita1Click);

  // "Program" stands at the right end of the menu bar.
  auto* program = new QToolButton(menuBar());
  program->setObjectName(QStringLiteral("Program1"));
  program->setText(Translate("Program", QStringLiteral("Program")));
  program->setPopupMode(QToolButton::InstantPopup);
  program->setAutoRaise(true);
  auto* programMenu = new QMenu(program);
  Oprogramu1 = programMenu->addAction(Translate("Oprogramu", QStringLiteral("O programu...")), this, [this] {
    ShowMessage(this, DlgKind::Information,
                QStringLiteral("Cinedex") + CaptionVersion(options_.version) + QLatin1Char('\n') +
                    Translate("Katalogfilmu", QStringLiteral("Katalog filmů na CD a DVD")),
                DlgOk, Translate("Oprogramucap", QStringLiteral("O programu")));
  });
  program->setMenu(programMenu);
  menuBar()->setCornerWidget(program, Qt::TopRightCorner);
}

void TfMainForm::BuildToolbars() {
  MediaOperations& ops = *mediaOps_;
  QToolBar* media = addToolBar(Translate("Media", QStringLiteral("Média")));
  media->setObjectName(QStringLiteral("tbMedia"));
  media->setMovable(false);
  // The first button also drops down the list of every kind of medium.
  auto* add = new QToolButton(media);
  add->setObjectName(QStringLiteral("tbAddMedium"));
  add->setPopupMode(QToolButton::MenuButtonPopup);
  add->setDefaultAction(ops.acAddCD);
  auto* kinds = new QMenu(add);
  kinds->addActions({ops.acAddCD, ops.acAddMultiCD, ops.acAddDVD});
  add->setMenu(kinds);
  media->addWidget(add);
  media->addActions({ops.acAddMultiCD, ops.acAddDVD});

  browser_->AddUpperToolAction(ops.Provstzlohu1);

  // The clipboard items are the film list's context menu; as the list's own
  // actions their keys work only while it has the focus.
  QListWidget* films = browser_->lbxFilms;
  films->addActions({ops.Koprovat1, ops.V1, ops.Vloit1});
  films->setContextMenuPolicy(Qt::ActionsContextMenu);
}
