/*
 * Converts with plain ToCp1250 first and transliterates the whole text to Latin only when some
 * character was lacking.
 */
#include "QtTransliteration.h"

#include "QtText.h"
#include "Transliteration.h"

std::string ToCp1250Latin(const QString& text, QString* replaced) {
  bool lacking = false;
  std::string bytes = ToCp1250(text, &lacking);
  if (!lacking) {
    if (replaced) replaced->clear();
    return bytes;
  }
  std::string replacedUtf8;
  bytes = Utf8ToCp1250Latin(text.toUtf8().toStdString(), &replacedUtf8);
  if (replaced) *replaced = QString::fromStdString(replacedUtf8);
  return bytes;
}
