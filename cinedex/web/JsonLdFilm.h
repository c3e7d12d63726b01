#pragma once
// Today's film pages: the schema.org record (Movie or TVSeries) that the
// sites embed as <script type="application/ld+json">.

#include <string_view>

#include "FilmWebInfo.h"

// Fills info from the first film record of the page that has a name; false
// (info untouched) when there is none. Texts come out in Windows-1250; a
// field of an unexpected type is left empty.
bool ReadJsonLdFilm(std::string_view page, TFilmWebInfo& info);

// An ISO 8601 duration ("PT1H45M", "PT105M", "P0DT2H") as "H:M:00"; empty
// when it is none.
std::string IsoDurationToLength(std::string_view duration);
