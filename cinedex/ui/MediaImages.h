#pragma once
// The program's own artwork, painted by code: the medium frames of ilRotateCD
// (0-3 a turning CD, 4 a set of CDs, 5-8 a turning DVD, 9 and 10 the
// temporary medium plain and selected) and the film icon of ilMain.

#include <QIcon>
#include <QImage>
#include <vector>

namespace cinedex {

inline constexpr int kRotateFrameCount = 11;

// Image index of a medium type, -1 for an unknown type; selected image likewise.
int MediumImageIndex(const std::string& type);
int MediumSelectedImageIndex(const std::string& type);

// The next selected-image index of the turning icon, given the current one.
int NextRotateFrame(int selectedIndex);

const std::vector<QIcon>& ilRotateCD();
// The film icon on a white background; white is its transparent colour.
const QImage& FilmIconImage();

}  // namespace cinedex
