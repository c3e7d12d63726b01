#pragma once
// The editor's rules that need no window: caption, change question, search.

#include <QString>
#include <QStringView>

// "Tagsmith - " and the name; a name past 230 characters keeps its first 113
// and last 114 characters around "...".
QString CaptionForFile(const QString& fileName);

// The change question for the file (its name without the folder).
QString ChangeQuestionText(const QString& fileName);

// A save dialog's name without an extension gets the default one.
QString WithDefaultExtension(const QString& fileName, const QString& extension);

// One step of "find": `lastFound` is the 1-based position of the previous
// match, 0 for a fresh search. The search goes on after the previous match
// and is a plain case-sensitive substring search.
struct FindStep {
  bool found = false;
  int lastFound = 0;  // the match's 1-based position, 0 when not found
  QString message;    // the error text when not found
};
FindStep FindNext(QStringView text, const QString& what, int lastFound);
