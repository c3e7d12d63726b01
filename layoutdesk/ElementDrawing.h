#pragma once
// Draws an element on the design surface the way the report painter prints it.

#include <QRect>

#include "ReportTemplate.h"

class QPainter;

namespace layoutdesk {

void DrawDesignElement(QPainter& p, const TReportElement& e, const QRect& box, const TPageValues& defaults,
                       int partWidth);

}  // namespace layoutdesk
