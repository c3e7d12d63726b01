#pragma once
// Draws single template elements (edit, label, memo, line, bevel) into a
// QPainter exactly as they appear on a printed page: fonts, alignment, pens,
// bevel edges and pictures. It knows nothing of rows, groups or pages; the
// report painter paginates around it and the designer draws with it.

#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

#include "ReportMemoLayout.h"
#include "ReportTemplate.h"

class QPainter;

// An element's box in device pixels. Lines and edges run along right and
// bottom themselves; text is drawn into Rect().
struct TElementBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  QRect Rect() const { return QRect(left, top, right - left, bottom - top); }
};

// Where a part lies on the device page.
struct TPartPlacement {
  int pageWidth = 0;        // W, device pixels
  double origin = 0;        // y of the part's top
  double deviceHeight = 0;  // the part's height in device pixels
  int designWidth = 705;    // the part's width value
  int designHeight = 250;   // the part's height value
};

// The element's box by its Left, Top, Width and Height in its part.
TElementBox ElementBox(const TReportElement& element, const TPartPlacement& part);

// What every element of a paint shares: the page values its fonts default
// to, the page width its pen widths are fractions of, the font resolution,
// and the template file beside which bevel pictures are looked for.
struct TElementPage {
  TPageValues defaults;
  int pageWidth = 0;
  int dpiY = 300;
  QString templateFile;
};

class TElementPainter {
 public:
  TElementPainter(QPainter& painter, TElementPage page);

  // The element's font (its own values, else the page defaults) in pixels.
  QFont Font(const TReportElement& element) const;
  // Sets the element's font and colour on the painter; returns the font as
  // the painter holds it, which is what text is measured with.
  QFont ApplyFont(const TReportElement& element);

  // Texts are Windows-1250 bytes; line breaks may be CR LF, LF or CR.
  // One line, left aligned, vertically centred.
  void PaintEdit(const TReportElement& element, const TElementBox& box, std::string_view text);
  // One line, vertically centred, aligned by Align (justified: word by word
  // over the box). With Autosize the right edge follows the text; returns
  // the box as drawn.
  TElementBox PaintLabel(const TReportElement& element, TElementBox box, std::string_view text);
  // Every line of the text from the box's top, wrapped at words to the box
  // width (or justified by Align), not clipped. Returns the bottom of the
  // drawn lines; the top for an empty text.
  int PaintMemo(const TReportElement& element, const TElementBox& box, std::string_view text);
  // The same in two steps, so that a caller can draw the lines that fit:
  // the text laid out in the box width with the element's font (applied to
  // the painter), then its first `lines` lines from the box's top.
  TMemoLayout LayoutMemo(const TReportElement& element, const TElementBox& box, const QString& text);
  int DrawMemo(const TMemoLayout& layout, const TElementBox& box, int lines);
  // One line by Direction with the element's pen.
  void PaintLine(const TReportElement& element, const TElementBox& box);
  // The edges chosen by Lines, then the picture (absolute, or found beside
  // the template) cover-fitted into the box with the colour of its pixel
  // (1, 1) transparent. False when a picture is named but cannot be loaded;
  // the edges are drawn all the same.
  bool PaintBevel(const TReportElement& element, const TElementBox& box, std::string_view picturePath);

  // The element with its fixed text or picture, as a page without data
  // shows it.
  void Paint(const TReportElement& element, const TElementBox& box);

 private:
  void SetLinePen(const TReportElement& element);

  QPainter& painter_;
  TElementPage page_;
};
