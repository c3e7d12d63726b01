#pragma once
// The small controls of the design surface: the margin images with their
// rulers, the margin lines, the splitters between the parts, the resize nodes
// and the two guide lines.

#include <QPoint>
#include <QWidget>

namespace layoutdesk {

// A margin image beside the page; its inner edge carries ruler ticks 5 units
// long every 5 units.
class TRuler : public QWidget {
  Q_OBJECT
 public:
  TRuler(bool leftSide, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool leftSide_;
};

// A margin line: a 2-unit line the mouse passes through.
class TMarginLine : public QWidget {
  Q_OBJECT
 public:
  TMarginLine(bool vertical, QWidget* parent);
};

// A snapping guide: a thin line shown while an element lands on another's
// edge or centre.
class TGuideLine : public QWidget {
  Q_OBJECT
 public:
  explicit TGuideLine(QWidget* parent);
};

// Something dragged with the left button: reports the pointer's movement
// since the last report (splitters) or its position in the parent (nodes).
class TDragHandle : public QWidget {
  Q_OBJECT
 public:
  explicit TDragHandle(QWidget* parent);

 signals:
  void Pressed();
  void MovedBy(QPoint delta);
  void MovedTo(QPoint inParent);
  void Released();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool dragging_ = false;
  QPoint last_;
};

}  // namespace layoutdesk
