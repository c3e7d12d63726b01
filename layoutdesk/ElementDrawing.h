#pragma once
// Draws an element on the design surface through the report painter's
// element painter, so the designer shows it as the printed page does, at the
// surface's scale (one design unit a pixel).

#include <QRect>

#include "ReportTemplate.h"

class QPainter;

namespace layoutdesk {

// box: the element control's own rectangle; partWidth: its part's width,
// of which pen widths are fractions.
void DrawDesignElement(QPainter& p, const TReportElement& e, const QRect& box, const TPageValues& defaults,
                       int partWidth);

}  // namespace layoutdesk
