/*
 * Gives the page parsers their field cuts, searches and case folding, with positions counted from
 * 1 and 0 for "not found". Cp1250Lower folds Windows-1250 letters; LastPosOf and the search-result
 * comparison use it, while EqualsIgnoreCase folds ASCII only.
 */
#include "TextFields.h"

#include <algorithm>

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

char Cp1250Lower(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b < 0x80) return AsciiLower(c);
  switch (b) {
    case 0x8A: case 0x8C: case 0x8D: case 0x8E: case 0x8F: return static_cast<char>(b + 0x10);
    case 0xA3: return '\xB3';
    case 0xA5: return '\xB9';
    case 0xAA: return '\xBA';
    case 0xAF: return '\xBF';
    case 0xBC: return '\xBE';
    case 0xD7: return c;  // the multiplication sign has no case
    // Bytes 0xC0 to 0xDE move 0x20 higher. 0xD7 is excluded earlier, and bytes below 0x80 go to
    // AsciiLower.
    default: return b >= 0xC0 && b <= 0xDE ? static_cast<char>(b + 0x20) : c;
  }
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string ExtractField(std::string_view text, char delimiter, int n) {
  // ExtractField("a href=\"/film/1\">X", '"', 1) gives "/film/1". With n 0 it gives the text
  // before the first delimiter, or the whole text when there is none.
  if (n < 0) return {};
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const size_t next = text.find(delimiter, start);
    if (next == std::string_view::npos) return {};
    start = next + 1;
  }
  const size_t end = text.find(delimiter, start);
  return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

void SplitByText(std::string_view text, std::string_view separator, std::vector<std::string>& list) {
  if (separator.empty()) {
    // An empty separator gives the whole text as one piece instead of matching at every position.
    list.emplace_back(text);
    return;
  }
  size_t start = 0;
  for (size_t hit = text.find(separator); hit != std::string_view::npos; hit = text.find(separator, start)) {
    list.emplace_back(text.substr(start, hit - start));
    start = hit + separator.size();
  }
  // The last piece is always appended: "a,,b" split at "," gives "a", "" and "b", and an empty
  // text gives one empty piece.
  list.emplace_back(text.substr(start));
}

int LastPosOf(std::string_view sub, std::string_view text, int n) {
  if (sub.empty() || sub.size() > text.size()) return 0;
  const auto same = [](char x, char y) { return Cp1250Lower(x) == Cp1250Lower(y); };
  // In "a>b>c", ">" with n 2 is first found at index 3, leaving 1 to go, then at index 1, which
  // returns position 2.
  int remaining = std::max(n, 1);
  // Index 0 (position 1) is deliberately left out of the search.
  for (size_t i = text.size() - sub.size(); i >= 1; --i) {
    if (std::equal(sub.begin(), sub.end(), text.begin() + static_cast<std::ptrdiff_t>(i), same) && --remaining == 0) {
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}

int PosFrom(std::string_view sub, std::string_view text, int start) {
  if (sub.empty()) return 0;
  // A start of 0 or 1 both search from the beginning. PosFrom("b", "abcb", 3) searches from index
  // 2 and returns 4.
  const size_t from = start > 1 ? static_cast<size_t>(start - 1) : 0;
  if (from >= text.size()) return 0;
  const size_t hit = text.find(sub, from);
  return hit == std::string_view::npos ? 0 : static_cast<int>(hit + 1);
}

std::string ReplaceChar(std::string_view text, char from, char to) {
  std::string out(text);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}
