/*
 * Support for the film page tests: reads fixtures from the source tree, builds each site's setup
 * from the shipped word lists, prints TFilmWebInfo for gtest failures and gives the expected
 * Ghostbusters reading for each site.
 */
#include "FilmPageSupport.h"

#include "FetchTestSupport.h"
#include "FilmPageSetup.h"

#include <ostream>

std::string Fixture(const std::string& name) {
  return ReadFile(std::string(SUITE_SOURCE_DIR) + "/cinedex/web/tests/data/" + name);
}

void PrintTo(const TFilmWebInfo& info, std::ostream* out) {
  *out << "{Parsed=" << info.Parsed << " Title=" << info.Title << " AltTitle=" << info.AltTitle
       << " Director=" << info.Director << " Actors=" << info.Actors << " Rating=" << info.Rating
       << " Genre=" << info.Genre << " Year=" << info.Year << " Length=" << info.Length
       << " PictureUrl=" << info.PictureUrl << "}";
}

TFilmPageSetup ShippedSetup(int source) {
  return FilmPageSetupIn(source, SUITE_SOURCE_DIR "/data/words/");
}

TFilmWebInfo Ghostbusters(int source) {
  TFilmWebInfo film;
  film.Parsed = true;
  // Strings are code page 1250 bytes, the form the readings produce; IMDb leads with the English
  // title and keeps the other as AltTitle, and the other sites swap the two.
  film.Title = source == kSourceImdb ? "Ghostbusters" : "Krotitel\xE9 duch\xF9";
  film.AltTitle = source == kSourceImdb ? "Krotitel\xE9 duch\xF9" : "Ghostbusters";
  film.Director = "Ivan Reitman";
  film.Actors = "Bill Murray,Dan Aykroyd,Sigourney Weaver";
  film.Genre = source == kSourceImdb ? "Komedie,Fantasy" : "Komedie,Fantasy,Horor";
  // Only CSFD rates it 85.
  film.Rating = source == kSourceImdb ? "78" : source == kSourceCsfd ? "85" : "78";
  film.Year = "1984";
  film.Length = "1:45:00";
  return film;
}
