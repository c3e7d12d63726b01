#pragma once
// A small bar chart under a title: one bar per labelled count, drawn in the
// palette's colours so it reads in light and dark themes alike.

#include <QList>
#include <QString>
#include <QWidget>

namespace cinedex {

struct ChartBar {
  QString label;
  int count = 0;
};

class StatisticsChart : public QWidget {
  Q_OBJECT
 public:
  explicit StatisticsChart(QWidget* parent = nullptr);

  void SetTitle(const QString& title);
  void SetBars(QList<ChartBar> bars);
  const QList<ChartBar>& Bars() const { return bars_; }

  QSize sizeHint() const override { return {340, 110}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QList<ChartBar> bars_;
};

}  // namespace cinedex
