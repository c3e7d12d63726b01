#include "AlignmentRules.h"

#include "Rounding.h"

namespace layoutdesk {

namespace {

struct TAxes {
  int left, centre, right;    // x in the part
  int top, middle, bottom;    // y in the part
};

TAxes Axes(const QRect& e, const TAlignFrame& f) {
  const int p = f.partRect.left();
  TAxes a{};
  a.left = f.leftMargin - p;
  a.right = f.rightMargin - e.width() - p;
  // Midway between the two margin lines, where the left and right columns
  // leave the element.
  a.centre = RoundHalfEven((f.leftMargin + f.rightMargin - e.width()) / 2.0) - p;
  const int h = e.height();
  const int partHeight = f.partRect.height();
  switch (f.part) {
    case 0:  // the top margin line lies in the top part
      a.top = f.topMargin - f.partRect.top();
      a.bottom = partHeight - h;
      a.middle = RoundHalfEven((a.top + partHeight - h) / 2.0);
      break;
    case 2: {  // the bottom margin line lies in the bottom part
      const int margin = f.bottomMargin - f.partRect.top();
      a.top = 0;
      a.bottom = margin - h;
      a.middle = RoundHalfEven((margin - h) / 2.0);
      break;
    }
    default:
      a.top = 0;
      a.bottom = partHeight - h;
      a.middle = RoundHalfEven((partHeight - h) / 2.0);
      break;
  }
  return a;
}

}  // namespace

QPoint AlignedPosition(TAlignCommand command, const QRect& element, const TAlignFrame& frame) {
  const TAxes a = Axes(element, frame);
  const QPoint now = element.topLeft();
  switch (command) {
    case TAlignCommand::LT: return {a.left, a.top};
    case TAlignCommand::T: return {a.centre, a.top};
    case TAlignCommand::TR: return {a.right, a.top};
    case TAlignCommand::L: return {a.left, a.middle};
    case TAlignCommand::C: return {a.centre, a.middle};
    case TAlignCommand::R: return {a.right, a.middle};
    case TAlignCommand::BL: return {a.left, a.bottom};
    case TAlignCommand::B: return {a.centre, a.bottom};
    case TAlignCommand::RB: return {a.right, a.bottom};
    case TAlignCommand::TC: return {a.centre, now.y()};
    case TAlignCommand::LC: return {now.x(), a.middle};
    case TAlignCommand::TLine: return {now.x(), frame.guide.y()};
    case TAlignCommand::BLine: return {now.x(), frame.guide.y() - element.height()};
    case TAlignCommand::LLine: return {frame.guide.x(), now.y()};
    case TAlignCommand::RLine: return {frame.guide.x() - element.width(), now.y()};
  }
  return now;
}

}  // namespace layoutdesk
