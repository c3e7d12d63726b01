/*
 * Holds a QImage and paints it stretched over the whole widget with smooth scaling, or fills it
 * with the window colour when empty; SetPicture schedules a repaint. Mouse events are passed on as
 * signals.
 */
#include "PictureImage.h"

#include <QMouseEvent>
#include <QPainter>

TPictureImage::TPictureImage(QWidget* parent) : QWidget(parent) {
  // Both paint paths cover every pixel, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void TPictureImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(rect(), palette().window());
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), picture_);
}

void TPictureImage::mousePressEvent(QMouseEvent* event) { emit MouseDown(event); }
void TPictureImage::mouseMoveEvent(QMouseEvent* event) { emit MouseMove(event); }
void TPictureImage::mouseReleaseEvent(QMouseEvent* event) { emit MouseUp(event); }
void TPictureImage::mouseDoubleClickEvent(QMouseEvent*) { emit DoubleClicked(); }
