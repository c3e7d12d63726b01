/*
 * Turns template elements into drawing calls on a QPainter. ElementBox converts an element's
 * template coordinates into a device-pixel box for one page part, and TElementPainter draws each
 * element class into such a box. Text classes first set the element's font and colour, falling
 * back to the page defaults; lines and bevels set a pen scaled to the page width. Memo drawing is
 * split into a layout step and a draw step, so a caller can stop after the lines that fit. Bevel
 * pictures are searched for beside the template file, cover-fitted, keyed to transparency and
 * clipped to the box.
 */
#include "ReportElementPainter.h"

#include <QColor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "FitPicture.h"
#include "QtText.h"
#include "ReportFonts.h"
#include "Rounding.h"
#include "ReportText.h"

namespace {

// CR LF is folded before lone CR, so "a\r\nb" becomes one break, not two.
QString DrawableText(std::string_view bytes) {
  QString text = FromCp1250(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QColor ToQColor(int32_t color) { return QColor::fromRgb(ColorToRgb(color)); }

// Maps the template's line-style codes onto Qt pen styles; psClear draws nothing at all.
Qt::PenStyle PenStyle(TLineStyle style) {
  switch (style) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    default: return Qt::SolidLine;  // solid, inside frame and unknown codes
  }
}

// The three places a bevel picture may be: the path itself, the template's
// folder followed by the path, and that folder followed by the file name.
QString FindPicture(std::string_view path, const QString& templateFile) {
  QString p = FromCp1250(path);
  // Backslash paths are turned to forward slashes before any lookup.
  p.replace(u'\\', u'/');
  if (p.isEmpty()) return {};
  if (QFileInfo(p).isFile()) return p;
  // Without a template file there is no folder for the second and third tries.
  if (templateFile.isEmpty()) return {};
  const QString folder = QFileInfo(templateFile).absolutePath() + u'/';
  if (QFileInfo(folder + p).isFile()) return folder + p;
  const QString byName = folder + QFileInfo(p).fileName();
  if (QFileInfo(byName).isFile()) return byName;
  return {};
}

// The colour of pixel (1, 1) becomes transparent.
void KeyOutCorner(QImage& image) {
  // Images one pixel wide or high have no pixel (1, 1) and are left as they are.
  if (image.width() <= 1 || image.height() <= 1) return;
  // Alpha is forced opaque on both sides so only RGB decides a match, and matching pixels become
  // 0, fully transparent. Writing through scanLine as QRgb needs 32-bit ARGB, which PaintBevel
  // converts to first.
  const QRgb key = image.pixel(1, 1) | 0xFF000000u;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] | 0xFF000000u) == key) line[x] = 0;
  }
}

}  // namespace

// Left is a fraction of the page width, and Width is in design units over designWidth. Top is a
// fraction of the part's device height, offset by origin, and Height is in design units over
// designHeight. Design sizes of zero or less count as 1. Example: pageWidth 2400, left 0.1, width
// 141 and designWidth 705 give left 240 and right 240 + 480 = 720.
TElementBox ElementBox(const TReportElement& e, const TPartPlacement& part) {
  const int dw = part.designWidth > 0 ? part.designWidth : 1;
  const int dh = part.designHeight > 0 ? part.designHeight : 1;
  TElementBox b;
  b.left = RoundHalfEven(part.pageWidth * e.left);
  b.top = RoundHalfEven(e.top * part.deviceHeight + part.origin);
  b.right = RoundHalfEven(static_cast<double>(part.pageWidth) / dw * e.width + b.left);
  b.bottom = RoundHalfEven(e.height * part.deviceHeight / dh + b.top);
  return b;
}

TElementPainter::TElementPainter(QPainter& painter, TElementPage page)
    : painter_(painter), page_(std::move(page)) {}

// Face, size and style each fall back separately to the page defaults when the element leaves them
// unset. The size is in points and becomes pixels at page_.dpiY.
QFont TElementPainter::Font(const TReportElement& e) const {
  const TPageValues& def = page_.defaults;
  return MakeReportFont(FromCp1250(e.fontName.value_or(def.defFontName)),
                        e.fontSize.value_or(def.defFontSize), e.fontStyle.value_or(def.defFontStyle),
                        page_.dpiY);
}

QFont TElementPainter::ApplyFont(const TReportElement& e) {
  painter_.setFont(Font(e));
  painter_.setPen(ToQColor(e.fontColor.value_or(page_.defaults.defFontColor)));
  // Clearing the brush keeps a brush left from an earlier element from filling this one.
  painter_.setBrush(Qt::NoBrush);
  return painter_.font();
}

void TElementPainter::PaintEdit(const TReportElement& e, const TElementBox& box, std::string_view text) {
  ApplyFont(e);
  painter_.drawText(box.Rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, DrawableText(text));
}

