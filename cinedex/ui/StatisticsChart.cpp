/*
 * Paints a bold title, then a band for the counts, then a plot area whose bars scale to the
 * largest count, then a band of bar labels under the baseline. SetTitle and SetBars only store
 * their value and ask for a repaint. paintEvent works out all of the layout again each time, from
 * the widget's current size and font.
 */
#include "StatisticsChart.h"

#include <QPainter>
#include <algorithm>

namespace cinedex {

StatisticsChart::StatisticsChart(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // With a fixed vertical policy and the minimum height taken from sizeHint (110), the chart keeps
  // that height and only widens with its layout.
  setMinimumHeight(sizeHint().height());
}

void StatisticsChart::SetTitle(const QString& title) {
  title_ = title;
  update();
}

void StatisticsChart::SetBars(QList<ChartBar> bars) {
  bars_ = std::move(bars);
  update();
}

void StatisticsChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPalette& pal = palette();
  QFont small = font();
  // The count and label font is 80% of the widget font but never under 6 points: 9 pt gives 7.2
  // pt, and 7 pt gives 6 pt instead of 5.6 pt.
  small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
  QFont bold = font();
  bold.setBold(true);

  p.setFont(bold);
  p.setPen(pal.color(QPalette::WindowText));
  const int titleHeight = QFontMetrics(bold).height();
  p.drawText(QRect(0, 0, width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title_);

  p.setFont(small);
  const QFontMetrics fm(small);
  const int labelHeight = fm.height();
  // The plot loses the title height, one label band above for the counts, one below for the
  // labels, and 6 pixels of gaps. With height 110, title 16 and labels 13, it starts at 31 and is
  // 62 high.
  const QRect plot(0, titleHeight + labelHeight + 2, width(), height() - titleHeight - 2 * labelHeight - 6);
  const int baseline = plot.bottom();
  p.setPen(pal.color(QPalette::Mid));
  p.drawLine(plot.left(), baseline, plot.right(), baseline);
  if (bars_.isEmpty() || plot.height() <= 0) return;

  int most = 0;
  for (const ChartBar& bar : bars_) most = std::max(most, bar.count);
  // Each bar gets an equal slot and fills 70% of it, at least 1 pixel: a width of 340 with 10 bars
  // gives slots of 34 and bars 23 wide.
  const double slot = double(plot.width()) / double(bars_.size());
  const int barWidth = std::max(1, int(slot * 0.7));
  int lastLabelEnd = -1;
  for (int i = 0; i < bars_.size(); ++i) {
    const ChartBar& bar = bars_[i];
    const int centre = plot.left() + int(slot * i + slot / 2);
    // The largest count fills the plot: with most 20 and a plot 62 high, a count of 5 is 15
    // pixels. The most > 0 test keeps all-zero data from dividing by zero.
    const int h = most > 0 ? int(double(plot.height()) * bar.count / most) : 0;
    const QRect box(centre - barWidth / 2, baseline - h, barWidth, h);
    if (h > 0) p.fillRect(box, pal.color(QPalette::Highlight));
    p.setPen(pal.color(QPalette::WindowText));
    const QString count = QString::number(bar.count);
    if (const int w = fm.horizontalAdvance(count); bar.count > 0 && w <= slot) {
      p.drawText(QRect(centre - w / 2 - 1, box.top() - labelHeight, w + 2, labelHeight), Qt::AlignCenter, count);
    }
    // Labels that would overlap their left neighbour are left out.
    const int w = fm.horizontalAdvance(bar.label);
    const QRect label(centre - w / 2, baseline + 2, w, labelHeight);
    // The gap is measured from the last label actually drawn, so a skipped label does not block
    // the one after it. The first label also needs its left edge beyond pixel 1.
    if (label.left() > lastLabelEnd + 2) {
      p.drawText(label, Qt::AlignCenter, bar.label);
      lastLabelEnd = label.right();
    }
  }
}

}  // namespace cinedex
