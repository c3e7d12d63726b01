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
  // Only an article that ends the title (before a last "(...)", as in
  // "Island, The (1999)") moves: "Viva, Las Vegas" keeps its "Las".
  const std::string title = Trim(out);
  const size_t group = EndsWith(title, ")") ? title.rfind(" (") : std::string::npos;
  const std::string head = title.substr(0, group);
  const std::string tail = group == std::string::npos ? std::string() : title.substr(group);
  for (const std::string& word : *lines) {
    if (word.empty()) continue;
    const std::string marker = ", " + word;
    if (head.size() > marker.size() && EndsWith(head, marker))
      return word + " " + head.substr(0, head.size() - marker.size()) + tail;
  }
  return out;
}
