/*
 * Shows the template's XML text in a monospaced, non-wrapping editor. On OK, the edited text goes
 * to the apply callback, and an unchanged text skips the callback. If the callback returns a
 * reason, that reason is shown as an error and the dialog stays open with the text as edited.
 * Otherwise the dialog closes as accepted.
 */
#include "SourceView.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogService.h"

namespace layoutdesk {

TSourceDialog::TSourceDialog(const QString& text, std::function<QString(const QString&)> apply, QWidget* parent)
    : QDialog(parent), area_(new QPlainTextEdit(this)), apply_(std::move(apply)) {
  setObjectName(QStringLiteral("SourceView"));
  setWindowTitle(QStringLiteral("Zdroj sestavy"));
  area_->setObjectName(QStringLiteral("TextArea"));
  area_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  area_->setLineWrapMode(QPlainTextEdit::NoWrap);
  area_->setPlainText(text);
  // Compared as the editor gives it back, so line ends never count as an edit.
  shown_ = area_->toPlainText();
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOk"));
  buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TSourceDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TSourceDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(area_);
  layout->addWidget(buttons);
  resize(700, 560);
}

// Overrides QDialog::accept, so both the OK button and the Enter key pass through this check.
void TSourceDialog::accept() {
  const QString edited = area_->toPlainText();
  if (edited != shown_) {
    const QString refused = apply_(edited);
    // A refused text returns before QDialog::accept, so the dialog stays open and keeps the user's
    // edits.
    if (!refused.isEmpty()) {
      ShowMessage(this, DlgKind::Error, refused);
      return;
    }
  }
  QDialog::accept();
}

}  // namespace layoutdesk
