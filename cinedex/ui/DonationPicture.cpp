#include "DonationPicture.h"

#include "OpenWebAddress.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace cinedex {

namespace {

// A small heart: the picture needs no file beside the program.
QPixmap HeartPicture() {
  QPixmap pixmap(20, 18);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath heart;
  heart.moveTo(10, 16);
  heart.cubicTo(-4, 7, 4, -3, 10, 4);
  heart.cubicTo(16, -3, 24, 7, 10, 16);
  painter.fillPath(heart, QColor(0xd0, 0x30, 0x40));
  return pixmap;
}

}  // namespace

DonationPicture::DonationPicture(std::function<QString()> page, QWidget* parent)
    : QLabel(parent), page_(std::move(page)) {
  setObjectName(QStringLiteral("imPayPal"));
  setPixmap(HeartPicture());
  setCursor(Qt::PointingHandCursor);
}

void DonationPicture::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  // No tooltip delay: the joke is the point of hovering here.
  if (!toolTip().isEmpty()) QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this);
}

void DonationPicture::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    OpenWebAddress(page_());
}

}  // namespace cinedex
