/*
 * Replay opens a QPainter on a TRecordingDevice, whose paintEngine hands out the device's single
 * TRecordingEngine, and DrawPagePicture then feeds that engine state changes and draw calls. The
 * engine keeps the latest pen, transform and clip from updateState. It maps each item through that
 * transform as the item arrives, so a state change affects only items drawn after it. Once the
 * painter is closed, Replay copies the engine's three record lists into a TDrawn. Tests then query
 * the TDrawn by substring, as one joined text, or for the items marked not whole.
 */
#pragma once
// Replays a page picture into a paint engine that records what was drawn:
// text with its baseline position and line box, lines and images, in device
// pixels. A text is whole when its line box (ascent to descent) lies inside
// the clip in force and on the sheet: only then does the reader see it all.

#include <QPaintDevice>
#include <QPainterPath>
#include <QRegion>
#include <QPaintEngine>
#include <QPicture>
#include <QPainter>
#include <QString>
#include <QTextItem>

#include <optional>
#include <vector>
#include "ReportPicture.h"

struct TDrawnText {
  QString text;
  QPointF pos;  // baseline start
  QRectF box;   // ascent to descent, the text's width
  bool whole = true;
};

struct TDrawnLine {
  QLineF line;
  qreal width;
};

class TRecordingEngine : public QPaintEngine {
 public:
  TRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // The transform is taken before the clip in the same call, so a clip that arrives together with
  // a new transform is mapped with the new one. Clip paths are reduced to their aligned bounding
  // rectangle in device pixels.
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyPen) pen = state.pen();
    if (state.state() & DirtyTransform) transform = state.transform();
    if (state.state() & DirtyClipEnabled) clipEnabled = state.isClipEnabled();
    if (state.state() & DirtyClipRegion) Clip(transform.map(state.clipRegion()), state.clipOperation());
    if (state.state() & DirtyClipPath)
      Clip(QRegion(transform.map(state.clipPath()).boundingRect().toAlignedRect()), state.clipOperation());
  }
  // NoClip drops the clip but leaves clipEnabled as it was. IntersectClip narrows an existing
  // clip. Any other operation, or an intersect with no clip yet, replaces the clip and switches
  // clipping on.
  void Clip(const QRegion& region, Qt::ClipOperation op) {
    if (op == Qt::NoClip) {
      clip.reset();
    } else if (op == Qt::IntersectClip && clip) {
      clip = *clip & region;
    } else {
      clip = region;
      clipEnabled = true;
    }
  }
  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { images.push_back(transform.mapRect(r)); }
  void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    images.push_back(transform.mapRect(r));
  }
  // The box runs from the ascent above the baseline to the descent below it. Example: on the 3508
  // px sheet a line whose box spans y 3500 to 3520 is not whole. A line inside the sheet is still
  // not whole when any pixel of its box lies outside an enabled clip.
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QRectF box = transform.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(),
                                                item.ascent() + item.descent()));
    const QRect pixels = box.toAlignedRect();
    // toAlignedRect is the smallest integer rect that covers the box, so a fractional edge counts
    // as reaching into the next pixel.
    bool whole = QRect(QPoint(0, 0), sheet).contains(pixels);
    if (clipEnabled && clip) whole = whole && (QRegion(pixels) - *clip).isEmpty();
    texts.push_back({item.text(), transform.map(p), box, whole});
  }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) this->lines.push_back({transform.map(lines[i]), pen.widthF()});
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) this->lines.push_back({transform.map(QLineF(lines[i])), pen.widthF()});
  }
  // Pictures store lines as two-point polylines.
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    // Fill modes record nothing. A polyline of n points gives n - 1 lines.
    if (mode != PolylineMode) return;
    for (int i = 0; i + 1 < count; ++i)
      lines.push_back({transform.map(QLineF(points[i], points[i + 1])), pen.widthF()});
  }
  Type type() const override { return QPaintEngine::User; }

  QPen pen;
  QTransform transform;
  // Set by the device's constructor; texts are tested against the rect from (0, 0) to this size.
  QSize sheet;
  std::optional<QRegion> clip;
  bool clipEnabled = false;
  std::vector<TDrawnText> texts;
  std::vector<TDrawnLine> lines;
  std::vector<QRectF> images;
};

class TRecordingDevice : public QPaintDevice {
 public:
  explicit TRecordingDevice(QSize size, int dpi = 300) : size_(size), dpi_(dpi) { engine_.sheet = size; }
  QPaintEngine* paintEngine() const override { return &engine_; }
  TRecordingEngine& Engine() { return engine_; }

 protected:
  // The millimetre sizes use integer division: 2480 px at 300 dpi gives 2480 * 254 / 3000 = 209
  // mm, and 3508 px gives 297 mm.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi_;
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      case PdmWidthMM: return size_.width() * 254 / (dpi_ * 10);
      case PdmHeightMM: return size_.height() * 254 / (dpi_ * 10);
      default: return 0;
    }
  }

 private:
  QSize size_;
  int dpi_;
  // It is mutable because paintEngine is const yet must return a non-const pointer to the engine.
  mutable TRecordingEngine engine_;
};

struct TDrawn {
  std::vector<TDrawnText> texts;
  std::vector<TDrawnLine> lines;
  std::vector<QRectF> images;

  // The first text item containing `part`, or nullptr.
  const TDrawnText* Find(const QString& part) const {
    // Matching is by substring in paint order, so a short key such as "Row3" returns "Row36" if
    // that item was drawn first.
    for (const auto& t : texts)
      if (t.text.contains(part)) return &t;
    return nullptr;
  }
  QString AllText() const {
    QString all;
    // Every item is followed by a newline, the last one included; with no texts the result is
    // empty.
    for (const auto& t : texts) all += t.text + u'\n';
    return all;
  }
  // The texts a reader does not see whole.
  QStringList Cut() const {
    QStringList cut;
    for (const auto& t : texts)
      if (!t.whole) cut << t.text;
    return cut;
  }
};

// What a page picture draws.
inline TDrawn Replay(const QPicture& picture, QSize size = QSize(2480, 3508)) {
  // The default size is the 2480 x 3508 px sheet the test painters print, so "whole" means whole
  // on that sheet.
  TRecordingDevice device(size);
  {
    // The painter lives in its own block so that it ends before the engine's lists are read.
    QPainter painter(&device);
    DrawPagePicture(painter, picture);
  }
  const TRecordingEngine& e = device.Engine();
  // The lists are copied out, so the result outlives the device.
  return {e.texts, e.lines, e.images};
}
