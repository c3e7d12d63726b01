#pragma once
// imPayPal: the donation picture of the bottom bar. A click opens the
// donation page in the desktop's browser; its hint (the fetched joke) shows
// at once when the mouse comes over it.

#include <QLabel>
#include <functional>

namespace cinedex {

class DonationPicture : public QLabel {
  Q_OBJECT
 public:
  // page: the donation page's address, read when clicked.
  DonationPicture(std::function<QString()> page, QWidget* parent = nullptr);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<QString()> page_;
};

}  // namespace cinedex
