#include "JokePage.h"

#include <array>
#include <vector>

namespace {

// Output bytes for input 0x80–0xBF; from 0xC0 on the bytes stay.
constexpr std::array<unsigned char, 64> kJokeTable{
    0x80, 0x81, 0x27, 0x83, 0x22, 0x3F, 0x3F, 0x3F, 0x88, 0x3F, 0xA9, 0x3C, 0xA6, 0xAB, 0xAE, 0xAC,
    0x90, 0x27, 0x27, 0x22, 0x22, 0x2A, 0x2D, 0x2D, 0x98, 0x74, 0xB9, 0x3E, 0xB6, 0xBB, 0xBE, 0xBC,
    0xA0, 0xB7, 0xA2, 0xA3, 0xA4, 0xA1, 0x7C, 0xA7, 0xA8, 0x63, 0xAA, 0x3F, 0x2D, 0xAD, 0x52, 0xAF,
    0xB0, 0x2B, 0xB2, 0xB3, 0xB4, 0x75, 0x3F, 0x2E, 0xB8, 0x9A, 0xBA, 0x3F, 0xA5, 0xBD, 0x9E, 0xBF};

constexpr std::string_view kMarker = "<div class=\"vtip\"><div class=\"vtip-id\">";
constexpr std::string_view kJokeStart = "</div><p>";
constexpr std::string_view kJokeEnd = "class=\"clear\"";

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end < text.size() && text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
  }
  return lines;
}

// Drops blanks and control characters at both ends, line breaks included.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view UpToTag(std::string_view text) { return text.substr(0, text.find('<')); }

}  // namespace

std::string ConvertJokeBytes(std::string_view page) {
  std::string out(page);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte < 0xC0) c = static_cast<char>(kJokeTable[byte - 0x80]);
  }
  return out;
}

std::string JokeFromPage(std::string_view page, const std::atomic<bool>* stop) {
  const std::vector<std::string_view> lines = Lines(page);
  const auto stopped = [stop] { return stop && stop->load(); };
  size_t first = 0;
  while (first < lines.size() && lines[first].find(kMarker) == std::string_view::npos) {
    if (stopped()) return {};
    ++first;
  }
  if (first == lines.size()) return {};
  // The joke's lines, trimmed, joined by CR LF; empty ones leave no gap.
  std::string joke;
  const auto add = [&joke](std::string_view piece) {
    piece = Trimmed(piece);
    if (piece.empty()) return;
    if (!joke.empty()) joke += "\r\n";
    joke += piece;
  };
  const size_t start = lines[first].find(kJokeStart, lines[first].find(kMarker));
  if (start != std::string_view::npos) add(UpToTag(lines[first].substr(start + kJokeStart.size())));
  for (size_t i = first + 1; i < lines.size(); ++i) {
    if (stopped()) return {};
    add(UpToTag(lines[i]));
    // The closing line ends the joke; its own text is usually empty.
    if (lines[i].find(kJokeEnd) != std::string_view::npos) return joke;
  }
  // The page ended inside the joke. A later joke would need a closing line
  // after this one's, so there is none.
  return {};
}
