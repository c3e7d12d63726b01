/*
 * Lets the user pick one drive or folder from a list. The constructor lists the given drives with
 * native separators. "Jiná složka..." asks for a folder and adds it once. SelectedDrive returns
 * the selected entry converted back to '/' separators. Ok or a double-click on an entry accepts,
 * and Storno rejects.
 */
#include "uDriveSelector.h"

#include "DialogService.h"
#include "Translate.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cinedex {

TfDriveSelector::TfDriveSelector(const QStringList& drives, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fDriveSelector"));
  lblFound = new QLabel(this);
  lblFound->setObjectName(QStringLiteral("Label1"));
  lbxDrivers = new QListWidget(this);
  lbxDrivers->setObjectName(QStringLiteral("lbxDrivers"));
  // Entries are shown with native separators; SelectedDrive converts them back, so callers give
  // and get '/' paths.
  for (const QString& drive : drives) lbxDrivers->addItem(QDir::toNativeSeparators(drive));
  btnOtherFolder = new QPushButton(this);
  btnOtherFolder->setObjectName(QStringLiteral("btnOtherFolder"));
  btnOk = new QPushButton(this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnOtherFolder);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblFound);
  layout->addWidget(lbxDrivers);
  layout->addLayout(buttons);

  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnOtherFolder, &QPushButton::clicked, this, &TfDriveSelector::btnOtherFolderClick);
  // A double-click accepts with the clicked item current, as Ok would.
  connect(lbxDrivers, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  RetranslateUi();
  resize(360, 240);
}

QString TfDriveSelector::SelectedDrive() const {
  const QListWidgetItem* item = lbxDrivers->currentItem();
  // A current item that is not selected counts as no choice, so once the selection is cleared the
  // result is empty even though an item still has focus.
  return item && item->isSelected() ? QDir::fromNativeSeparators(item->text()) : QString();
}

void TfDriveSelector::btnOtherFolderClick() {
  const std::optional<QString> folder =
      AskFolder(this, Translate("Vyberteslozku", QStringLiteral("Vyberte složku s obsahem disku")), QDir::homePath());
  // A cancelled folder dialog or an empty answer leaves the list untouched.
  if (!folder || folder->isEmpty()) return;
  // A folder picked twice is listed once.
  const QString text = QDir::toNativeSeparators(*folder);
  const QList<QListWidgetItem*> listed = lbxDrivers->findItems(text, Qt::MatchExactly);
  if (listed.isEmpty()) lbxDrivers->addItem(text);
  // A new entry is appended and so is the last item; an entry already listed is made current
  // instead. Matching is exact on the native text, so the same folder spelled differently is added
  // again.
  lbxDrivers->setCurrentItem(listed.isEmpty() ? lbxDrivers->item(lbxDrivers->count() - 1) : listed.first());
}

void TfDriveSelector::RetranslateUi() {
  setWindowTitle(Translate("Vybermechaniky", QStringLiteral("Výběr mechaniky")));
  lblFound->setText(Translate("Nalezenemechan", QStringLiteral("Nalezené mechaniky")));
  btnOtherFolder->setText(Translate("Jinaslozka", QStringLiteral("Jiná složka...")));
  btnOk->setText(Translate("Ok", QStringLiteral("Ok")));
  btnCancel->setText(Translate("Storno", QStringLiteral("Storno")));
}

void TfDriveSelector::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

}  // namespace cinedex
