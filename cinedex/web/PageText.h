#pragma once
// The small string operations the page parsers are written in: lines, trims,
// cuts before and after a marker, and the number forms the sites use.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Splits a short text (a word list) at CR LF, CR or LF; a break at the very
// end adds no empty line. Pages are cut into views (PageLines.h) instead.
std::vector<std::string> SplitLines(std::string_view text);

// Without the control characters 0x00-0x1F other than tab, CR and LF, which
// pages carry (NUL, ESC) but no catalogue field should.
std::string WithoutControls(std::string_view text);
// The first year (four digits, 1880-2199) inside parentheses: "(1999)",
// "(TV Series 1994-2004)"; empty when there is none.
std::string FirstYearInParentheses(std::string_view text);

// Without the bytes 0-32 at both ends.
std::string Trim(std::string_view text);
bool Contains(std::string_view text, std::string_view sub);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// The text before the first sub; the whole text when sub does not occur.
std::string TextBefore(std::string_view text, std::string_view sub);
// Drops everything up to and including the first sub and `extra` bytes more;
// the text stays as it is when sub does not occur.
void DeleteThrough(std::string& text, std::string_view sub, size_t extra = 0);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// A substring by the parsers' 1-based position and count, clamped to the text.
std::string Copy(std::string_view text, long position, long count);
// Not empty, and nothing but digits and commas.
bool IsDigitsAndCommas(std::string_view text);
std::string DigitsOnly(std::string_view text);

// A reading the page does not allow: the site's parser stops with its message.
class PageFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A whole number of minutes written as "H:M:00" (95 gives "1:35:00").
std::string MinutesToLength(long minutes);
// The text as a whole number of minutes (blanks around allowed), as "H:M:00".
std::string MinutesTextToLength(std::string_view text);
// The shortest text of a number: 78 for 78.0, 7.5 for 7.5.
std::string ShortestNumber(double value);
