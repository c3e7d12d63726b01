/*
 * Builds and runs the page properties dialog, which edits the design surface directly instead of
 * keeping its own copy. The constructor lays out two tabs and records each spin box with its
 * centimetre label in centimetres_. It connects the editable spins to handlers that write the new
 * width, part heights or margin lines to the surface and, for sizes, refill every field from the
 * surface. FillFromSurface sets filling_ while it writes values, so the valueChanged signals it
 * raises pass through OnUser without reaching those handlers. Each show refills the dialog, so it
 * reflects the surface as it is at that moment.
 */
#include "uPageSetting.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "DesignRules.h"
#include "DesignSurface.h"
#include "PageSettingRules.h"

namespace layoutdesk {

namespace {

// Upper bound of every spin row; FillFromSurface caps the head and foot heights lower, at 1000.
constexpr int kLargestExtent = 5000;

// Parts 0, 1 and 2 of the surface are read as top, body and bottom, the same indices the height
// handlers write back.
TPartHeights HeightsOf(const TDesignSurface* s) { return {s->PartHeight(0), s->PartHeight(1), s->PartHeight(2)}; }

}  // namespace

TfPageSetting::TfPageSetting(TDesignSurface* surface, QWidget* parent) : QDialog(parent), surface_(surface) {
  setObjectName(QStringLiteral("PageSettingForm"));
  setWindowTitle(QStringLiteral("Vlastnosti stránky"));
  setModal(true);
  pcPage = new QTabWidget(this);
  pcPage->setObjectName(QStringLiteral("pcPage"));

  auto* ranges = new QWidget(pcPage);
  ranges->setObjectName(QStringLiteral("tsRanges"));
  auto* grid = new QGridLayout(ranges);
  auto* intro = new QLabel(QStringLiteral("Parametry ovlivňují velikost stránky a její jednotlivé části."), ranges);
  intro->setWordWrap(true);
  grid->addWidget(intro, 0, 0, 1, 5);
  // Total height and body height are read-only rows: both follow from the other heights and only
  // change through a refill.
  seHeight = AddRow(ranges, "seHeight", QStringLiteral("Výška"), false);
  seWidth = AddRow(ranges, "seWidth", QStringLiteral("Šířka"), true);
  // Width never goes below 1, while the other rows may reach 0.
  seWidth->setMinimum(1);
  seHeightOfTop = AddRow(ranges, "seHeightOfTop", QStringLiteral("Výška hlavy"), true);
  seHeightOfBody = AddRow(ranges, "seHeightOfBody", QStringLiteral("Výška těla"), false);
  seHeightOfBottom = AddRow(ranges, "seHeightOfBottom", QStringLiteral("Výška paty"), true);
  // Only the head and foot get kLowestPart as their floor; the body has no such minimum here.
  seHeightOfTop->setMinimum(kLowestPart);
  seHeightOfBottom->setMinimum(kLowestPart);
  seTopIndent = AddRow(ranges, "seTopIndent", QStringLiteral("Odsazení zhora"), true);
  seBottomIndent = AddRow(ranges, "seBottomIndent", QStringLiteral("Odsazení zdola"), true);
  seLeftIndent = AddRow(ranges, "seLeftIndent", QStringLiteral("Odsazení zleva"), true);
  seRightIndent = AddRow(ranges, "seRightIndent", QStringLiteral("Odsazení zprava"), true);
  auto* note = new QLabel(QStringLiteral("Odsazení je pouze pasivní a slouží pro orientaci návrháře šablony. "
                                         "Hodnoty budou přičteny k výchozímu odsazení dané tiskárny."),
                          ranges);
  note->setWordWrap(true);
  // The note takes the next free row after all AddRow rows, because AddRow itself appends at
  // grid->rowCount().
  grid->addWidget(note, grid->rowCount(), 0, 1, 5);
  grid->setColumnStretch(4, 1);
  pcPage->addTab(ranges, QStringLiteral("Rozsahy"));

  auto* settings = new QWidget(pcPage);
  settings->setObjectName(QStringLiteral("tsSettings"));
  auto* box = new QVBoxLayout(settings);
  chkRepeatBody = new QCheckBox(QStringLiteral("Opakovat tělo sestavy"), settings);
  chkRepeatBody->setObjectName(QStringLiteral("chkRepeatBody"));
  // The painter repeats the body for every data row anyway and has no
  // switch for it; the template format has no value to keep one.
  chkRepeatBody->setEnabled(false);
  chkRepeatBody->setToolTip(QStringLiteral("Tělo sestavy se při tisku opakuje pro každý řádek dat vždy."));
  box->addWidget(chkRepeatBody);
  box->addStretch();
  pcPage->addTab(settings, QStringLiteral("Nastavení"));

  btnOk = new QPushButton(QStringLiteral("Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pcPage);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetMinimumSize);

  // Keyboard tracking is off, so a typed value fires valueChanged once, on Enter or focus loss,
  // not once per digit; OnUser then drops it while filling_ is set.
  connect(seWidth, &QSpinBox::valueChanged, this, [this](int v) { OnUser([&] { WidthEdited(v); }); });
  connect(seHeightOfTop, &QSpinBox::valueChanged, this, [this](int v) { OnUser([&] { TopHeightEdited(v); }); });
  connect(seHeightOfBottom, &QSpinBox::valueChanged, this,
          [this](int v) { OnUser([&] { BottomHeightEdited(v); }); });
  // The four margin spins share one handler, which tells them apart by the spin pointer captured
  // in each lambda.
  for (QSpinBox* spin : {seTopIndent, seBottomIndent, seLeftIndent, seRightIndent})
    connect(spin, &QSpinBox::valueChanged, this, [this, spin](int v) { OnUser([&] { MarginEdited(spin, v); }); });
  FillFromSurface();
}

// Appends one row at the grid's current row count, so rows stack in call order. The centimetre
// label is named from the spin's name without its first two characters, e.g. "seWidth" gives
// "lblWidthCm". Read-only rows lose their arrows and focus, so only editable rows take input. The
// label is the spin's buddy, and its minimum width fits "00.000" so the column does not jump as
// values change.
QSpinBox* TfPageSetting::AddRow(QWidget* tab, const char* name, const QString& caption, bool editable) {
  auto* grid = static_cast<QGridLayout*>(tab->layout());
  const int row = grid->rowCount();
  auto* spin = new QSpinBox(tab);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(0, kLargestExtent);
  spin->setKeyboardTracking(false);
  spin->setReadOnly(!editable);
  spin->setButtonSymbols(editable ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
  if (!editable) spin->setFocusPolicy(Qt::NoFocus);
  auto* label = new QLabel(caption, tab);
  label->setBuddy(spin);
  auto* cm = new QLabel(tab);
  cm->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name).mid(2) + QStringLiteral("Cm"));
  cm->setMinimumWidth(cm->fontMetrics().horizontalAdvance(QStringLiteral("00.000")));
  grid->addWidget(label, row, 0);
  grid->addWidget(spin, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("Px  = "), tab), row, 2);
  grid->addWidget(cm, row, 3);
  grid->addWidget(new QLabel(QStringLiteral("Cm"), tab), row, 4);
  centimetres_.emplace_back(spin, cm);
  return spin;
}

// Linear search over the rows AddRow registered; a spin not made by AddRow gives nullptr.
QLabel* TfPageSetting::CentimetreLabel(const QSpinBox* spin) const {
  for (const auto& [s, label] : centimetres_)
    if (s == spin) return label;
  return nullptr;
}

void TfPageSetting::ShowCentimetres(const QSpinBox* spin) { CentimetreLabel(spin)->setText(Centimetres(spin->value())); }

// Converts between the "Odsazení zdola" value and the surface's bottom margin line, measured from
// the sum of the three part heights plus two splitter heights. Example: with heights 100, 600 and
// 100 the line is 800 + 2·kSplitterHeight − indent. Applying it twice returns the input, since S −
// (S − x) = x, so the same function serves both directions.
int TfPageSetting::BottomLineFor(int indent) const { return HeightsOf(surface_).Sum() + 2 * kSplitterHeight - indent; }

// Each maximum is set before its value, so the new value is not clamped by a limit left over from
// the previous state. The head's limit comes from MaxOuterHeight with the current foot height, and
// the foot's limit from the current head height. Left and right indents are measured from the
// margin image: for example, with width 600 and the right line at kMarginImageWidth + 580, the
// right indent shows 20. All centimetre labels are refreshed at the end, while filling_ is still
// set.
void TfPageSetting::FillFromSurface() {
  filling_ = true;
  const TPartHeights h = HeightsOf(surface_);
  const int width = surface_->PartWidth();
  seHeight->setValue(h.Sum());
  seWidth->setValue(width);
  seHeightOfTop->setMaximum(std::min(1000, MaxOuterHeight(h, h.bottom)));
  seHeightOfTop->setValue(h.top);
  seHeightOfBody->setValue(h.body);
  seHeightOfBottom->setMaximum(std::min(1000, MaxOuterHeight(h, h.top)));
  seHeightOfBottom->setValue(h.bottom);
  seTopIndent->setValue(surface_->MarginPos(mlTop));
  seBottomIndent->setValue(BottomLineFor(surface_->MarginPos(mlBottom)));
  seLeftIndent->setValue(surface_->MarginPos(mlLeft) - kMarginImageWidth);
  seRightIndent->setValue(width + kMarginImageWidth - surface_->MarginPos(mlRight));
  for (const auto& entry : centimetres_) ShowCentimetres(entry.first);
  filling_ = false;
}

// Refills before the base class shows the dialog, so it never opens with values from an earlier
// page; then the first tab and the width field get focus.
void TfPageSetting::showEvent(QShowEvent* event) {
  FillFromSurface();
  QDialog::showEvent(event);
  // The first value the user can change.
  pcPage->setCurrentIndex(0);
  seWidth->setFocus(Qt::OtherFocusReason);
}

// The right indent is read before the surface changes. Example: with width 600 → 700 and right
// indent 20, the right line moves to kMarginImageWidth + 680. While the dialog is hidden the line
// stays where it is. The final refill recomputes every field, including the indent, from the
// surface.
void TfPageSetting::WidthEdited(int width) {
  const int rightIndent = seRightIndent->value();
  surface_->SetPartWidth(width);
  // The right margin keeps its distance from the page's right edge.
  if (isVisible()) surface_->SetMarginPos(mlRight, kMarginImageWidth + width - rightIndent);
  FillFromSurface();
}

// Head and body are written from the heights WithTopHeight returns, and the foot is untouched. The
// refill updates the total, the body and the foot's maximum, which depends on the head.
void TfPageSetting::TopHeightEdited(int height) {
  const TPartHeights h = WithTopHeight(HeightsOf(surface_), height);
  surface_->SetPartHeight(0, h.top);
  surface_->SetPartHeight(1, h.body);
  FillFromSurface();
}

// Same pattern as the head, but for the foot: parts 2 and 1 are written, and the refill updates
// the head's maximum.
void TfPageSetting::BottomHeightEdited(int height) {
  const TPartHeights h = WithBottomHeight(HeightsOf(surface_), height);
  surface_->SetPartHeight(2, h.bottom);
  surface_->SetPartHeight(1, h.body);
  FillFromSurface();
}

// Each indent becomes its margin line position: top directly, bottom through BottomLineFor, left
// plus kMarginImageWidth, right counted back from the part width. No refill follows because part
// sizes do not change; only this spin's centimetre label is updated.
void TfPageSetting::MarginEdited(const QSpinBox* spin, int value) {
  if (spin == seTopIndent) surface_->SetMarginPos(mlTop, value);
  if (spin == seBottomIndent) surface_->SetMarginPos(mlBottom, BottomLineFor(value));
  if (spin == seLeftIndent) surface_->SetMarginPos(mlLeft, value + kMarginImageWidth);
  if (spin == seRightIndent) surface_->SetMarginPos(mlRight, kMarginImageWidth + surface_->PartWidth() - value);
  ShowCentimetres(spin);
}

}  // namespace layoutdesk
