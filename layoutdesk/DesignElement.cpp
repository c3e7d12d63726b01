/*
 * Wraps one report element's record in a widget placed on its part. Most setters skip unchanged
 * values, edit record_, and repaint through Changed. Each font value the record leaves unset falls
 * back to the page defaults, so pageDefaults_ must outlive the element. While designing, position
 * and size live in the widget, and only StoredRecord writes them back. Painting draws the record,
 * then any preview picture, then a dashed frame when the element is marked.
 */
#include "DesignElement.h"

#include <QFontMetrics>
#include <QPainter>

#include "DesignRules.h"
#include "FitPicture.h"
#include "ElementDrawing.h"
#include "QtText.h"
#include "ReportFonts.h"
#include "Rounding.h"

namespace layoutdesk {

TDesignElement::TDesignElement(const TReportElement& record, const TPageValues* pageDefaults, QWidget* part)
    : QWidget(part), record_(record), pageDefaults_(pageDefaults) {
  // The widget's object name holds the name as Unicode, while the record keeps it as code-page
  // bytes.
  setObjectName(FromCp1250(record.name));
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  setMouseTracking(true);
}

QString TDesignElement::ClassName() const { return QString::fromLatin1(ElementClassName(record_.cls)); }

bool TDesignElement::IsText() const {
  return record_.cls == TElementClass::Edit || record_.cls == TElementClass::Label ||
         record_.cls == TElementClass::Memo;
}

// left and top are passed to StoredFraction together with the old stored value, the widget's
// position and the part's size. Width and height are stored as the widget's pixels.
TReportElement TDesignElement::StoredRecord(QSize partSize) const {
  TReportElement r = record_;
  r.name = ToCp1250(objectName());
  r.left = StoredFraction(record_.left, x(), partSize.width());
  r.top = StoredFraction(record_.top, y(), partSize.height());
  r.width = width();
  r.height = height();
  return r;
}

void TDesignElement::SetName(const QString& name) {
  setObjectName(name);
  record_.name = ToCp1250(name);
}

// A bevel's tag is four digits, one for each edge from 0 to 3: 2 for a drawn edge and 1 for a
// missing one. With edges 0 and 2 drawn it is 2121. Other elements use their alignment's value.
int TDesignElement::Tag() const {
  if (record_.cls == TElementClass::Bevel) {
    std::string digits;
    for (int i = 0; i < 4; ++i) digits += Edge(i) ? '2' : '1';
    return std::stoi(digits);
  }
  return static_cast<int>(record_.align);
}

// A bevel keeps its hint in its picture path; other elements keep it in group.
QString TDesignElement::Hint() const {
  return FromCp1250(record_.cls == TElementClass::Bevel ? record_.pictPath : record_.group);
}

void TDesignElement::SetHint(const QString& hint) {
  if (record_.cls == TElementClass::Bevel) {
    SetPictPath(hint);
  } else {
    record_.group = ToCp1250(hint);
  }
}

QString TDesignElement::Text() const { return FromCp1250(record_.text); }

void TDesignElement::SetText(const QString& text) {
  const std::string bytes = ToCp1250(text);
  // The comparison is on converted bytes, so a text that converts to the same bytes counts as no
  // change.
  if (bytes == record_.text) return;
  record_.text = bytes;
  // Autosize runs before the repaint, so a label's new width shows together with its new text.
  ApplyAutosize();
  Changed();
}

void TDesignElement::SetAlign(int align) {
  if (align == static_cast<int>(record_.align)) return;
  record_.align = static_cast<TTextAlign>(align);
  Changed();
}

void TDesignElement::SetAutosize(bool on) {
  record_.autosize = on;
  ApplyAutosize();
  Changed();
}

void TDesignElement::SetWordWrap(bool on) {
  if (on == record_.wordWrap) return;
  record_.wordWrap = on;
  Changed();
}

// The font name, size, style and colour are optional in the record; each unset one takes the page
// default.
QString TDesignElement::FontFace() const {
  return FromCp1250(record_.fontName.value_or(pageDefaults_->defFontName));
}
int TDesignElement::FontSize() const { return record_.fontSize.value_or(pageDefaults_->defFontSize); }
unsigned TDesignElement::FontStyle() const { return record_.fontStyle.value_or(pageDefaults_->defFontStyle); }
int32_t TDesignElement::FontColor() const { return record_.fontColor.value_or(pageDefaults_->defFontColor); }

QFont TDesignElement::ElementFont() const {
  return MakeReportFont(FontFace(), FontSize(), FontStyle(), kDesignDpi);
}

// All four values are written into the record, so from now on the element no longer takes them
// from the page defaults.
void TDesignElement::SetFont(const std::string& face, int size, unsigned style, int32_t color) {
  record_.fontName = face;
  record_.fontSize = size;
  record_.fontStyle = style;
  record_.fontColor = color;
  ApplyAutosize();
  Changed();
}

// lineWidth is a fraction of the part's width: 0.005 on a 600-pixel part gives 3 pixels, rounding
// halves to even.
int TDesignElement::PenWidth(int partWidth) const { return RoundHalfEven(record_.lineWidth * partWidth); }

void TDesignElement::SetPenWidth(int width, int partWidth) {
  // A part with no width cannot hold the fraction, so nothing is stored; a width equal to the
  // current pixel width is also skipped.
  if (partWidth <= 0 || width == PenWidth(partWidth)) return;
  // For example, 3 pixels on a 600-pixel part stores 0.005.
  record_.lineWidth = static_cast<double>(width) / partWidth;
  Changed();
}

void TDesignElement::SetLineColor(int32_t color) {
  if (color == record_.lineColor) return;
  record_.lineColor = color;
  Changed();
}

void TDesignElement::SetLineStyle(int style) {
  if (style == record_.lineStyle) return;
  record_.lineStyle = static_cast<TLineStyle>(style);
  Changed();
}

void TDesignElement::SetDirection(int direction) {
  if (direction == record_.direction) return;
  record_.direction = static_cast<TDir>(direction);
  Changed();
}

bool TDesignElement::Edge(int edge) const { return BevelEdge(record_.lines, edge); }

void TDesignElement::SetEdge(int edge, bool drawn) {
  const std::string lines = WithBevelEdge(record_.lines, edge, drawn);
  if (lines == record_.lines) return;
  record_.lines = lines;
  Changed();
}

void TDesignElement::SetPictPath(const QString& path) {
  const std::string bytes = ToCp1250(path);
  if (bytes == record_.pictPath) return;
  record_.pictPath = bytes;
  Changed();
}

void TDesignElement::ApplyAutosize() {
  if (record_.cls != TElementClass::Label || !record_.autosize) return;
  // Only a label with autosize on is resized: its width becomes the text's advance in its font at
  // design resolution, and its height stays.
  resize(QFontMetrics(ElementFont()).horizontalAdvance(Text()), height());
}

void TDesignElement::Changed() { update(); }

void TDesignElement::ShowPreviewPicture(const QImage& picture, bool keep) {
  // The size comes from FitPictureSize with fitCover; no size, or an empty one, leaves the current
  // preview as it is.
  const auto size = FitPictureSize(picture.size(), this->size(), fitCover);
  if (!size || size->isEmpty()) return;
  QImage scaled = picture.scaled(*size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32);
  // The colour at (50, 50), ignoring alpha, is the key, and every pixel of that colour becomes
  // fully transparent. A picture 50 pixels or less in either direction keeps all its pixels.
  if (scaled.width() > 50 && scaled.height() > 50) {
    const QRgb key = scaled.pixel(50, 50) | 0xFF000000u;
    for (int y = 0; y < scaled.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
      for (int x = 0; x < scaled.width(); ++x)
        if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
  }
  preview_ = scaled;
  // keep decides whether the preview survives the next paint.
  keepPreview_ = keep;
  update();
}

void TDesignElement::KeepPreviewPicture(bool keep) { keepPreview_ = keep; }

void TDesignElement::SetMarked(bool marked) {
  if (marked == marked_) return;
  marked_ = marked;
  update();
}

void TDesignElement::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Line widths are worked out against the parent part's width, or kPageWidth when there is no
  // parent.
  DrawDesignElement(p, record_, rect(), *pageDefaults_, parentWidget() ? parentWidget()->width() : kPageWidth);
  if (!preview_.isNull()) {
    p.drawImage(QPoint(0, 0), preview_);
    // A preview that is not kept is dropped after one paint, so the next repaint shows the element
    // alone.
    if (!keepPreview_) preview_ = QImage();
  }
  if (marked_) {
    p.setPen(QPen(QColor(0x20, 0x40, 0xD0), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The one-pixel adjustment keeps the frame inside the widget's right and bottom edges.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace layoutdesk
