/*
 * Builds a dialog for choosing the program's language from the files LanguageFiles(rootDir)
 * returns. The constructor creates a label, a combo box and Ok/Cancel buttons and sets their
 * built-in Czech texts. It then calls TranslateForm on the dialog and finally fills the combo.
 * Each combo item keeps its file path under Qt::UserRole and its locale under kLocaleRole, and
 * ChosenFile reads the path back from the current item. Ok stays disabled whenever no item is
 * current.
 */
#include "uLangs.h"

#include "LanguageFiles.h"
#include "Translate.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfLangs::TfLangs(const QString& rootDir, const QString& current, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fLangs"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  lblLangs = new QLabel(this);
  lblLangs->setObjectName(QStringLiteral("lblLangs"));
  cmbLangs = new QComboBox(this);
  cmbLangs->setObjectName(QStringLiteral("cmbLangs"));
  cmbLangs->setMinimumWidth(320);
  lblLangs->setBuddy(cmbLangs);
  btnOk = new QPushButton(this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Ok means a language was chosen.
  connect(cmbLangs, &QComboBox::currentIndexChanged, this, [this](int index) { btnOk->setEnabled(index >= 0); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblLangs);
  layout->addWidget(cmbLangs);
  layout->addLayout(buttons);
  // SetFixedSize makes the dialog take its layout's size hint and stops the user from resizing it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The built-in texts are set before TranslateForm runs. FormShow comes last, so the Ok button's
  // state matches the final selection.
  RetranslateUi();
  TranslateForm(this);
  FormShow(rootDir, current);
}

void TfLangs::RetranslateUi() {
  setWindowTitle(QStringLiteral("Výběr jazyka programu"));
  lblLangs->setText(QStringLiteral("Jazyk"));
  btnOk->setText(QStringLiteral("Ok"));
  btnCancel->setText(QStringLiteral("Storno"));
}

void TfLangs::changeEvent(QEvent* event) {
  // Only the built-in texts are restored here; TranslateForm is not run again.
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

namespace {
// Sits beside Qt::UserRole, which addItem uses for the path, so the two values don't overwrite
// each other.
constexpr int kLocaleRole = Qt::UserRole + 1;
}  // namespace

// Each item shows the language's name and its translator; the path rides along unseen.
void TfLangs::FormShow(const QString& rootDir, const QString& current) {
  cmbLangs->clear();
  for (const QString& path : LanguageFiles(rootDir)) {
    const LanguageChoice choice = ReadLanguageChoice(path);
    // Name and author are joined by one space; an empty author shows the name alone.
    const QString shown = choice.author.isEmpty() ? choice.name : choice.name + QLatin1Char(' ') + choice.author;
    cmbLangs->addItem(shown, choice.path);
    cmbLangs->setItemData(cmbLangs->count() - 1, choice.locale, kLocaleRole);
  }
  // Looks up the exact path under Qt::UserRole. A current file missing from the list, and not
  // empty, leaves -1: nothing is selected and Ok is disabled.
  int shown = cmbLangs->findData(current);
  // No file in use means the built-in Czech texts: the Czech file stands for them.
  if (shown < 0 && current.isEmpty()) shown = cmbLangs->findData(QStringLiteral("cs"), kLocaleRole);
  cmbLangs->setCurrentIndex(shown);
  // Needed because setCurrentIndex emits nothing when the index doesn't change. For example, the
  // first addItem already made index 0 current, so finding the file at 0 fires no signal.
  btnOk->setEnabled(cmbLangs->currentIndex() >= 0);
}

// With no current item the data is an invalid QVariant, so the result is an empty string.
QString TfLangs::ChosenFile() const { return cmbLangs->currentData().toString(); }
