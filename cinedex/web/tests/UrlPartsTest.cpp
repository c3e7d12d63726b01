/*
 * Checks the URL helpers: default ports by scheme, and how ParseUrl splits a URL into scheme, user
 * info, host, port text, port, default port, path and the rest.
 */
#include <gtest/gtest.h>

#include "UrlParts.h"

namespace {

// Scheme names match without regard to case; any other scheme, or an empty one, gives 0.
TEST(DefaultPortOfScheme, KnowsFourSchemesInAnyCase) {
  EXPECT_EQ(DefaultPortOfScheme("http"), 80);
  EXPECT_EQ(DefaultPortOfScheme("HTTPS"), 443);
  EXPECT_EQ(DefaultPortOfScheme("Ftp"), 21);
  EXPECT_EQ(DefaultPortOfScheme("gopher"), 70);
  EXPECT_EQ(DefaultPortOfScheme("httpx"), 0);
  EXPECT_EQ(DefaultPortOfScheme(""), 0);
}

// Host starts as "stale" so that a field the parser fails to set shows up; even the failing cases
// must clear it. ":0" and ":" leave PortText empty and Port at the default. ":81abc" keeps its
// text but takes only the leading digits, 81. Extra holds everything from the first '?' or '#'.
TEST(ParseUrl, SplitsEveryPiece) {
  struct Case {
    const char* url;
    bool ok;
    TUrlParts expected;
  } const cases[] = {
      {"http://www.csfd.cz/film/1-x/?a=1#top", true, {"http", "", "www.csfd.cz", "", 80, 80, "/film/1-x/", "?a=1#top"}},
      {"https://user:pw@host:8443/p#frag", true, {"https", "user:pw@", "host", ":8443", 8443, 443, "/p", "#frag"}},
      {"http://host:8080", true, {"http", "", "host", ":8080", 8080, 80, "", ""}},
      {"http://host:0/x", true, {"http", "", "host", "", 80, 80, "/x", ""}},
      {"http://host:/x", true, {"http", "", "host", "", 80, 80, "/x", ""}},
      {"http://host:81abc/x", true, {"http", "", "host", ":81abc", 81, 80, "/x", ""}},
      // Without a scheme the host is taken for one.
      {"host:81/a", true, {"host", "", "81", "", 0, 0, "/a", ""}},
      {"www.fdb.cz/x?y", true, {"", "", "www.fdb.cz", "", 0, 0, "/x", "?y"}},
      {"HTTP://Host", true, {"HTTP", "", "Host", "", 80, 80, "", ""}},
      {"http://a/b?c#d?e", true, {"http", "", "a", "", 80, 80, "/b", "?c#d?e"}},
      {"http:///path", false, {"http", "", "", "", 80, 80, "/path", ""}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    TUrlParts parts;
    parts.Host = "stale";
    EXPECT_EQ(ParseUrl(c.url, parts), c.ok);
    EXPECT_EQ(parts.Scheme, c.expected.Scheme);
    EXPECT_EQ(parts.UserInfo, c.expected.UserInfo);
    EXPECT_EQ(parts.Host, c.expected.Host);
    EXPECT_EQ(parts.PortText, c.expected.PortText);
    EXPECT_EQ(parts.Port, c.expected.Port);
    EXPECT_EQ(parts.DefaultPort, c.expected.DefaultPort);
    EXPECT_EQ(parts.Path, c.expected.Path);
    EXPECT_EQ(parts.Extra, c.expected.Extra);
  }
}

}  // namespace
