#pragma once
// The three sites' film page readings of the classic layouts. Each cuts the
// page into lines (at line ends and double quotes) and fills what it finds; a
// marker that sits too near the end of the page, or a number that is none,
// throws PageFormatError and leaves what was found so far.

#include <string>
#include <string_view>

#include "FilmPageSetup.h"
#include "FilmWebInfo.h"

void ParseImdbFilmPage(std::string_view page, const TFilmPageSetup& setup, TFilmWebInfo& info);
void ParseCsfdFilmPage(std::string_view page, const TFilmPageSetup& setup, TFilmWebInfo& info);
void ParseFdbFilmPage(std::string_view page, const TFilmPageSetup& setup, TFilmWebInfo& info);

// The FDB rating: digits, ",", "-" and "." kept; "." or else "," separates the
// fraction; a leading "-" makes it negative.
double ReadFdbNumber(std::string_view text);
