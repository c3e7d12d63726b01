/*
 * Makes the data folder, then copies the top-level files of the shipped folder and the files
 * directly in its Reports and Langs folders. Each target that is already present is skipped. Names
 * added and failures are gathered in one SeedOutcome.
 */
#include "DataFolderSeed.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Folders copied file by file; everything else below the shipped folder but
// its top-level files stays there.
const char* const kShippedFolders[] = {"Reports", "Langs"};

// A symlink counts even when it points nowhere, so it is never written over.
bool Present(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();  // a dangling link is the user's, too
}

QString CopyFile(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return in.errorString();
  // QSaveFile writes beside the target and puts the file in place only on commit, so a failed copy
  // leaves no half-written file.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return out.errorString();
  if (out.write(in.readAll()) < 0 || !out.commit()) return out.errorString();
  return {};
}

void SeedFiles(const QDir& from, const QDir& to, const QString& prefix, SeedOutcome& outcome) {
  const QFileInfoList files = from.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
  if (files.isEmpty()) return;
  // The target folder is made only when there is a file to copy.
  if (!to.mkpath(QStringLiteral("."))) {
    outcome.failures.push_back(QFile::encodeName(to.path()).toStdString() + ": folder cannot be made");
    return;
  }
  for (const QFileInfo& file : files) {
    const QString target = to.filePath(file.fileName());
    if (Present(target)) continue;
    const std::string name = QFile::encodeName(prefix + file.fileName()).toStdString();
    if (const QString error = CopyFile(file.filePath(), target); !error.isEmpty())
      outcome.failures.push_back(name + ": " + error.toStdString());
    else
      outcome.added.push_back(name);
  }
}

}  // namespace

SeedOutcome SeedDataFolder(const std::string& shippedDir, const std::string& dataDir) {
  SeedOutcome outcome;
  const QDir data(QFile::decodeName(dataDir.c_str()));
  if (!data.mkpath(QStringLiteral("."))) {
    outcome.failures.push_back(dataDir + ": folder cannot be made");
    return outcome;
  }
  const QDir shipped(QFile::decodeName(shippedDir.c_str()));
  // When nothing is shipped, only the data folder is made.
  if (!shipped.exists()) return outcome;
  SeedFiles(shipped, data, QString(), outcome);
  for (const char* folder : kShippedFolders) {
    const QString name = QString::fromLatin1(folder);
    if (shipped.exists(name))
      SeedFiles(QDir(shipped.filePath(name)), QDir(data.filePath(name)), name + QLatin1Char('/'), outcome);
  }
  return outcome;
}
