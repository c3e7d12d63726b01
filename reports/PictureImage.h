#pragma once
// An image control that stretches its picture to its own size and reports
// mouse presses, moves, releases and double clicks.

#include <QImage>
#include <QWidget>

class TPictureImage : public QWidget {
  Q_OBJECT
 public:
  explicit TPictureImage(QWidget* parent = nullptr);
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);

 signals:
  void MouseDown(QMouseEvent* event);
  void MouseMove(QMouseEvent* event);
  void MouseUp(QMouseEvent* event);
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};
