/*
 * Resizes, smooths and colours 24-bit bitmaps, and runs these steps for a file, a caller's QImage
 * or a picture control. Execute loads the source as RGB888, resamples it when its size differs
 * from OutWidth x OutHeight, box-smooths it by the AntiAliased mode, applies Filter with Depth and
 * stores the result where the source came from. An attached combo box and slider set Filter and
 * Depth as the user moves them. Failures raise EBitmapFilterError.
 */
#include "BitmapFilter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QSlider>

#include <algorithm>

#include "PictureImage.h"
#include "ReportText.h"

// Enum order gives the box edge: aaNone 1, which leaves the image unchanged, aaBiline 2, aaTriline
// 3, aaQuadral 4.
int AntiAliasBoxSize(TAntiAlias mode) { return static_cast<int>(mode) + 1; }

// Target row r reads source row RoundHalfEven(r / fy), clamped to the last row, and columns
// likewise; halving 100 columns to 50 gives fx 0.5, so target column 10 reads column 20. Copies 3
// bytes per pixel, so the source must be 24-bit.
QImage ResizeBitmap(const QImage& source, int outWidth, int outHeight) {
  const double fy = static_cast<double>(outHeight) / source.height();
  const double fx = static_cast<double>(outWidth) / source.width();
  // A zero or negative target size gives such a factor, so an OutWidth or OutHeight left at 0
  // fails here whenever a resize is needed.
  if (!(fy > 0) || !(fx > 0)) throw EBitmapFilterError("Resize factors have to be higher then 0!");
  const int height = RoundHalfEven(fy * source.height());
  const int width = RoundHalfEven(fx * source.width());
  QImage target(width, height, QImage::Format_RGB888);
  for (int r = 0; r < height; ++r) {
    const int sr = std::min(RoundHalfEven(r / fy), source.height() - 1);
    const uchar* from = source.constScanLine(sr);
    uchar* to = target.scanLine(r);
    for (int c = 0; c < width; ++c) {
      const int sc = std::min(RoundHalfEven(c / fx), source.width() - 1);
      std::copy_n(from + 3 * sc, 3, to + 3 * c);
    }
  }
  return target;
}

// Box sums read the untouched source, so each mean uses original pixels, not ones already
// smoothed.
QImage SmoothBitmap(const QImage& source, int boxSize) {
  QImage target = source.copy();
  const int w = source.width();
  const int h = source.height();
  for (int r = 0; r < h; ++r) {
    // Near the bottom the box shrinks to the rows left: with boxSize 3 the second-to-last row
    // averages a 2x2 box, and the last row, where d is 1, keeps its pixels.
    const int d = std::min(boxSize, h - r);
    if (d <= 1) continue;
    uchar* to = target.scanLine(r);
    for (int c = 0; c < w; ++c) {
      unsigned sum[3] = {0, 0, 0};
      for (int br = 0; br < d; ++br) {
        const uchar* from = source.constScanLine(r + br);
        for (int bc = 0; bc < d; ++bc) {
          // Columns past the right edge repeat the last one.
          const int x = std::min(c + bc, w - 1);
          for (int k = 0; k < 3; ++k) sum[k] += from[3 * x + k];
        }
      }
      for (int k = 0; k < 3; ++k) to[3 * c + k] = static_cast<uchar>(sum[k] / (d * d));
    }
  }
  return target;
}

// Each pixel becomes its grey mean g, with blue kept at g; sepia adds 68 to red and 34 to green,
// capped at 255 (g 100 gives 168, 134, 100); variable sepia adds 2*depth and depth (depth 20, g
// 100 gives 140, 120, 100); greyscale leaves all three at g.
void ApplyColorFilter(QImage& bitmap, TColorFilter filter, int depth) {
  if (filter == fNone) return;
  if (bitmap.format() != QImage::Format_RGB888) throw EBitmapFilterError("Bitmap must be 24-bit color.");
  for (int y = 0; y < bitmap.height(); ++y) {
    uchar* p = bitmap.scanLine(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 3) {
      const int g = (p[0] + p[1] + p[2]) / 3;
      int red = g, green = g, blue = g;
      if (filter == fSepia) {
        red = g >= 188 ? 255 : g + 68;
        green = g >= 222 ? 255 : g + 34;
      } else if (filter == fVariableSepia) {
        red = std::min(255, g + 2 * depth);
        green = std::min(255, g + depth);
      }
      p[0] = static_cast<uchar>(red);
      p[1] = static_cast<uchar>(green);
      p[2] = static_cast<uchar>(blue);
    }
  }
}

