#include "PageText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  // Counted first: a page of a million short pieces is not moved again and again.
  lines.reserve(
      static_cast<size_t>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r')) + 1);
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> FilmPageLines(std::string_view page) {
  std::string text(page);
  std::replace(text.begin(), text.end(), '"', '\r');
  return SplitLines(text);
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

void DeleteThrough(std::string& text, std::string_view sub, size_t extra) {
  const size_t hit = text.find(sub);
  if (hit != std::string::npos) text.erase(0, std::min(text.size(), hit + sub.size() + extra));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
    out.append(text.substr(start, hit - start)).append(to);
    start = hit + from.size();
  }
  out.append(text.substr(start));
  return out;
}

std::string Copy(std::string_view text, long position, long count) {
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

const std::string& LineAt(const std::vector<std::string>& lines, size_t k) {
  if (k >= lines.size()) throw PageFormatError("line " + std::to_string(k) + " is past the end of the page");
  return lines[k];
}

std::string MinutesToLength(long minutes) {
  return std::to_string(minutes / 60) + ":" + std::to_string(minutes % 60) + ":00";
}

std::string MinutesTextToLength(std::string_view text) {
  const std::string digits = Trim(text);
  long minutes = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), minutes);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || minutes < 0)
    throw PageFormatError("not a number of minutes: " + digits);
  return MinutesToLength(minutes);
}

std::string ShortestNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}
