#pragma once
// The language files of the data folder's "Langs" and what the chooser shows
// of them.

#include <QString>
#include <QStringList>

struct LanguageChoice {
  QString name;    // the file's "name", or its file name without folder
  QString path;    // full path
  QString author;  // "(Autor: ...)" or empty
  QString locale;  // the root's "locale" ("cs" for the built-in Czech texts), or empty
};

// Full paths of the "*.xml" files in rootDir/Langs, not recursive, by name.
QStringList LanguageFiles(const QString& rootDir);

// Reads the name and the translator of one file.
LanguageChoice ReadLanguageChoice(const QString& path);

// The listed file a stored choice names: the same path ignoring letter case,
// or else the same file name (a catalogue brought from another folder or
// system keeps its language). Empty when none fits.
QString FindLanguageFile(const QStringList& files, const QString& stored);
