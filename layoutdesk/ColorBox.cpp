/*
 * Fills a combo box with named colours, each shown with a 12-by-12 swatch and holding its 32-bit
 * template value as item data, followed by one custom item. SetColor selects the first named item
 * with an equal value, or else gives the custom item the colour and a new swatch. Activating the
 * custom item opens the colour dialog before ColorChosen is emitted.
 */
#include "ColorBox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include "ReportFormat.h"

namespace layoutdesk {

namespace {

struct TNamedColor {
  const char* name;
  int32_t value;
};

// Red goes in the low byte and blue in the third: Bgr(255, 0, 0) is 0x0000FF and Bgr(0, 0, 255) is
// 0xFF0000.
constexpr int32_t Bgr(int r, int g, int b) { return (b << 16) | (g << 8) | r; }
// A system colour is its index with kSystemColorFlag OR-ed in.
constexpr int32_t System(int index) { return kSystemColorFlag | index; }

const TNamedColor kColors[] = {
    {"clBlack", Bgr(0, 0, 0)},           {"clMaroon", Bgr(128, 0, 0)},      {"clGreen", Bgr(0, 128, 0)},
    {"clOlive", Bgr(128, 128, 0)},       {"clNavy", Bgr(0, 0, 128)},        {"clPurple", Bgr(128, 0, 128)},
    {"clTeal", Bgr(0, 128, 128)},        {"clGray", Bgr(128, 128, 128)},    {"clSilver", Bgr(192, 192, 192)},
    {"clRed", Bgr(255, 0, 0)},           {"clLime", Bgr(0, 255, 0)},        {"clYellow", Bgr(255, 255, 0)},
    {"clBlue", Bgr(0, 0, 255)},          {"clFuchsia", Bgr(255, 0, 255)},   {"clAqua", Bgr(0, 255, 255)},
    {"clWhite", Bgr(255, 255, 255)},     {"clMoneyGreen", Bgr(192, 220, 192)}, {"clSkyBlue", Bgr(166, 202, 240)},
    {"clCream", Bgr(255, 251, 240)},     {"clMedGray", Bgr(160, 160, 164)}, {"clWindowText", System(8)},
    {"clWindow", System(5)},             {"clBtnFace", System(15)},         {"clBtnShadow", System(16)},
    {"clGrayText", System(17)},          {"clHighlight", System(13)},       {"clHighlightText", System(14)},
};

QColor ToQColor(int32_t color) { return QColor::fromRgb(ColorToRgb(color)); }

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
  for (const TNamedColor& c : kColors) AddColorItem(QString::fromLatin1(c.name), c.value);
  // The custom item comes last and starts as black. Its index is kept so that SetColor and
  // ItemActivated can tell it apart from the named items.
  customIndex_ = AddColorItem(QStringLiteral("Vlastní..."), Bgr(0, 0, 0));
  connect(this, &QComboBox::activated, this, &TColorBox::ItemActivated);
}

int TColorBox::AddColorItem(const QString& name, int32_t color) {
  QPixmap swatch(12, 12);
  swatch.fill(ToQColor(color));
  // The value is stored widened to qint64 and read back with toLongLong in Color and SetColor.
  addItem(QIcon(swatch), name, QVariant::fromValue(static_cast<qint64>(color)));
  return count() - 1;
}

int32_t TColorBox::Color() const { return static_cast<int32_t>(currentData().toLongLong()); }

void TColorBox::SetColor(int32_t color) {
  for (int i = 0; i < count(); ++i)
    if (i != customIndex_ && itemData(i).toLongLong() == color) {
      setCurrentIndex(i);
      return;
    }
  // No named item matched, so the custom item takes the colour and a new swatch.
  QPixmap swatch(12, 12);
  swatch.fill(ToQColor(color));
  setItemIcon(customIndex_, QIcon(swatch));
  setItemData(customIndex_, QVariant::fromValue(static_cast<qint64>(color)));
  setCurrentIndex(customIndex_);
}

void TColorBox::ItemActivated(int index) {
  if (index == customIndex_) {
    const QColor chosen = QColorDialog::getColor(ToQColor(Color()), this);
    // A cancelled dialog returns an invalid colour; then nothing changes and no signal is emitted.
    if (!chosen.isValid()) return;
    SetColor(Bgr(chosen.red(), chosen.green(), chosen.blue()));
  }
  // Also emitted for named items, with the value stored on the activated item.
  emit ColorChosen(Color());
}

}  // namespace layoutdesk
