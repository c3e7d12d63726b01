#pragma once
// The suite's shared test application and a few file helpers for these tests.

#include "../../shared/common/tests/TestApp.h"

#include <QFile>
#include <QString>
#include <string>

inline std::string ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll().toStdString();
}

inline void WriteAll(const QString& path, const std::string& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Fixtures live in tests/data beside these tests.
inline QString DataFile(const char* name) {
  return QStringLiteral(SUITE_SOURCE_DIR "/tagsmith/tests/data/") + QString::fromLatin1(name);
}
