#pragma once
// Language files name the properties of the forms they translate as the
// original program did ("Caption", "Hint", "Items.Strings" ...). This table
// maps each name onto the Qt property that shows the same text, per kind of
// object. It is the only place that knows the mapping; README.md lists it.

#include <QStringList>
#include <span>
#include <string_view>

class QObject;

struct LanguageProperty {
  const char* name;        // as the file names it; list properties add ".Strings"
  bool isList;             // the value's "," separate the lines
  const char* objectKind;  // what it fits, for the README
  const char* qtName;      // the Qt property it sets, for the README
  bool (*fits)(const QObject& object);
  QStringList (*read)(const QObject& object);
  void (*write)(QObject& object, const QStringList& lines);
};

// Every row, in the order they are tried: the first row of a name that fits wins.
std::span<const LanguageProperty> LanguageProperties();

// The row a value of this name sets on `object`: "Caption" or "Items.Strings"
// (the part after the first "." compared with "Strings"), names ignoring
// letter case. nullptr when the object has no such property.
const LanguageProperty* FindLanguageProperty(const QObject& object, std::string_view valueName);

// A value's text as the lines of a list property: each "," breaks a line.
QStringList LanguageLines(const QString& text);
