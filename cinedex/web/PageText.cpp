/*
 * Byte-level text helpers shared by the page parsers: line splitting, trimming, searching and
 * replacing, 1-based copying, digit filtering and turning minute counts into "H:M:00" lengths.
 * Every byte up to space counts as blank, and only ASCII 0 to 9 count as digits.
 * MinutesTextToLength signals bad input by throwing PageFormatError instead of returning an empty
 * string.
 */
#include "PageText.h"

#include "PageLines.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

// Copies each line out of a PageLines view, so the strings outlive the text.
std::vector<std::string> SplitLines(std::string_view text) {
  const PageLines views(text, LineBreaks::Plain);
  std::vector<std::string> lines;
  lines.reserve(views.size());
  for (const std::string_view line : views) lines.emplace_back(line);
  return lines;
}

std::string WithoutControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Drops only bytes below 0x20 other than tab, CR and LF; DEL and bytes from 0x80 up stay.
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\r' || c == '\n') out += c;
  }
  return out;
}

// Takes the first run of exactly four digits inside any parentheses that lies from 1880 to 2199.
// "(TV Series 1994-2004)" gives "1994", while "(12345)" gives nothing because that run is five
// digits long.
std::string FirstYearInParentheses(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', open + 1)) {
    const size_t close = text.find(')', open);
    // An unclosed '(' yields an empty inside, and the search moves on.
    const std::string_view inside = text.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1);
    for (size_t i = 0; i + 4 <= inside.size(); ++i) {
      if (i > 0 && isDigit(inside[i - 1])) continue;
      const std::string_view year = inside.substr(i, 4);
      if (!std::all_of(year.begin(), year.end(), isDigit)) continue;
      if (i + 4 < inside.size() && isDigit(inside[i + 4])) continue;
      // Four-digit strings compare like their numbers, so this text comparison works as a range
      // check.
      if (year >= "1880" && year <= "2199") return std::string(year);
    }
  }
  return {};
}

std::string Trim(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return std::string(text.substr(first, last - first));
}

bool Contains(std::string_view text, std::string_view sub) { return text.find(sub) != std::string_view::npos; }
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string TextBefore(std::string_view text, std::string_view sub) {
  return std::string(text.substr(0, text.find(sub)));
}

// Erases the first occurrence of sub, everything before it and extra more bytes, clamped to the
// text's size. With no occurrence the text is left alone.
void DeleteThrough(std::string& text, std::string_view sub, size_t extra) {
  const size_t hit = text.find(sub);
  if (hit != std::string::npos) text.erase(0, std::min(text.size(), hit + sub.size() + extra));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern would match everywhere, so the text is returned unchanged.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  // Matches are found left to right without overlap: replacing "aa" with "b" in "aaa" gives "ba".
  for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
    out.append(text.substr(start, hit - start)).append(to);
    start = hit + from.size();
  }
  out.append(text.substr(start));
  return out;
}

std::string Copy(std::string_view text, long position, long count) {
  // The position is 1-based, and one below 1 counts as 1. A count past the end is cut by substr:
  // Copy("abcdef", 0, 3) gives "abc".
  if (position < 1) position = 1;
  const auto start = static_cast<size_t>(position - 1);
  if (count <= 0 || start >= text.size()) return {};
  return std::string(text.substr(start, static_cast<size_t>(count)));
}

bool IsDigitsAndCommas(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == ','; });
}

std::string DigitsOnly(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string MinutesToLength(long minutes) {
  // Hours and minutes are not zero-padded: 105 gives "1:45:00", and 65 gives "1:5:00".
  return std::to_string(minutes / 60) + ":" + std::to_string(minutes % 60) + ":00";
}

std::string MinutesTextToLength(std::string_view text) {
  const std::string digits = Trim(text);
  long minutes = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), minutes);
  // Rejects an empty text and trailing non-digits. from_chars refuses a leading '+', and a '-'
  // gives a negative number that fails the check.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || minutes < 0)
    throw PageFormatError("not a number of minutes: " + digits);
  return MinutesToLength(minutes);
}

std::string ShortestNumber(double value) {
  char text[32];
  // Fifteen significant digits print 78.0 as "78" and 7.5 as "7.5", with no trailing zeros.
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}
