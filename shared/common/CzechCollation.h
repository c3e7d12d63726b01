#pragma once
// The suite's one order of texts: Czech ("Č" after "C", "ch" after "h"),
// whatever locale the machine runs with, so a catalogue sorts the same under
// C.UTF-8, English or Czech.

#include <QCollator>
#include <QString>

// Upper and lower case apart (lower case first when the letters tie).
const QCollator& CzechCollator();
// Upper and lower case equal.
const QCollator& CzechCollatorIgnoringCase();

inline bool CzechLess(const QString& a, const QString& b) { return CzechCollator().compare(a, b) < 0; }
inline bool CzechLessIgnoringCase(const QString& a, const QString& b) {
  return CzechCollatorIgnoringCase().compare(a, b) < 0;
}
