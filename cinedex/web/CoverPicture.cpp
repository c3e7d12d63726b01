#include "CoverPicture.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

bool GifToJpeg(const std::string& source, const std::string& target) {
  const QString from = QString::fromStdString(source);
  if (!QFile::exists(from)) return false;
  QImageReader reader(from, "gif");
  reader.setDecideFormatFromContent(false);
  const QImage gif = reader.read();
  if (gif.isNull()) return false;
  // JPEG has no transparency: transparent pixels become white, not black.
  QImage picture(gif.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.drawImage(0, 0, gif);
  }
  QSaveFile file(QString::fromStdString(target));
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, "jpg");
  return writer.write(picture) && file.commit();
}

bool IsPictureFile(const std::string& file) {
  QImageReader reader(QString::fromStdString(file));
  reader.setDecideFormatFromContent(true);
  return reader.canRead();
}

bool IsGifFile(const std::string& file) { return QImageReader::imageFormat(QString::fromStdString(file)) == "gif"; }
