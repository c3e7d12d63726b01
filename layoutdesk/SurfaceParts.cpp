/*
 * Supplies the design surface's small widgets. Rulers, margin lines and guide lines ignore the
 * mouse and only draw: the two lines by filling their palette's Window colour, the ruler by
 * painting its ticks. TDragHandle is the one interactive piece. A left-button press starts a drag,
 * each move reports the pointer's change since the last move and its position in the parent, and
 * the left-button release ends the drag.
 */
#include "SurfaceParts.h"

#include <QMouseEvent>
#include <QPainter>

namespace layoutdesk {

TRuler::TRuler(bool leftSide, QWidget* parent) : QWidget(parent), leftSide_(leftSide) {
  // Mouse events pass through to the widgets beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TRuler::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(palette().windowText().color());
  // Ticks sit on the edge facing the page: the right edge for a left-side ruler, x = 0 otherwise.
  const int edge = leftSide_ ? width() - 1 : 0;
  const int end = leftSide_ ? edge - 4 : 4;
  // Each tick runs from the edge 4 pixels inward, which covers 5 pixels, and one is drawn every 5
  // pixels down the height.
  for (int y = 0; y < height(); y += 5) p.drawLine(edge, y, end, y);
}

TMarginLine::TMarginLine(bool vertical, QWidget* parent) : QWidget(parent) {
  setObjectName(vertical ? QStringLiteral("MarginLineV") : QStringLiteral("MarginLineH"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
  setPalette(pal);
}

TGuideLine::TGuideLine(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SnapGuide"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xE0, 0x20, 0xA0));
  setPalette(pal);
  // Starts hidden until a snap needs a guide shown.
  hide();
}

TDragHandle::TDragHandle(QWidget* parent) : QWidget(parent) {}

void TDragHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  // Global coordinates keep the delta right even when the handle itself moves under the pointer.
  last_ = event->globalPosition().toPoint();
  emit Pressed();
}

void TDragHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPoint now = event->globalPosition().toPoint();
  const QPoint delta = now - last_;
  last_ = now;
  // MovedBy is skipped for a zero delta, but MovedTo below is sent on every move while dragging.
  if (!delta.isNull()) emit MovedBy(delta);
  emit MovedTo(mapToParent(event->position().toPoint()));
}

void TDragHandle::mouseReleaseEvent(QMouseEvent* event) {
  // Other buttons, and a release with no press first, are ignored, so Released always pairs with a
  // Pressed.
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  emit Released();
}

void TDragHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().windowText());
}

}  // namespace layoutdesk