TBitmapFilter::TBitmapFilter(QObject* parent) : QObject(parent) {}

void TBitmapFilter::SetComboBox(QComboBox* combo) {
  comboBox_ = combo;
  if (!combo) return;
  combo->clear();
  combo->addItems({QStringLiteral("None"), QStringLiteral("Greyscale"), QStringLiteral("Sepia"),
                   QStringLiteral("Variable Sepia")});
  combo->setCurrentIndex(0);
  // Item order matches TColorFilter; the clamp turns the -1 of an emptied combo into fNone.
  connect(combo, &QComboBox::currentIndexChanged, this,
          [this](int index) { Filter = static_cast<TColorFilter>(std::clamp(index, 0, 3)); });
}

void TBitmapFilter::SetDepthTrackBar(QSlider* slider) {
  depthTrackBar_ = slider;
  if (!slider) return;
  slider->setRange(0, 120);
  slider->setTickInterval(10);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setValue(20);
  // Set directly because setValue runs before the connection exists and so reaches no slot.
  Depth = 20;
  connect(slider, &QSlider::valueChanged, this, [this](int value) { Depth = value; });
}

namespace {
bool HasExtension(const QString& file, const char* ext) {
  return QFileInfo(file).suffix().compare(QLatin1String(ext), Qt::CaseInsensitive) == 0;
}
}  // namespace

QImage TBitmapFilter::Load() {
  QImage bitmap;
  switch (ProcessedObject) {
    case poFile:
      if (InFile.isEmpty()) throw EBitmapFilterError("You have to specify InFile");
      if (!QFileInfo(InFile).isFile()) throw EBitmapFilterError("The file you specified doesn't exist!");
      // An empty OutFile makes Store overwrite the input file.
      if (OutFile.isEmpty()) OutFile = InFile;
      if (HasExtension(InFile, "jpg"))
        bitmap.load(InFile, "JPEG");
      else if (HasExtension(InFile, "bmp"))
        bitmap.load(InFile, "BMP");
      else
        throw EBitmapFilterError("TBitmapFilter can handle only .jpg or .bmp files");
      if (bitmap.isNull()) throw EBitmapFilterError("Cannot read " + InFile.toStdString());
      break;
    case poBitmap:
      if (!Bitmap) throw EBitmapFilterError("No bitmap was specified!");
      bitmap = *Bitmap;
      break;
    case poImage:
      if (!Image) throw EBitmapFilterError("No image was specified!");
      // An image source keeps its own size, so Execute never resizes it.
      bitmap = Image->Picture();
      OutWidth = bitmap.width();
      OutHeight = bitmap.height();
      break;
  }
  return bitmap.convertToFormat(QImage::Format_RGB888);
}

void TBitmapFilter::Store(const QImage& result) {
  switch (ProcessedObject) {
    case poFile: {
      // The output format follows OutFile's extension, not the input's.
      const char* format = HasExtension(OutFile, "jpg") ? "JPEG" : HasExtension(OutFile, "bmp") ? "BMP" : nullptr;
      if (!format) throw EBitmapFilterError("TBitmapFilter can handle only .jpg or .bmp files");
      if (!result.save(OutFile, format)) throw EBitmapFilterError("Cannot write " + OutFile.toStdString());
      break;
    }
    case poBitmap: *Bitmap = result; break;
    case poImage: Image->SetPicture(result); break;
  }
}

void TBitmapFilter::Execute() {
  QImage bitmap = Load();
  if (bitmap.size() != QSize(OutWidth, OutHeight)) bitmap = ResizeBitmap(bitmap, OutWidth, OutHeight);
  if (AntiAliased != aaNone) bitmap = SmoothBitmap(bitmap, AntiAliasBoxSize(AntiAliased));
  ApplyColorFilter(bitmap, Filter, Depth);
  Store(bitmap);
}
