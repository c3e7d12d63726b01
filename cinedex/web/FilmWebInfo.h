#pragma once
// What one film page gives: the facts a download job shows for review.

#include <string>

// Windows-1250 bytes, as the page parsers produce them.
struct TFilmWebInfo {
  bool Parsed = false;  // the site's reading ran to its end without an error
  std::string Title;
  std::string AltTitle;
  std::string Director;
  std::string Actors;  // joined by ","
  std::string Rating;  // percent as a number text ("78")
  std::string Genre;   // joined by ","
  std::string Year;
  std::string Length;  // "H:M:00", hours and minutes without leading zeros
  std::string PictureUrl;

  bool operator==(const TFilmWebInfo&) const = default;
};
