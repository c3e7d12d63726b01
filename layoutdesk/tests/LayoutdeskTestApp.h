#pragma once
// The suite's shared test application and file helpers for these tests.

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

inline QString SampleTemplate(const char* name) {
  return QStringLiteral(SUITE_SOURCE_DIR "/data/Reports/") + QString::fromUtf8(name);
}
