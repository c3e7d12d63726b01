#include "WordLists.h"

#include "PageText.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// The lines after the heading; nothing when the file cannot be read.
std::optional<std::vector<std::string>> ListLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> lines = SplitLines(text.str());
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

// Letters and digits of Windows-1250 (every byte from 0x80 is taken as a letter).
bool IsWordByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 0x80;
}

}  // namespace

std::string DictionaryFileIn(std::string_view dataDir) { return std::string(dataDir) + "Cinedex.dic"; }
std::string ArticlesFileIn(std::string_view dataDir) { return std::string(dataDir) + "Cinedex.pron"; }

std::string TranslateByDictionary(std::string_view text, const std::string& dictionaryFile) {
  std::string out(text);
  const auto lines = ListLines(dictionaryFile);
  if (!lines) return out;
  for (const std::string& line : *lines) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) continue;  // nothing to look for
    out = ReplaceAll(out, std::string_view(line).substr(0, equals), std::string_view(line).substr(equals + 1));
  }
  return out;
}

std::string MoveTrailingArticle(std::string_view text, const std::string& articlesFile) {
  std::string out(text);
  if (out.empty()) return out;
  const auto lines = ListLines(articlesFile);
  if (!lines) return out;
  for (const std::string& word : *lines) {
    if (word.empty()) continue;
    const std::string marker = ", " + word;
    for (size_t hit = out.find(marker); hit != std::string::npos; hit = out.find(marker, hit + 1)) {
      // "Harry, Theodore" keeps its "The": the word must end there.
      const size_t after = hit + marker.size();
      if (after < out.size() && IsWordByte(out[after])) continue;
      out.erase(hit, marker.size());
      return word + " " + out;
    }
  }
  return out;
}
