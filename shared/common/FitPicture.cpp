#include "FitPicture.h"

#include <QLabel>
#include <QPixmap>
#include <cfenv>
#include <cmath>

namespace {

// Banker's rounding whatever the current floating-point mode is.
long RoundHalfEven(double v) {
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v);
  std::fesetround(saved);
  return static_cast<long>(r);
}

}  // namespace

std::optional<QSize> FitPictureSize(QSize picture, QSize box, int mode) {
  const double w = picture.width(), h = picture.height();
  const double W = box.width(), H = box.height();
  if (w <= 0 || h <= 0) return std::nullopt;
  const double R = H * w / h;
  const bool wider = W > R;
  const bool byWidth = mode == fitCover ? wider : !wider;
  QSize result = byWidth ? QSize(box.width(), static_cast<int>(RoundHalfEven(W * h / w)))
                         : QSize(static_cast<int>(RoundHalfEven(R)), box.height());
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
