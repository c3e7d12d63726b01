/*
 * Builds the five actions that open a lookup-list administrator or the statistics dialog, each
 * with its own Ctrl shortcut and a translated text. The four lookup actions share one
 * TfItemsEditor, made on first use with the host's window as parent and kept behind a guarded
 * pointer; the information dialog is built anew for each run and shown modally.
 */
#include "LookupCommands.h"

#include "LookupAdminHost.h"
#include "Translate.h"
#include "uInformace.h"
#include "uItemsEditor.h"

#include <QAction>
#include <QApplication>

namespace cinedex {

LookupCommands::LookupCommands(LookupAdminHost& host, QObject* parent) : QObject(parent), host_(host) {
  // Each action is a child of this object, so it lives as long as the commands, and `run` is
  // connected with this object as its context.
  const auto make = [this](const char* name, QKeyCombination keys, auto run) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(QKeySequence(keys));
    connect(action, &QAction::triggered, this, run);
    return action;
  };
  acLangAdmin = make("acLangAdmin", Qt::CTRL | Qt::Key_J, [this] { OpenItemsEditor(LookupKind::Languages); });
  acDirectorAdmin = make("acDirectorAdmin", Qt::CTRL | Qt::Key_R, [this] { OpenItemsEditor(LookupKind::Directors); });
  acGenreAdmin = make("acGenreAdmin", Qt::CTRL | Qt::Key_Z, [this] { OpenItemsEditor(LookupKind::Genres); });
  acActorAdmin = make("acActorAdmin", Qt::CTRL | Qt::Key_H, [this] { OpenItemsEditor(LookupKind::Actors); });
  acInformation = make("acInformation", Qt::CTRL | Qt::Key_I, [this] { acInformationExecute(); });
  // Texts are set only once all five actions exist, since RetranslateUi touches each of them.
  RetranslateUi();
}

void LookupCommands::OpenItemsEditor(LookupKind mode) {
  // The administrator's show restores the cursor once its table is built.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The QPointer turns null when the editor is destroyed, so the next call makes a new one.
  if (!itemsEditor_) itemsEditor_ = new TfItemsEditor(host_, host_.Window());
  itemsEditor_->Open(mode);
  QApplication::restoreOverrideCursor();
}

TfItemsEditor* LookupCommands::ItemsEditor() const { return itemsEditor_; }

void LookupCommands::acInformationExecute() {
  // A dialog on the stack: exec blocks until it closes, and the dialog goes with the scope.
  TfInformace dialog(host_, host_.Window());
  dialog.exec();
}

void LookupCommands::RetranslateUi() {
  acLangAdmin->setText(Translate("Spravajazyku", QStringLiteral("&Jazyky a řeči...")));
  acDirectorAdmin->setText(Translate("Spravareziseru", QStringLiteral("&Režiséři...")));
  acGenreAdmin->setText(Translate("Spravazanru", QStringLiteral("Žá&nry...")));
  acActorAdmin->setText(Translate("Spravahercu", QStringLiteral("&Herci...")));
  acInformation->setText(Translate("Informacemenu", QStringLiteral("&Informace...")));
}

}  // namespace cinedex
