/*
 * Lists the language files in a data folder's Langs subfolder, reads the header values the chooser
 * shows for one file, and matches a stored path back to one of the listed files.
 */
#include "LanguageFiles.h"

#include "QtText.h"
#include "Translate.h"
#include "XmlDsq4.h"
#include "XmlUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QStringList LanguageFiles(const QString& rootDir) {
  QStringList paths;
  // When the Langs folder does not exist, the list is simply empty.
  const QDir folder(QDir(rootDir).filePath(QStringLiteral("Langs")));
  for (const QFileInfo& file :
       folder.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
    paths << file.absoluteFilePath();
  return paths;
}

LanguageChoice ReadLanguageChoice(const QString& path) {
  LanguageChoice choice;
  choice.path = path;
  TDtStorage file;
  file.Load(path.toStdString());  // a damaged file still shows what it has
  const TDtNode* root = file.Root();
  choice.name = FromCp1250(XmlReadStr(root, "name", ""));
  // An empty name falls back to the file name: "/x/Langs/en.xml" is shown as "en.xml".
  if (choice.name.isEmpty()) choice.name = QFileInfo(path).fileName();
  const QString author = FromCp1250(XmlReadStr(root, "autor", ""));
  if (!author.isEmpty()) choice.author = Translate("Autor", QStringLiteral("(Autor: %1)")).arg(author);
  choice.locale = FromCp1250(XmlReadStr(root, "locale", ""));
  return choice;
}

// An empty stored value never matches. A whole-path match is tried first, then a file-name match;
// in each pass the first listed file wins.
QString FindLanguageFile(const QStringList& files, const QString& stored) {
  if (stored.isEmpty()) return {};
  for (const QString& file : files)
    if (file.compare(stored, Qt::CaseInsensitive) == 0) return file;
  // The stored path may use either separator.
  const QString name = stored.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
  for (const QString& file : files)
    if (QFileInfo(file).fileName().compare(name, Qt::CaseInsensitive) == 0) return file;
  return {};
}
