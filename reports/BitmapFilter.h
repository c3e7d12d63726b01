#pragma once
// TBitmapFilter: resizes, smooths and colours a bitmap taken from a file,
// a QImage or an image control. The pixel work is in plain functions.

#include <QObject>
#include <QImage>
#include <QPointer>
#include <QString>

#include <stdexcept>

class QComboBox;
class QSlider;
class TPictureImage;

class EBitmapFilterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum TProcessedObject { poFile, poBitmap, poImage };
enum TColorFilter { fNone, fGreyscale, fSepia, fVariableSepia };
enum TAntiAlias { aaNone, aaBiline, aaTriline, aaQuadral };

// Box size of a smoothing mode: 1, 2, 3, 4.
int AntiAliasBoxSize(TAntiAlias mode);
// Nearest-neighbour resampling to outWidth x outHeight.
QImage ResizeBitmap(const QImage& source, int outWidth, int outHeight);
// Each pixel becomes the truncated mean of the box whose top-left corner it is.
QImage SmoothBitmap(const QImage& source, int boxSize);
// Needs a 24-bit bitmap.
void ApplyColorFilter(QImage& bitmap, TColorFilter filter, int depth);

class TBitmapFilter : public QObject {
  Q_OBJECT
 public:
  explicit TBitmapFilter(QObject* parent = nullptr);

  QString InFile;
  QString OutFile;
  QImage* Bitmap = nullptr;
  TPictureImage* Image = nullptr;
  TProcessedObject ProcessedObject = poFile;
  TColorFilter Filter = fNone;
  int Depth = 20;
  int OutWidth = 0;
  int OutHeight = 0;
  TAntiAlias AntiAliased = aaTriline;

  // Fills the combo with the filter names and lets it choose Filter.
  void SetComboBox(QComboBox* combo);
  // Range 0..120, ticks every 10, position 20; its position chooses Depth.
  void SetDepthTrackBar(QSlider* slider);

  // Raises EBitmapFilterError with the user's message on failure.
  void Execute();

 private:
  QImage Load();
  void Store(const QImage& result);

  QPointer<QComboBox> comboBox_;
  QPointer<QSlider> depthTrackBar_;
};
