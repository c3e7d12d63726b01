/*
 * Reads a file whole into a string and writes one through QSaveFile, returning failures as text
 * for the user. Writing flushes and fsyncs the temporary file before commit puts it in the
 * target's place.
 */
#include "FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

ReadResult ReadFileBytes(const QString& path) {
  ReadResult result;
  const QFileInfo info(path);
  // A directory, like a missing path, yields neither bytes nor an error.
  if (!info.exists() || info.isDir()) return result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = QStringLiteral("Soubor %1 nelze otevřít: %2").arg(path, file.errorString());
    return result;
  }
  // Straight into the result: a large file is not held twice.
  std::string bytes(static_cast<size_t>(file.size()), '\0');
  const qint64 got = file.read(bytes.data(), static_cast<qint64>(bytes.size()));
  if (got < 0 || file.error() != QFileDevice::NoError) {
    result.error = QStringLiteral("Soubor %1 nelze přečíst: %2").arg(path, file.errorString());
    return result;
  }
  // The read can return fewer bytes than the size taken above, as when the file shrank in between.
  bytes.resize(static_cast<size_t>(got));
  bytes += file.readAll().toStdString();  // whatever a growing file gained meanwhile
  result.bytes = std::move(bytes);
  return result;
}

QString WriteFileBytes(const QString& path, std::string_view bytes) {
  QSaveFile file(path);
  const auto fail = [&] {
    // Taken before cancelWriting, which sets its own error text in place of the real cause.
    const QString why = file.errorString();
    file.cancelWriting();
    return QStringLiteral("Soubor %1 nelze uložit: %2").arg(path, why);
  };
  if (!file.open(QIODevice::WriteOnly)) return fail();
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
    return fail();
  if (!file.flush() || ::fsync(file.handle()) != 0) return fail();
  if (!file.commit()) return QStringLiteral("Soubor %1 nelze uložit: %2").arg(path, file.errorString());
  return {};
}
