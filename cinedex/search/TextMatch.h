#pragma once
// "The film value contains the criterion": both upper-cased through the
// Windows-1250 letter table (Czech letters included), optionally stripped of
// diacritics, then compared without regard to case.

#include <array>
#include <string>
#include <string_view>

class TextMatcher {
 public:
  enum class Fold { Upper, UpperWithoutDiacritics, AsciiCase };
  TextMatcher(std::string_view criterion, Fold fold);
  // An empty criterion is contained in nothing.
  bool FoundIn(std::string_view value) const;

 private:
  const std::array<unsigned char, 256>& table_;
  std::string criterion_;
};
