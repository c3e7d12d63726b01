#include "ElementDrawing.h"

#include <QPainter>

#include "DesignElement.h"
#include "ReportElementPainter.h"

namespace layoutdesk {

void DrawDesignElement(QPainter& p, const TReportElement& e, const QRect& box, const TPageValues& defaults,
                       int partWidth) {
  TElementPage page;
  page.defaults = defaults;
  page.pageWidth = partWidth;
  page.dpiY = kDesignDpi;
  TElementPainter painter(p, page);
  const TElementBox full{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  // Edits and memos are opaque white controls: they cover the grid, which
  // shows where they are also while empty. Labels, lines and bevels are
  // transparent.
  if (e.cls == TElementClass::Edit || e.cls == TElementClass::Memo) p.fillRect(box, Qt::white);
  switch (e.cls) {
    case TElementClass::Bevel:
      // The control's own edges: right and bottom on its last pixel column
      // and row. Its picture shows only on request (the properties' picture
      // button), so no path is given.
      painter.PaintBevel(e, {full.left, full.top, full.right - 1, full.bottom - 1}, {});
      break;
    case TElementClass::Label: {
      // Justified takes effect when printing; the designer shows it centred.
      TReportElement shown = e;
      if (shown.align == TTextAlign::Justified) shown.align = TTextAlign::Centre;
      painter.PaintLabel(shown, full, shown.text);
      break;
    }
    case TElementClass::Memo: {
      TReportElement shown = e;
      if (shown.align == TTextAlign::Justified) shown.align = TTextAlign::Centre;
      painter.PaintMemo(shown, full, shown.text);
      break;
    }
    default:
      painter.Paint(e, full);
      break;
  }
}

}  // namespace layoutdesk
