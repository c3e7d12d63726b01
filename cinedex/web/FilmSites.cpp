/*
 * Works with the three sites' host names: reads them from the catalogue's Options\Sites section,
 * reduces them to domains and base addresses, and tells which site an address belongs to. Site
 * matching is case-insensitive: URL and domain are both put in capitals before a plain substring
 * search.
 */
#include "FilmSites.h"

#include "TextFields.h"
#include "XmlDsq4.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"

#include <algorithm>

namespace {

// ASCII letters only; bytes above 127, such as Windows-1250 letters, stay unchanged.
std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

SiteHosts ReadSiteHosts(const TDtStorage& store) {
  SiteHosts hosts;
  const TDtNode* sites = XmlSectionPath(store.Root(), "Options\\Sites", false);
  // Without the section every host keeps its default; each key read below falls back to its
  // current value.
  if (!sites) return hosts;
  hosts.imdb = XmlReadStr(sites, "imdb", hosts.imdb);
  hosts.csfd = XmlReadStr(sites, "csfd", hosts.csfd);
  hosts.fdb = XmlReadStr(sites, "fdb", hosts.fdb);
  return hosts;
}

std::string SiteDomain(std::string_view host) {
  std::string h(host.substr(host.find("://") == std::string_view::npos ? 0 : host.find("://") + 3));
  std::transform(h.begin(), h.end(), h.begin(), [](char c) { return AsciiLower(c); });
  if (h.rfind("www.", 0) == 0) h.erase(0, 4);
  return h;
}

std::string SiteBaseAddress(std::string_view host) {
  // The sites send http to https today; a redirect would end a search.
  return host.find("://") == std::string_view::npos ? "https://" + std::string(host) : std::string(host);
}

bool UrlHasSiteDomain(std::string_view url, std::string_view host) {
  const std::string domain = AsciiUpper(SiteDomain(host));
  // An empty domain never matches. The domain may occur anywhere in the URL, including its path or
  // query.
  return !domain.empty() && AsciiUpper(url).find(domain) != std::string::npos;
}

int SourceFromUrl(std::string_view url, const SiteHosts& hosts, int current) {
  int source = current;
  // The tests run in this order and do not stop at a match, so a URL holding two domains gets the
  // later site.
  if (UrlHasSiteDomain(url, hosts.imdb)) source = kSourceImdb;
  if (UrlHasSiteDomain(url, hosts.csfd)) source = kSourceCsfd;
  if (UrlHasSiteDomain(url, hosts.fdb)) source = kSourceFdb;
  return source;
}

bool IsWebAddress(std::string_view text) {
  // Leading blanks are skipped; whatever follows the scheme is not examined.
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  text.remove_prefix(first);
  return StartsWithIgnoringCase(text, "http://") || StartsWithIgnoringCase(text, "https://");
}
