#pragma once
// The three film sites: their host names (settings of the catalogue), their
// domains and base addresses, which site an address belongs to, and which
// addresses may be handed to the desktop at all.

#include <string>
#include <string_view>

class TDtStorage;

// The source index of a film record and of the data-source choice.
enum FilmSource : int { kSourceCsfd = 0, kSourceImdb = 1, kSourceFdb = 2 };

// A host may carry its scheme ("http://127.0.0.1:8080"); without one it is
// reached by https.
struct SiteHosts {
  std::string imdb = "www.imdb.com";
  std::string csfd = "www.csfd.cz";
  std::string fdb = "www.fdb.cz";
};

// The hosts stored under Options\Sites (imdb, csfd, fdb); a missing one keeps
// its default.
SiteHosts ReadSiteHosts(const TDtStorage& store);

// The domain of a host: lower case, without its scheme and a leading "www.".
std::string SiteDomain(std::string_view host);
// The scheme and the host, no path: film page links are appended to it.
// "https://" unless the host names its scheme.
std::string SiteBaseAddress(std::string_view host);
// The URL holds the host's domain, compared in capitals.
bool UrlHasSiteDomain(std::string_view url, std::string_view host);
// The source for a URL: IMDB, then CSFD, then FDB are tested, the last match
// wins; `current` when none matches.
int SourceFromUrl(std::string_view url, const SiteHosts& hosts, int current);

// Only an http or https address (any letter case, blanks around allowed) may
// be opened by the desktop.
bool IsWebAddress(std::string_view text);
