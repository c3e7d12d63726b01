#pragma once
// Values of an imported CSV field in the catalogue's stored forms. Every
// function takes and gives Windows-1250 bytes; a value that does not read
// becomes the empty (or unrated) value rather than a guess.

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kUnrated = "  ,  %";

// "85,50%" from "85,50%", "85.5 %", "7.8", "7,8/10" or "4/5": a number up to
// 10 without "%" is out of 10. "00,00%" and a field that holds no rating
// give the unrated mask; an empty field gives "" (no rating stored).
std::string RatingValue(std::string_view text);

// "1:35:00" from "95", "95 min", "1:35", "1:35:00", "PT1H35M" or "1h 35m";
// "" when the text is no length under a day.
std::string LengthValue(std::string_view text);

// Four digits, or "".
std::string YearValue(std::string_view text);

// The export's "Title (LANG)" form; a title without a language is written
// with one trailing blank, and "(...)" inside a title stays with it.
struct TitleWithLanguage {
  std::string title;
  std::string language;
};
TitleWithLanguage SplitTitleLanguage(std::string_view text);

// The pieces of a list field split at "," or ";", trimmed, blanks left out.
std::vector<std::string> ListPieces(std::string_view text);

// A whole number of discs from 1 to 999; 0 when the field holds none.
int DiscCount(std::string_view text);
