/*
 * Provides a paint device whose engine discards every drawing call, so a QPainter can be opened on
 * it just to lay out and measure text. The size comes from the constructor. Resolution, depth and
 * colour counts are taken from the picture_ member. The device owns the engine and hands it out
 * through paintEngine.
 */
#include "ReportMeasureDevice.h"

#include <QPaintEngine>

namespace {

// Paints nothing: measuring needs the painter's text layout only, and a
// picture would serialise and checksum every row it measures.
class TMeasureEngine : public QPaintEngine {
 public:
  TMeasureEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  // begin and end always succeed, so opening a painter on the device does not fail.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  // User marks the engine as none of Qt's built-in engine types.
  Type type() const override { return QPaintEngine::User; }
};

}  // namespace

TMeasureDevice::TMeasureDevice(QSize size) : size_(size), engine_(std::make_unique<TMeasureEngine>()) {}

TMeasureDevice::~TMeasureDevice() = default;

QPaintEngine* TMeasureDevice::paintEngine() const { return engine_.get(); }

int TMeasureDevice::metric(PaintDeviceMetric m) const {
  // Every metric answered: the base class warns for each one it is asked.
  switch (m) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // Millimetres come from pixels and dpi: 2400 pixels at 300 dpi give 2400*254/3000 = 203. A
    // zero dpi answers 0 rather than dividing by zero.
    case PdmWidthMM: return picture_.logicalDpiX() ? size_.width() * 254 / (10 * picture_.logicalDpiX()) : 0;
    case PdmHeightMM: return picture_.logicalDpiY() ? size_.height() * 254 / (10 * picture_.logicalDpiY()) : 0;
    case PdmNumColors: return picture_.colorCount();
    case PdmDepth: return picture_.depth();
    case PdmDpiX: return picture_.logicalDpiX();
    case PdmDpiY: return picture_.logicalDpiY();
    case PdmPhysicalDpiX: return picture_.physicalDpiX();
    case PdmPhysicalDpiY: return picture_.physicalDpiY();
    // A ratio of 1 means measuring in device pixels with no high-dpi scaling.
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}
