/*
 * Byte-level helpers for trimming, ASCII lower-casing and splitting text; bytes above 127 are
 * never altered.
 */
#include "TextPieces.h"

std::string TrimmedText(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  // An all-blank text gives an empty result, because b reaches e in the first loop.
  return std::string(text.substr(b, e - b));
}

std::string AsciiLowerText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    // When no separator is left, end is npos; substr clamps the length, so the rest of the text
    // becomes the last piece.
    pieces.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return pieces;
}
