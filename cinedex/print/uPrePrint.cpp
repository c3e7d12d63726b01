/*
 * Builds the print dialog and carries out the print. The constructor lists the templates found in
 * the Reports folder under the root dir, adds three order radio buttons and the buttons, and
 * disables preview and print when no template exists. Prepare gathers the films, the root, the
 * order of the checked radio and the template path into a FilmPrintRequest and hands it with the
 * owned painter to PaintFilms, showing any failure text as an error. The painter lives as long as
 * the dialog, so printer setup, preview and the final print share one printer. PrintFilms runs the
 * dialog modally and prints only when it is accepted.
 */
#include "uPrePrint.h"

#include "BusyPanel.h"
#include "DialogService.h"
#include "FilmPrintJob.h"
#include "NamedObject.h"
#include "Qv_ReportPainter.h"
#include "RootDir.h"
#include "Translate.h"
#include "uPreview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// RootDir is read on each call, so each dialog and each Prepare sees the current folder.
QString DataFolder() { return QString::fromStdString(RootDir()); }

}  // namespace

TfPrePrint::TfPrePrint(QWidget* parent)
    : QDialog(parent),
      painter_(std::make_unique<TReportPainter>(
          Translate("CinedexTi", QStringLiteral("Cinedex - Tisk seznamu filmů")), -1)) {
  setObjectName(QStringLiteral("fPrePrint"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  gbTemplate = new QGroupBox(this);
  gbTemplate->setObjectName(QStringLiteral("gbTemplate"));
  cmbTemplate = new QComboBox(gbTemplate);
  cmbTemplate->setObjectName(QStringLiteral("cmbTemplate"));
  cmbTemplate->addItems(ReportTemplateNames(DataFolder()));
  // With no templates the index is -1 and the current text is empty, which Prepare checks for.
  cmbTemplate->setCurrentIndex(cmbTemplate->count() > 0 ? 0 : -1);
  lblNoTemplate = Named<QLabel>("lblNoTemplate", gbTemplate);
  lblNoTemplate->setWordWrap(true);
  auto* templateLayout = new QVBoxLayout(gbTemplate);
  templateLayout->addWidget(cmbTemplate);
  templateLayout->addWidget(lblNoTemplate);

  rgKind = new QGroupBox(this);
  rgKind->setObjectName(QStringLiteral("rgKind"));
  kinds_ = new QButtonGroup(this);
  auto* kindLayout = new QHBoxLayout(rgKind);
  // Button ids 0 to 2 are the values that Order maps, in the order the buttons appear.
  for (int i = 0; i < 3; ++i) {
    auto* item = new QRadioButton(rgKind);
    item->setObjectName(QStringLiteral("rgKindItem%1").arg(i));
    kinds_->addButton(item, i);
    kindLayout->addWidget(item);
  }
  // The dialog opens with media order.
  kinds_->button(0)->setChecked(true);

  btnPrinterSetup = Named<QPushButton>("btnPrinterSetup", this);
  bbnPreview = Named<QPushButton>("bbnPreview", this);
  btnOK = Named<QPushButton>("btnOK", this);
  btnOK->setDefault(true);
  btnCancel = Named<QPushButton>("btnCancel", this);
  connect(btnPrinterSetup, &QPushButton::clicked, this, &TfPrePrint::btnPrinterSetupClick);
  connect(bbnPreview, &QPushButton::clicked, this, &TfPrePrint::bbnPreviewClick);
  // OK only accepts; the print itself runs in PrintFilms after exec returns, so another caller of
  // exec must call Prepare(true) itself.
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Without a template there is nothing to preview or print.
  const bool haveTemplates = cmbTemplate->count() > 0;
  lblNoTemplate->setVisible(!haveTemplates);
  bbnPreview->setEnabled(haveTemplates);
  btnOK->setEnabled(haveTemplates);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnPrinterSetup);
  buttons->addWidget(bbnPreview);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gbTemplate);
  layout->addWidget(rgKind);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  RetranslateUi();
  TranslateForm(this);
}

