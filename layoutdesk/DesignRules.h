#pragma once
// The design surface's arithmetic, free of widgets: the grid, dragging and
// resizing steps, the keyboard table, the splitters and the stored fractions.

#include <QPoint>
#include <Qt>
#include <QRect>
#include <QString>
#include <optional>
#include <string>

namespace layoutdesk {

// Layout of the surface in design units.
inline constexpr int kPageWidth = 705;
inline constexpr int kMarginImageWidth = 25;  // the parts start at x = 25
inline constexpr int kSplitterHeight = 5;
inline constexpr int kMarginLineWidth = 2;
inline constexpr int kNewTopHeight = 250;
inline constexpr int kNewBodyHeight = 500;
inline constexpr int kNewBottomHeight = 250;
inline constexpr int kGridStep = 10;
inline constexpr int kNodeSize = 5;
inline constexpr int kNodeCount = 8;

// The insertion point: R(v / 10) * 10, halves to even.
int SnapToGrid(int v);
QPoint SnapToGrid(QPoint p);

// Centres of the eight resize nodes: top-left, top-middle, top-right,
// right-middle, bottom-right, bottom-middle, bottom-left, left-middle.
QPoint NodeCentre(const QRect& element, int node);
// The element's rectangle with the edges node stands for moved to the
// pointer; no rounding and no minimum size (a side never goes below 0).
QRect ResizeByNode(const QRect& element, int node, QPoint pointer);

// The keyboard table for the element picked last: arrows and Ctrl+arrows
// move by one unit, Shift+arrows to the next line of the grid of 10,
// Ctrl+Shift+arrows change the size by one unit. Both null for other keys.
struct TArrowStep {
  QPoint move;
  QPoint resize;
};
TArrowStep ArrowKeyStep(const QRect& element, int key, Qt::KeyboardModifiers modifiers);

// Splitter drag: the part above changes by dy, the part below by -dy, so
// their sum stays. Neither goes below 1: a splitter pushed past a part is
// put back (the grid panel's minimum height).
struct TPartPair {
  int upper = 0;
  int lower = 0;
};
TPartPair MoveSplitter(TPartPair parts, int dy);

// A stored fraction (Left, Top, LineWidth) stays as read while the position
// it stands for is unchanged, so opening and saving keeps every byte;
// otherwise position / extent.
double StoredFraction(double loaded, int position, int extent);
// The design position of a fraction of an extent, halves to even.
int FractionToPosition(double fraction, int extent);

// Edge flags of a bevel from its Lines text (left, right, top, bottom):
// "2" is drawn, as the report painter draws them (a text that is not four
// characters long draws none).
bool BevelEdge(const std::string& lines, int edge);
// The Lines text with one edge's digit set to "2" (drawn) or "1"; a text that
// is not a four-digit number starts from the edges as drawn.
std::string WithBevelEdge(const std::string& lines, int edge, bool drawn);

// An item of the element list: name, "|", class name.
QString ElementListItem(const QString& name, const QString& className);

// The info label while a splitter or guide line is dragged.
QString SplitterInfo(int splitterTop, int topHeight, int sum);

// "Bylo nalezeno N objekt/ů. ..." for the new-template question.
QString DeleteElementsQuestion(int count);

}  // namespace layoutdesk
