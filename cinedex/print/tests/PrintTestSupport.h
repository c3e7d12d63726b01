#pragma once
// Shared by the print tests: one QApplication, a data folder with report
// templates, and the text of a PDF as pdftotext reads it.

#include "../../../shared/common/tests/TestApp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// The text of a PDF in reading order, or of the named tool's output.
inline QString RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString PdfText(const QString& file) {
  return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// Copies the shipped sample templates into dir/Reports.
inline void InstallSampleTemplates(const QString& dir) {
  const QDir samples(QStringLiteral(SUITE_SOURCE_DIR "/data/Reports"));
  QDir().mkpath(dir + QStringLiteral("/Reports"));
  for (const QString& name : samples.entryList({QStringLiteral("*.ret")}, QDir::Files))
    QFile::copy(samples.filePath(name), dir + QStringLiteral("/Reports/") + name);
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// The positions of the texts in order of appearance; -1 where missing.
inline std::vector<qsizetype> PositionsIn(const QString& text, const QStringList& parts) {
  std::vector<qsizetype> out;
  for (const QString& part : parts) out.push_back(text.indexOf(part));
  return out;
}
