#include "ElementDrawing.h"

#include <QPainter>

#include "QtText.h"
#include "ReportFonts.h"

namespace layoutdesk {

// Placeholder until the report painter's element painter is available.
void DrawDesignElement(QPainter& p, const TReportElement& e, const QRect& box, const TPageValues& d,
                       int partWidth) {
  p.setPen(Qt::black);
  switch (e.cls) {
    case TElementClass::Line:
    case TElementClass::Bevel:
      p.setPen(QPen(Qt::black, std::max(1.0, e.lineWidth * partWidth)));
      p.drawRect(box.adjusted(0, 0, -1, -1));
      break;
    default:
      p.setFont(MakeReportFont(FromCp1250(e.fontName.value_or(d.defFontName)), e.fontSize.value_or(d.defFontSize),
                               e.fontStyle.value_or(d.defFontStyle), 85));
      p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, FromCp1250(e.text));
      break;
  }
}

}  // namespace layoutdesk
