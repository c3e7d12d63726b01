#pragma once
// The three sites' film page readings of the classic layouts. Each takes the
// page lines (cut at line ends and double quotes) and fills what it finds; a
// marker that sits too near the end of the page, or a number that is none,
// throws PageFormatError and leaves what was found so far.

#include <string>
#include <vector>

#include "FilmPageSetup.h"
#include "FilmWebInfo.h"

void ParseImdbFilmPage(const std::vector<std::string>& lines, const TFilmPageSetup& setup, TFilmWebInfo& info);
void ParseCsfdFilmPage(const std::vector<std::string>& lines, const TFilmPageSetup& setup, TFilmWebInfo& info);
void ParseFdbFilmPage(const std::vector<std::string>& lines, const TFilmPageSetup& setup, TFilmWebInfo& info);

// The FDB rating: digits, ",", "-" and "." kept; "." or else "," separates the
// fraction; a leading "-" makes it negative.
double ReadFdbNumber(std::string_view text);
