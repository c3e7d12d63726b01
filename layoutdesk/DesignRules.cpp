/*
 * Widget-free arithmetic for the design surface: grid snapping, node positions and node-driven
 * resizing, the arrow-key table, splitter moves, the stored-fraction round trip and bevel edge
 * digits. The functions keep no state. The surface passes in widget geometry and applies what they
 * return.
 */
#include "DesignRules.h"

#include <Qt>
#include <algorithm>
#include <cctype>

#include "ReportFormat.h"
#include "ReportTemplate.h"
#include "Rounding.h"

namespace layoutdesk {

// With RoundHalfEven rounding halves to even: 15 gives 1.5, so 20; 25 gives 2.5, also 20; -15
// gives -20.
int SnapToGrid(int v) { return RoundHalfEven(v / static_cast<double>(kGridStep)) * kGridStep; }

QPoint SnapToGrid(QPoint p) { return {SnapToGrid(p.x()), SnapToGrid(p.y())}; }

// Right and bottom are x + width and y + height, one past the last pixel. Middles use integer
// halves, so a 45-wide element at x 10 has its middle at 32.
QPoint NodeCentre(const QRect& e, int node) {
  const int left = e.x(), top = e.y();
  const int right = e.x() + e.width(), bottom = e.y() + e.height();
  const int midX = left + e.width() / 2, midY = top + e.height() / 2;
  switch (node) {
    case 0: return {left, top};
    case 1: return {midX, top};
    case 2: return {right, top};
    case 3: return {right, midY};
    case 4: return {right, bottom};
    case 5: return {midX, bottom};
    case 6: return {left, bottom};
    default: return {left, midY};
  }
}

// Each edge is clamped at the opposite one. Node 0 on (10,10,40,20) with pointer (60,5) gives left
// min(60,50) = 50 and top 5, so (50,5,0,25). Nodes 1 and 5 never touch x; nodes 3 and 7 never
// touch y.
QRect ResizeByNode(const QRect& e, int node, QPoint p) {
  int left = e.x(), top = e.y();
  int right = e.x() + e.width(), bottom = e.y() + e.height();
  const bool movesLeft = node == 0 || node == 6 || node == 7;
  const bool movesRight = node == 2 || node == 3 || node == 4;
  const bool movesTop = node == 0 || node == 1 || node == 2;
  const bool movesBottom = node == 4 || node == 5 || node == 6;
  if (movesLeft) left = std::min(p.x(), right);
  if (movesRight) right = std::max(p.x(), left);
  if (movesTop) top = std::min(p.y(), bottom);
  if (movesBottom) bottom = std::max(p.y(), top);
  return {left, top, right - left, bottom - top};
}

TArrowStep ArrowKeyStep(const QRect& e, int key, Qt::KeyboardModifiers modifiers) {
  int dx = 0, dy = 0;
  switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return {};
  }
  // Ctrl without Shift falls through to the plain one-unit move.
  const bool shift = modifiers.testFlag(Qt::ShiftModifier), ctrl = modifiers.testFlag(Qt::ControlModifier);
  if (shift && ctrl) return {{}, {dx, dy}};
  if (!shift) return {{dx, dy}, {}};
  // To the next grid line in the direction of the arrow.
  const auto toGrid = [](int v, int d) {
    if (d == 0) return 0;
    const int below = v >= 0 ? v / kGridStep * kGridStep : -((-v + kGridStep - 1) / kGridStep) * kGridStep;
    return d > 0 ? below + kGridStep - v : (below == v ? -kGridStep : below - v);
  };
  return {{toGrid(e.x(), dx), toGrid(e.y(), dy)}, {}};
}

TPartPair MoveSplitter(TPartPair parts, int dy) {
  const int sum = parts.upper + parts.lower;
  // With 100 above, 50 below and dy 80, the sum is 150 and the upper part is clamped to 149,
  // giving {149, 1}.
  const int upper = std::clamp(parts.upper + dy, 1, std::max(1, sum - 1));
  return {upper, sum - upper};
}

double StoredFraction(double loaded, int position, int extent) {
  // An empty or negative extent stores 0.
  if (extent <= 0) return 0;
  const double computed = static_cast<double>(position) / extent;
  // The computed value when it reads back as the loaded one: the text the
  // designer writes itself ("0.517730", not "0.51773").
  if (FractionToPosition(loaded, extent) != position || ParseFraction(FormatFraction(computed)) == loaded)
    return computed;
  return loaded;
}

int FractionToPosition(double fraction, int extent) { return RoundHalfEven(fraction * extent); }

namespace {
bool IsFourDigitNumber(const std::string& lines) {
  // The unsigned char cast keeps std::isdigit defined for bytes above 127.
  return lines.size() == 4 && std::all_of(lines.begin(), lines.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c));
         });
}
}  // namespace

bool BevelEdge(const std::string& lines, int edge) {
  return BevelEdgeDrawn(lines, static_cast<TBevelEdge>(edge));
}

std::string WithBevelEdge(const std::string& lines, int edge, bool drawn) {
  std::string result = lines;
  // Only text that is not a four-digit number is rebuilt from "1111" plus its drawn edges.
  // Four-digit text such as "0000" has just one digit replaced, so "0000" with edge 1 drawn
  // becomes "0200".
  if (!IsFourDigitNumber(lines)) {
    result = "1111";
    for (int i = 0; i < 4; ++i)
      if (BevelEdge(lines, i)) result[static_cast<size_t>(i)] = '2';
  }
  // edge must be 0 to 3, since it indexes the four-character result.
  result[static_cast<size_t>(edge)] = drawn ? '2' : '1';
  return result;
}

QString ElementListItem(const QString& name, const QString& className) {
  return name + QLatin1Char('|') + className;
}

QString SplitterInfo(int splitterTop, int topHeight, int sum) {
  return QStringLiteral("    %1 Top> %2  Celkem> %3").arg(splitterTop).arg(topHeight).arg(sum);
}

QString DeleteElementsQuestion(int count) {
  return QStringLiteral("Bylo nalezeno %1 objekt/ů.\r\n\r\nPřejete si je smazat ?").arg(count);
}

}  // namespace layoutdesk
