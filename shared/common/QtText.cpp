/*
 * Converts between Windows-1250 bytes and QString one character at a time, through the code page's
 * mapping functions.
 */
#include "QtText.h"

#include "CodePage1250.h"

QString FromCp1250(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) out += QChar(static_cast<char16_t>(Cp1250ToUnicode(static_cast<unsigned char>(c))));
  return out;
}

std::string ToCp1250(const QString& text, bool* lacking) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (auto it = text.cbegin(); it != text.cend(); ++it) {
    char32_t cp = it->unicode();
    // A surrogate pair is one character outside the code page: one "?".
    if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) ++it;
    const int byte = UnicodeToCp1250(cp);
    // This only ever sets lacking to true, so a caller must reset it first, as ToCp1250Latin does.
    if (byte < 0 && lacking) *lacking = true;
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}
