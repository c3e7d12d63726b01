/*
 * Builds one 256-byte fold table per Fold kind and finds a folded criterion inside a folded value
 * by plain substring search. The criterion is folded once in the constructor; each value is folded
 * per call into a per-thread buffer.
 */
#include "TextMatch.h"

#include "CaseFold1250.h"
#include "StripDiacritics.h"

namespace {

using FoldTable = std::array<unsigned char, 256>;

unsigned char AsciiUpper(unsigned char b) { return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 32) : b; }

FoldTable MakeTable(TextMatcher::Fold fold) {
  FoldTable t{};
  for (int i = 0; i < 256; ++i) {
    auto b = static_cast<unsigned char>(i);
    // Upper-casing comes before stripping, and ASCII upper-casing comes last, so a stripped letter
    // still ends up upper case. AsciiCase folds only a to z.
    if (fold != TextMatcher::Fold::AsciiCase) b = UpperCp1250(b);
    if (fold == TextMatcher::Fold::UpperWithoutDiacritics) b = static_cast<unsigned char>(StripDiacriticsByte(b));
    t[size_t(i)] = AsciiUpper(b);
  }
  return t;
}

const FoldTable& TableOf(TextMatcher::Fold fold) {
  // Each table is built once, on the first call.
  static const FoldTable upper = MakeTable(TextMatcher::Fold::Upper);
  static const FoldTable stripped = MakeTable(TextMatcher::Fold::UpperWithoutDiacritics);
  static const FoldTable ascii = MakeTable(TextMatcher::Fold::AsciiCase);
  switch (fold) {
    case TextMatcher::Fold::Upper: return upper;
    case TextMatcher::Fold::UpperWithoutDiacritics: return stripped;
    case TextMatcher::Fold::AsciiCase: break;
  }
  return ascii;
}

void FoldInto(std::string& out, std::string_view text, const FoldTable& table) {
  out.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
}

}  // namespace

TextMatcher::TextMatcher(std::string_view criterion, Fold fold) : table_(TableOf(fold)) {
  FoldInto(criterion_, criterion, table_);
}

bool TextMatcher::FoundIn(std::string_view value) const {
  // An empty criterion, or a value shorter than it, fails without folding.
  if (criterion_.empty() || value.size() < criterion_.size()) return false;
  // Each thread reuses its own buffer, so concurrent calls share nothing and repeat calls need no
  // new allocation.
  thread_local std::string folded;
  FoldInto(folded, value, table_);
  return folded.find(criterion_) != std::string::npos;
}
