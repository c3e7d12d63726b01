#pragma once
// A template part on the design surface: a white panel with a dot grid.

#include <QColor>
#include <QWidget>

namespace layoutdesk {

class T_QvPanelGrid : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int GridRange READ GridRange WRITE SetGridRange)
  Q_PROPERTY(QColor GridColor READ GridColor WRITE SetGridColor)
 public:
  explicit T_QvPanelGrid(QWidget* parent = nullptr);

  int GridRange() const { return gridRange_; }
  // A value below 1 or equal to the current one changes nothing.
  void SetGridRange(int range);
  QColor GridColor() const { return gridColor_; }
  void SetGridColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int gridRange_ = 4;
  QColor gridColor_ = Qt::black;
};

}  // namespace layoutdesk
