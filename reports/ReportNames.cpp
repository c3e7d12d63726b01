/*
 * Compares names without regard to case. ASCII bytes are folded by hand; once either side has a
 * byte of 0x80 or more, both are decoded from Windows-1250 and Qt compares them. Names differing
 * in byte length are never equal.
 */
#include "ReportNames.h"

#include <QString>

#include "QtText.h"

bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  bool ascii = true;
  for (size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]);
    const unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80 || y >= 0x80) {
      ascii = false;
      break;
    }
    const auto up = [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; };
    if (up(x) != up(y)) return false;
  }
  if (ascii) return true;
  // Czech letters: let Qt fold the case.
  return FromCp1250(a).compare(FromCp1250(b), Qt::CaseInsensitive) == 0;
}

std::string_view TrimName(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  // Every byte up to and including the space, control characters among them, counts as blank.
  return text.substr(b, e - b);
}
