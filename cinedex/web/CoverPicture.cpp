#include "CoverPicture.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace {

// JPEG has no transparency: transparent pixels become white, not black.
bool SaveAsJpeg(const QImage& image, const std::string& target) {
  QImage picture(image.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.drawImage(0, 0, image);
  }
  QSaveFile file(QString::fromStdString(target));
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, "jpg");
  return writer.write(picture) && file.commit();
}

}  // namespace

bool GifToJpeg(const std::string& source, const std::string& target) {
  const QString from = QString::fromStdString(source);
  if (!QFile::exists(from)) return false;
  QImageReader reader(from, "gif");
  reader.setDecideFormatFromContent(false);
  const QImage gif = reader.read();
  return !gif.isNull() && SaveAsJpeg(gif, target);
}

bool StoreCoverAsJpeg(const std::string& source, const std::string& target) {
  QImageReader reader(QString::fromStdString(source));
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format != "jpeg" && format != "jpg" && format != "gif" && format != "png" && format != "bmp") return false;
  // Decoded whole: a picture that only opens is no cover. Qt's allocation
  // limit refuses dimensions no cover has.
  const QImage picture = reader.read();
  return !picture.isNull() && SaveAsJpeg(picture, target);
}
