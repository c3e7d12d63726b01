#pragma once
// The sites' search pages: the address of a title search, and the readings
// that turn a result page into candidate films (title with year, film page
// address). Each reading appends only titles its site's list does not hold
// yet (letter case aside) and returns how many it added.

#include <string>
#include <string_view>
#include <vector>

// One search result.
struct TNodeRecord {
  std::string Title;  // as shown in the result tree, Windows-1250
  std::string Url;    // the film page

  bool operator==(const TNodeRecord&) const = default;
};
using TResultList = std::vector<TNodeRecord>;

// The search page for a title of the catalogue (Windows-1250): diacritics
// stripped, then every byte but letters, digits and "-_.~" percent-encoded.
std::string SearchPageUrl(int source, std::string_view baseAddress, std::string_view title);

// A redirect target that is a film page of the site rather than another
// search page.
bool IsFilmPageAddress(int source, std::string_view url);
// A redirect's Location made absolute against the site's base address.
std::string ResolveAddress(std::string_view location, std::string_view baseAddress);
// A direct hit's address: without its query.
std::string DirectHitAddress(std::string_view location);

// The classic result pages.
int ParseImdbResults(std::string_view page, std::string_view baseAddress, TResultList& results);
int ParseCsfdResults(std::string_view page, std::string_view baseAddress, TResultList& results);
int ParseFdbResults(std::string_view page, std::string_view baseAddress, TResultList& results);

// Today's result pages: links whose address starts with linkPath ("/title/tt"),
// their text as the title and the first year after them.
int ParseTodaysResults(std::string_view page, std::string_view linkPath, std::string_view baseAddress,
                       TResultList& results);

// The reading for a site's result page (CSFD's already in Windows-1250): the
// classic one, and today's when the classic one finds nothing or the page is
// of today's layout.
int ReadSearchResults(int source, std::string_view page, std::string_view baseAddress, TResultList& results);