TfPrePrint::~TfPrePrint() = default;

PrintOrder TfPrePrint::Order() const {
  // Any id but 1 or 2, including -1 when nothing is checked, gives media order.
  switch (kinds_->checkedId()) {
    case 1:
      return PrintOrder::Genre;
    case 2:
      return PrintOrder::Alphabet;
    default:
      return PrintOrder::Media;
  }
}

bool TfPrePrint::Prepare(bool print) {
  // The current text is empty only when the list is empty; the message repeats the text of
  // lblNoTemplate.
  if (cmbTemplate->currentText().isEmpty()) {
    ShowMessage(this, DlgKind::Error, NoTemplateText());
    return false;
  }
  QWidget* active = QApplication::activeWindow();
  // The busy panel covers the active window, or this dialog's own window when no window is active,
  // and is removed when Prepare returns.
  BusyPanelScope busy(active ? active : window(), Translate("Pripravatisku", QStringLiteral("Příprava tisku...")));
  FilmPrintRequest request;
  // Films is copied on every call, so changes made to it between previews are printed.
  request.films = Films;
  request.rootDir = DataFolder();
  request.order = Order();
  request.templatePath = ReportTemplatePath(request.rootDir, cmbTemplate->currentText());
  // PaintFilms returns an empty text on success and the message to show otherwise.
  const QString failure = PaintFilms(*painter_, request, print);
  if (!failure.isEmpty()) {
    ShowMessage(this, DlgKind::Error, failure);
    return false;
  }
  return true;
}

QString TfPrePrint::NoTemplateText() const {
  // Native separators make the path read with backslashes on Windows.
  return Translate("Zadnasablona", QStringLiteral("Ve složce \"%1\" není žádná šablona tisku."))
      .arg(QDir::toNativeSeparators(DataFolder() + QStringLiteral("Reports")));
}

void TfPrePrint::btnPrinterSetupClick() {
  // The printer dialog edits the painter's own printer, so its settings hold for the preview and
  // the print.
  QPrintDialog dialog(&painter_->Printer(), this);
  dialog.exec();
}

void TfPrePrint::bbnPreviewClick() {
  // Prepare has already shown the reason when it fails.
  if (!Prepare(false)) return;
  TfPreviewCH preview(this);
  preview.SetPainter(painter_.get());
  preview.ShowPage(0);
  preview.exec();
}

void TfPrePrint::changeEvent(QEvent* event) {
  // A language change retitles every control.
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

void TfPrePrint::RetranslateUi() {
  setWindowTitle(Translate("TiskCaption", QStringLiteral("Tisk")));
  gbTemplate->setTitle(Translate("Sablona", QStringLiteral(" Šablona ")));
  rgKind->setTitle(Translate("Seznamradit", QStringLiteral(" Seznam řadit podle ... ")));
  kinds_->button(0)->setText(Translate("Medii", QStringLiteral("Medií")));
  kinds_->button(1)->setText(Translate("Zanru", QStringLiteral("Žánrů")));
  kinds_->button(2)->setText(Translate("Abecedy", QStringLiteral("Abecedy")));
  btnPrinterSetup->setText(Translate("Nastavenitisk", QStringLiteral("Nastavení tiskárny...")));
  bbnPreview->setText(Translate("Nahled", QStringLiteral("Náhled...")));
  btnOK->setText(Translate("Tisk", QStringLiteral("Tisk")));
  btnCancel->setText(Translate("Storno", QStringLiteral("Storno")));
  // The label is set again because its translated text embeds the folder path.
  lblNoTemplate->setText(NoTemplateText());
}

void PrintFilms(QWidget* parent, std::vector<TDtNode*> films) {
  TfPrePrint dialog(parent);
  dialog.Films = std::move(films);
  // The result of Prepare is not used here; on failure the message has already been shown.
  if (dialog.exec() == QDialog::Accepted) dialog.Prepare(true);
}
