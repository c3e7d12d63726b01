/*
 * Sizes a picture for an image box and shows it in a label: FitPictureIntoImage takes the size
 * from FitPictureSize and scales the picture to exactly that size.
 */
#include "FitPicture.h"

#include "Rounding.h"

#include <QLabel>
#include <QPixmap>

std::optional<QSize> FitPictureSize(QSize picture, QSize box, int mode) {
  const double w = picture.width(), h = picture.height();
  const double W = box.width(), H = box.height();
  if (w <= 0 || h <= 0) return std::nullopt;
  // R is the picture's width at the box's height. For a 200x100 picture in a 300x100 box, R is 200
  // and W exceeds it, so cover scales by width to 300x150 and inside scales by height to 200x100.
  const double R = H * w / h;
  const bool wider = W > R;
  const bool byWidth = mode == fitCover ? wider : !wider;
  QSize result = byWidth ? QSize(box.width(), RoundHalfEven(W * h / w))
                         : QSize(RoundHalfEven(R), box.height());
  if (result.width() < 0 || result.height() < 0) return std::nullopt;
  return result;
}

bool FitPictureIntoImage(const QImage& picture, QLabel* image, int mode) {
  if (!image || picture.isNull()) return false;
  const auto size = FitPictureSize(picture.size(), image->size(), mode);
  if (!size) return false;
  image->setPixmap(QPixmap::fromImage(
      picture.scaled(*size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  return true;
}
