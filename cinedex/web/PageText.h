#pragma once
// The small string operations the page parsers are written in: lines, trims,
// cuts before and after a marker, and the number forms the sites use.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Splits at CR LF, CR or LF; a break at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
// The lines joined by CR LF, each line ended by one.
std::string JoinLines(const std::vector<std::string>& lines);
// Page lines as the film parsers see them: every double quote is a break too.
std::vector<std::string> FilmPageLines(std::string_view page);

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

// Line k of a page; a marker found too near the end stops the parser.
const std::string& LineAt(const std::vector<std::string>& lines, size_t k);

// A whole number of minutes written as "H:M:00" (95 gives "1:35:00").
std::string MinutesToLength(long minutes);
// The text as a whole number of minutes (blanks around allowed), as "H:M:00".
std::string MinutesTextToLength(std::string_view text);
// The shortest text of a number: 78 for 78.0, 7.5 for 7.5.
std::string ShortestNumber(double value);
