/*
 * Builds the modeless find dialog: a labelled line edit beside a column of find-next and cancel
 * buttons. The find button is the default, so Enter in the edit presses it; it is enabled only
 * while the edit holds text, and a click emits find with that text for the owner to search.
 */
#include "FindDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Najít"));
  setModal(false);

  auto* label = new QLabel(QStringLiteral("Najít:"), this);
  edFind_ = new QLineEdit(this);
  edFind_->setObjectName(QStringLiteral("edFind"));
  label->setBuddy(edFind_);
  btnFind_ = new QPushButton(QStringLiteral("Najít další"), this);
  btnFind_->setObjectName(QStringLiteral("btnFind"));
  btnFind_->setDefault(true);
  auto* btnCancel = new QPushButton(QStringLiteral("Zrušit"), this);

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(edFind_, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnFind_);
  buttons->addWidget(btnCancel);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(row, 1);
  layout->setAlignment(row, Qt::AlignTop);
  layout->addLayout(buttons);
  setMinimumWidth(380);

  connect(edFind_, &QLineEdit::textChanged, this,
          [this](const QString& text) { btnFind_->setEnabled(!text.isEmpty()); });
  // textChanged has not fired for the still empty edit, so the button has to start disabled here.
  btnFind_->setEnabled(false);
  connect(btnFind_, &QPushButton::clicked, this, [this] { emit find(edFind_->text()); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
}

void TFindDialog::setFindText(const QString& text) { edFind_->setText(text); }
