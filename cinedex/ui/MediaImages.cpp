/*
 * Paints the program's medium pictures and film icon with QPainter at run time and keeps each set
 * once it is built. Frame draws one 32-pixel picture for an index, either from shaded discs drawn
 * by PaintDisc or as a box. ilRotateCD paints all kRotateFrameCount frames on its first call, in
 * index order, so a frame's index is its place in the list. MediumImageIndex and
 * MediumSelectedImageIndex map a medium type to such an index. NextRotateFrame steps a selected
 * index on by one frame of its cycle.
 */
#include "MediaImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <string>

namespace cinedex {

namespace {

constexpr int kSize = 32;

// A disc seen from above; the highlight wedge shows the turn.
void PaintDisc(QPainter& p, QRectF r, QColor face, QColor rim, int turn) {
  p.setPen(QPen(rim, 1.5));
  QRadialGradient g(r.center(), r.width() / 2);
  g.setColorAt(0.0, face.lighter(150));
  g.setColorAt(1.0, face);
  p.setBrush(g);
  p.drawEllipse(r);
  // Qt angles are degrees counterclockwise from three o'clock, so turns 0 to 3 put the 50-degree
  // highlight at 0, 90, 180 and 270 degrees.
  const double angle = 90.0 * turn;
  QPainterPath wedge;
  wedge.moveTo(r.center());
  // The arc is inset 2 pixels so the wedge stays inside the rim. arcTo also draws a line from the
  // centre to the arc's start, so closing the path gives a pie slice.
  wedge.arcTo(r.adjusted(2, 2, -2, -2), angle, 50);
  wedge.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 170));
  p.drawPath(wedge);
  const double hole = r.width() / 6;
  p.setBrush(Qt::white);
  p.setPen(QPen(rim, 1));
  p.drawEllipse(r.center(), hole, hole);
}

QPixmap Frame(int index) {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF full(2, 2, kSize - 4, kSize - 4);
  const QColor cd(190, 200, 215), cdRim(90, 100, 120);
  const QColor dvd(225, 180, 60), dvdRim(140, 95, 20);
  if (index <= 3) {
    PaintDisc(p, full, cd, cdRim, index);
  } else if (index == 4) {
    // Three 22-pixel discs, each 4 pixels further down and right with the next turn. The later
    // ones are painted over the earlier ones, so the lower-right disc is on top.
    PaintDisc(p, QRectF(1, 1, 22, 22), cd, cdRim, 0);
    PaintDisc(p, QRectF(5, 5, 22, 22), cd, cdRim, 1);
    PaintDisc(p, QRectF(9, 9, 22, 22), cd, cdRim, 2);
  } else if (index <= 8) {
    // Indices 5 to 8 become turns 0 to 3, the same turns as CD frames 0 to 3.
    PaintDisc(p, full, dvd, dvdRim, index - 5);
  } else {
    // The temporary medium: a box, opened when selected.
    const bool open = index == 10;
    p.setPen(QPen(QColor(110, 70, 30), 1.5));
    p.setBrush(QColor(205, 150, 90));
    p.drawRect(QRectF(4, 12, 24, 16));
    p.setBrush(QColor(225, 175, 110));
    if (open) {
      p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(0, 5), QPointF(14, 5), QPointF(16, 12)}));
      p.drawPolygon(QPolygonF({QPointF(28, 12), QPointF(32, 5), QPointF(18, 5), QPointF(16, 12)}));
    } else {
      p.drawRect(QRectF(2, 7, 28, 6));
    }
  }
  return pm;
}

QImage PaintFilmIcon() {
  QImage img(kSize, kSize, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A film strip with sprocket holes.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 48));
  p.drawRoundedRect(QRectF(6, 1, 20, 30), 2, 2);
  p.setBrush(QColor(250, 250, 250));
  for (int y = 3; y < 30; y += 5) {
    p.drawRect(QRectF(7.5, y, 2.5, 2.5));
    p.drawRect(QRectF(22, y, 2.5, 2.5));
  }
  p.setBrush(QColor(120, 180, 230));
  p.drawRect(QRectF(11.5, 4, 9, 10));
  p.setBrush(QColor(230, 170, 80));
  p.drawRect(QRectF(11.5, 17, 9, 10));
  return img;
}

}  // namespace

int MediumImageIndex(const std::string& type) {
  if (type == "cd") return 0;
  if (type == "dvd") return 5;
  if (type == "cds") return 4;
  if (type == "temporary") return 9;
  return -1;
}

int MediumSelectedImageIndex(const std::string& type) {
  // Only the temporary medium has a separate selected picture, the open box. Every other type
  // returns its plain index, including -1 for an unknown type.
  return type == "temporary" ? 10 : MediumImageIndex(type);
}

// The two turning cycles wrap. For example, 3 becomes -1 and then 0, and 8 becomes 4 and then 5.
// So CD frames run 0, 1, 2, 3, 0 and DVD frames run 5 to 8 and back to 5. Index 9 steps to 10, and
// 10 stays 10.
int NextRotateFrame(int i) {
  if (i == 3) i = -1;
  if (i == 8) i = 4;
  if (i <= 9) ++i;
  return i;
}

const std::vector<QIcon>& ilRotateCD() {
  // A function-local static is built once, on the first call, even when calls come from several
  // threads. Later calls return the same vector.
  static const std::vector<QIcon> frames = [] {
    std::vector<QIcon> v;
    for (int i = 0; i < kRotateFrameCount; ++i) v.emplace_back(Frame(i));
    return v;
  }();
  return frames;
}

const QImage& FilmIconImage() {
  static const QImage icon = PaintFilmIcon();
  return icon;
}

}  // namespace cinedex
