#pragma once
// Scales a picture into an image box: mode 0 covers the box, mode 1 fits
// inside it. The box keeps its own size.

#include <QImage>
#include <QSize>
#include <optional>

class QLabel;

enum FitMode { fitCover = 0, fitInside = 1 };

// The new picture size, or nothing when the picture is empty or the result
// would have a negative side. Halves round to the even neighbour.
std::optional<QSize> FitPictureSize(QSize picture, QSize box, int mode);

// Replaces the label's picture by the scaled one; returns false when nothing changed.
bool FitPictureIntoImage(const QImage& picture, QLabel* image, int mode);
