/*
 * Tests the helpers that tie a web address to one of three film sites, turn a configured host into
 * a domain or base address, read the hosts from stored settings and accept only http and https
 * addresses. SourceFromUrl gives 1 for IMDB, 0 for CSFD and 2 for FDB, matching on each host's
 * domain, and returns the current source when nothing matches.
 */
#include "FilmSites.h"

#include "XmlDsq4.h"

#include <gtest/gtest.h>

namespace {

// Matching ignores case and finds the domain anywhere in the address, so "m.imdb.com" matches
// "imdb.com". The csfd.cz address with imdb.com in its query gives 0, so CSFD is checked after
// IMDB.
TEST(SourceFromUrl, DomainsInAnyCaseAndTheLastMatchWins) {
  const SiteHosts hosts;
  const struct {
    const char* url;
    int current;
    int source;
  } cases[] = {
      {"https://www.imdb.com/title/tt0111161/", 0, 1},
      {"HTTP://WWW.IMDB.COM/TITLE/TT1/", 2, 1},
      {"https://m.imdb.com/title/tt1/", 0, 1},
      {"https://www.csfd.cz/film/1234", 1, 0},
      {"http://www.fdb.cz/film/x", 0, 2},
      {"http://www.fdb.cz/?from=imdb.com", 0, 2},  // FDB is tested last
      {"http://www.csfd.cz/?from=imdb.com", 2, 0},
      {"https://example.org/film", 2, 2},
      {"", 1, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(SourceFromUrl(c.url, hosts, c.current), c.source) << c.url;
}

TEST(SourceFromUrl, HostsAreSettings) {
  SiteHosts hosts;
  hosts.csfd = "www.csfd.sk";
  EXPECT_EQ(SourceFromUrl("https://www.csfd.sk/film/1", hosts, 1), 0);
  EXPECT_EQ(SourceFromUrl("https://www.csfd.cz/film/1", hosts, 1), 1);
  hosts.fdb = "";  // an empty host matches nothing
  EXPECT_EQ(SourceFromUrl("https://anything/", hosts, 1), 1);
}

TEST(FilmSites, DomainAndBaseAddress) {
  EXPECT_EQ(SiteDomain("WWW.Imdb.COM"), "imdb.com");
  EXPECT_EQ(SiteDomain("m.imdb.com"), "m.imdb.com");
  EXPECT_EQ(SiteBaseAddress("www.csfd.cz"), "https://www.csfd.cz");
  EXPECT_EQ(SiteBaseAddress("http://127.0.0.1:8080"), "http://127.0.0.1:8080");
  EXPECT_EQ(SiteDomain("http://WWW.Csfd.cz"), "csfd.cz");
}

TEST(FilmSites, HostsComeFromTheSettingsOrTheirDefaults) {
  TDtStorage store;
  ASSERT_TRUE(store.ParseBuffer("<root><Options><Sites csfd=\"www.csfd.sk\"/></Options></root>"));
  const SiteHosts hosts = ReadSiteHosts(store);
  EXPECT_EQ(hosts.csfd, "www.csfd.sk");
  EXPECT_EQ(hosts.imdb, "www.imdb.com");
  EXPECT_EQ(hosts.fdb, "www.fdb.cz");

  TDtStorage empty;
  EXPECT_EQ(ReadSiteHosts(empty).csfd, "www.csfd.cz");
}

TEST(IsWebAddress, OnlyHttpAndHttps) {
  for (const char* text : {"http://www.csfd.cz/film/1", " HTTPS://www.imdb.com/", "\thttp://x"})
    EXPECT_TRUE(IsWebAddress(text)) << text;
  for (const char* text : {"rm -rf ~", "file:///etc/passwd", "javascript:alert(1)", "www.csfd.cz", "", "  ", "http:/x"})
    EXPECT_FALSE(IsWebAddress(text)) << text;
}

}  // namespace
