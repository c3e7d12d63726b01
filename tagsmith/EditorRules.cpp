/*
 * Builds the editor's window texts and one search step from their arguments alone; FindNext
 * returns the position that its next call takes back.
 */
#include "EditorRules.h"

#include <QFileInfo>

QString CaptionForFile(const QString& fileName) {
  constexpr qsizetype kLongest = 230, kHead = 113, kTail = 114;
  QString shown = fileName;
  // A 300-character name shows as its first 113 characters, "..." and its last 114: 230 in all.
  if (shown.size() > kLongest) shown = shown.left(kHead) + QStringLiteral("...") + shown.right(kTail);
  return QStringLiteral("Tagsmith - ") + shown;
}

QString ChangeQuestionText(const QString& fileName) {
  return QStringLiteral("Text souboru ") + QFileInfo(fileName).fileName() +
         QStringLiteral(" se změnil.\n\nChcete změny uložit?");
}

QString WithDefaultExtension(const QString& fileName, const QString& extension) {
  if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) return fileName;
  return fileName + QLatin1Char('.') + extension;
}

FindStep FindNext(QStringView text, const QString& what, int lastFound) {
  FindStep step;
  // Continuing: the text searched starts right after the previous match.
  const qsizetype from = lastFound == 0 ? 0 : lastFound - 1 + what.size();
  // With "ab" last found at 5 (1-based), the search restarts at index 6, just past the match, so
  // matches never overlap.
  const qsizetype at = what.isEmpty() || from > text.size() ? -1 : text.indexOf(what, from);
  if (at >= 0) {
    step.found = true;
    step.lastFound = static_cast<int>(at) + 1;
    return step;
  }
  // The returned lastFound stays 0, so passing it back makes the next step a fresh search.
  step.message = lastFound == 0
                     ? QStringLiteral("Nelze najít \"") + what + QStringLiteral("\".")
                     : QStringLiteral("Není další výskyt slova \"") + what + QStringLiteral("\".");
  return step;
}
