/*
 * Derives the next medium label from the tree texts and tests an entered number or label against
 * those already present. ProposeMediumNumber rewrites the last text that contains a digit; the two
 * tests compare against every text.
 */
#include "MediaNumbering.h"

#include "TextPieces.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The word read as a decimal integer; 0 when it is not one (such as CD007).
long WordNumber(const std::string& word) {
  // Only words made entirely of digits count; std::stol reads "007" as 7.
  if (word.empty() || !std::all_of(word.begin(), word.end(), IsDigit)) return 0;
  return std::stol(word);
}

}  // namespace

std::string ProposeMediumNumber(const std::vector<std::string>& mediumTexts) {
  const auto numbered = std::find_if(mediumTexts.rbegin(), mediumTexts.rend(), [](const std::string& t) {
    return std::any_of(t.begin(), t.end(), IsDigit);
  });
  if (numbered == mediumTexts.rend()) return "001";

  const std::vector<std::string> words = SplitAt(*numbered, ' ');
  std::string prefix, suffix;
  long number = 1;
  size_t at = 0;
  for (; at < words.size(); ++at) {
    // The first word with exactly three digits anywhere in it is the number, and the words before
    // it form the prefix. Trace: "CD007 Drama" counts three digits, but WordNumber gives 0, so the
    // proposal is "001 Drama".
    if (std::count_if(words[at].begin(), words[at].end(), IsDigit) == 3) break;
    prefix += words[at] + ' ';
  }
  if (at < words.size()) {
    number = WordNumber(words[at]) + 1;
    for (size_t i = at + 1; i < words.size(); ++i) suffix += ' ' + words[i];
  }
  char digits[24];
  // Padded to at least three digits: 9 gives "009", while 999 raised by one gives "1000".
  std::snprintf(digits, sizeof digits, "%03ld", number);
  return TrimmedText(prefix + digits + suffix);
}

bool MediumNumberUsed(const std::vector<std::string>& mediumTexts, std::string_view entered) {
  if (entered.empty()) return false;
  // A plain substring test: entered "01" counts as used when any label holds "001" or "2010".
  return std::any_of(mediumTexts.begin(), mediumTexts.end(),
                     [&](const std::string& t) { return t.find(entered) != std::string::npos; });
}

bool MediumLabelTaken(const std::vector<std::string>& mediumTexts, size_t self, std::string_view label) {
  const std::string wanted = TrimmedText(label);
  for (size_t i = 0; i < mediumTexts.size(); ++i)
    if (i != self && TrimmedText(mediumTexts[i]) == wanted) return true;
  return false;
}