TElementBox TElementPainter::PaintLabel(const TReportElement& e, TElementBox box, std::string_view text) {
  const QString drawable = DrawableText(text);
  ApplyFont(e);
  // Autosize sets the width to the text's advance in the font just applied, so the returned box
  // can be narrower or wider than the one passed in.
  if (e.autosize) box.right = box.left + QFontMetrics(painter_.font()).horizontalAdvance(drawable);
  if (e.align == TTextAlign::Justified)
    DrawJustifiedText(painter_, drawable, box.Rect(), 2);
  else
    painter_.drawText(box.Rect(), Qt::AlignVCenter | Qt::TextSingleLine | HorizontalAlignment(e.align),
                      drawable);
  return box;
}

int TElementPainter::PaintMemo(const TReportElement& e, const TElementBox& box, std::string_view text) {
  const TMemoLayout layout = LayoutMemo(e, box, FromCp1250(text));
  return DrawMemo(layout, box, layout.LineCount());
}

TMemoLayout TElementPainter::LayoutMemo(const TReportElement& e, const TElementBox& box, const QString& text) {
  // The box width is the wrap width. ApplyFont runs here, so the painter already holds the memo's
  // font when DrawMemo follows.
  return TMemoLayout(text, ApplyFont(e), box.right - box.left, e.align);
}

int TElementPainter::DrawMemo(const TMemoLayout& layout, const TElementBox& box, int lines) {
  return layout.Draw(painter_, box.left, box.top, lines);
}

void TElementPainter::SetLinePen(const TReportElement& e) {
  // Every style but plain solid draws one pixel wide.
  const int width = e.lineStyle == psSolid ? RoundHalfEven(page_.pageWidth * e.lineWidth) : 1;
  // With lineWidth 0.001 on a 2400-pixel page, a solid line is 2.4, rounded to 2, pixels wide. A
  // negative width is clamped to 0, which Qt draws as a cosmetic one-pixel pen.
  painter_.setPen(QPen(ToQColor(e.lineColor), std::max(0, width), PenStyle(e.lineStyle), Qt::FlatCap,
                       Qt::MiterJoin));
  painter_.setBrush(Qt::NoBrush);
}

void TElementPainter::PaintLine(const TReportElement& e, const TElementBox& b) {
  SetLinePen(e);
  switch (e.direction) {
    // Vertical and horizontal lines run through the middle of the box. Half-widths round half to
    // even, so a 5-pixel box gives an offset of 2.
    case sVertical: {
      const int x = b.left + RoundHalfEven((b.right - b.left) / 2.0);
      painter_.drawLine(x, b.top, x, b.bottom);
      break;
    }
    case sDiagon1: painter_.drawLine(b.left, b.top, b.right, b.bottom); break;
    case sDiagon2: painter_.drawLine(b.right, b.top, b.left, b.bottom); break;
    // Horizontal lines and any unknown direction are drawn the same way.
    default: {
      const int y = b.top + RoundHalfEven((b.bottom - b.top) / 2.0);
      painter_.drawLine(b.left, y, b.right, y);
      break;
    }
  }
}

bool TElementPainter::PaintBevel(const TReportElement& e, const TElementBox& b, std::string_view picturePath) {
  SetLinePen(e);
  if (BevelEdgeDrawn(e.lines, TBevelEdge::Left)) painter_.drawLine(b.left, b.top, b.left, b.bottom);
  if (BevelEdgeDrawn(e.lines, TBevelEdge::Right)) painter_.drawLine(b.right, b.top, b.right, b.bottom);
  if (BevelEdgeDrawn(e.lines, TBevelEdge::Top)) painter_.drawLine(b.left, b.top, b.right, b.top);
  if (BevelEdgeDrawn(e.lines, TBevelEdge::Bottom)) painter_.drawLine(b.left, b.bottom, b.right, b.bottom);
  // When no picture is named, the edges alone count as success.
  if (picturePath.empty()) return true;
  const QString file = FindPicture(picturePath, page_.templateFile);
  QImage picture;
  // A picture that cannot be found or decoded returns false, after the edges are already drawn.
  if (file.isEmpty() || !picture.load(file)) return false;
  const QSize size(b.right - b.left, b.bottom - b.top);
  const auto fitted = FitPictureSize(picture.size(), size, fitCover);
  // A failed fit or an empty box draws no picture but still counts as success.
  if (!fitted || fitted->isEmpty() || size.isEmpty()) return true;
  QImage scaled = picture.scaled(*fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32);
  KeyOutCorner(scaled);
  // Cover fitting overfills one side; the box crops it.
  painter_.save();
  // save and restore keep this clip from limiting elements drawn later.
  painter_.setClipRect(b.Rect());
  painter_.drawImage(QPoint(b.left, b.top), scaled);
  painter_.restore();
  return true;
}

void TElementPainter::Paint(const TReportElement& e, const TElementBox& box) {
  // Draws fixed text and pictures with no data; the results of PaintLabel and PaintBevel are
  // dropped here.
  switch (e.cls) {
    case TElementClass::Edit: PaintEdit(e, box, e.text); break;
    case TElementClass::Label: PaintLabel(e, box, e.text); break;
    case TElementClass::Memo: PaintMemo(e, box, e.text); break;
    case TElementClass::Line: PaintLine(e, box); break;
    case TElementClass::Bevel: PaintBevel(e, box, e.pictPath); break;
    case TElementClass::Unknown: break;
  }
}
