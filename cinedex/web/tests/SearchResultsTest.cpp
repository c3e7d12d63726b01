/*
 * Tests reading the search result pages of three film sites into a list of title and address
 * records, along with the helpers around that reading. Each fixture page goes through
 * PageToCp1250, as the search passes pages on, before ReadSearchResults appends its hits, with
 * relative links resolved against the base address. Further tests cover charset detection, empty
 * pages, duplicate titles, search addresses, film page recognition, address resolution and
 * dropping the query from a direct hit.
 */
#include <gtest/gtest.h>

#include "CodePage1250.h"
#include "FilmPageSupport.h"
#include "FilmSites.h"
#include "PageCharset.h"
#include "SearchResults.h"

// Lets gtest print a record as its title and address in failure messages on result lists.
void PrintTo(const TNodeRecord& r, std::ostream* out) { *out << "{" << r.Title << " | " << r.Url << "}"; }

namespace {

std::string Cp1250Of(const std::string& utf8) { return Utf8ToCp1250(utf8); }

// A base unlike any site host, so the expected addresses show that links are built from the base
// given and not from the site's own host.
const std::string kBase = "https://www.example.cz";

// Returns only what one page adds, since it starts from an empty list.
TResultList Read(int source, const std::string& fixture, const std::string& base = kBase) {
  const std::string page = PageToCp1250(Fixture(fixture));  // as the search hands every page over
  TResultList results;
  ReadSearchResults(source, page, base, results);
  return results;
}

TEST(SearchResults, ClassicPages) {
  EXPECT_EQ(Read(kSourceImdb, "imdb-search-classic.html"),
            (TResultList{{"Ghostbusters (1984)", kBase + "/title/tt0087332/"},  // listed twice, and as a picture
                         {"Ghostbusters II (1989)", kBase + "/title/tt0097428/"},
                         {"Ghostbusters (2016)", kBase + "/title/tt1289401/"},
                         {"The Real Ghostbusters (1986)", kBase + "/title/tt0189146/"}}));
  EXPECT_EQ(
      Read(kSourceCsfd, "csfd-search-classic.html"),
      (TResultList{{"Krotitel\xE9 duch\xF9 (1984)", kBase + "/film/10135-krotitele-duchu/"},
                   {"Krotitel\xE9 duch\xF9 II (1989)", kBase + "/film/10136-krotitele-duchu-ii/"},
                   {"Krotitel\xE9 /a>", kBase + "/film/20000-krotitele/"},  // no "(": the next piece's first six bytes
                   {"Duchov\xE9", kBase + "/film/30000-duchove/"}}));
  EXPECT_EQ(Read(kSourceFdb, "fdb-search-classic.html"),
            (TResultList{{"Krotitel\xE9 duch\xF9", kBase + "/filmy/10135-krotitele-duchu.html"},
                         {"Krotitel\xE9 duch\xF9 2", kBase + "/filmy/10136-krotitele-duchu-2.html"}}));
}

TEST(SearchResults, TodaysPages) {
  EXPECT_EQ(Read(kSourceImdb, "imdb-search-today.html"),
            (TResultList{{"Ghostbusters (1984)", kBase + "/title/tt0087332/"},
                         {"Ghostbusters II (1989)", kBase + "/title/tt0097428/"},
                         {"The Real Ghostbusters (1986)", kBase + "/title/tt0189146/"},
                         {"Ghostbusters: Untitled", kBase + "/title/tt9999999/"}}));
  EXPECT_EQ(Read(kSourceCsfd, "csfd-search-today.html"),
            (TResultList{{"Krotitel\xE9 duch\xF9 (1984)", kBase + "/film/10135-krotitele-duchu/"},
                         {"Krotitel\xE9 duch\xF9 II (1989)", kBase + "/film/10136-krotitele-duchu-ii/"},
                         {"The Real Ghostbusters (1986)", kBase + "/film/40000-the-real-ghostbusters/"}}));
  const std::string fdb = "https://www.fdb.cz";
  // FDB's current page is read with the real FDB base address.
  EXPECT_EQ(Read(kSourceFdb, "fdb-search-today.html", fdb),
            (TResultList{{"Krotitel\xE9 duch\xF9 (1984)", fdb + "/film/krotitele-duchu/10135"},
                         {"Krotitel\xE9 duch\xF9 2 (1989)", fdb + "/film/krotitele-duchu-2/10136"}}));
}

// Only the first result's title is compared, in Windows-1250. A page is converted from the charset
// its meta tag or Content-Type header declares; otherwise from UTF-8 when its bytes are valid
// UTF-8; otherwise it is taken as it is.
TEST(SearchResults, EveryPageIsReadInTheCharsetItDeclares) {
  const std::string amelie = "<a href=\"/title/tt0211915/\">Am\xC3\xA9lie z Montmartru</a> (2001)";
  const std::string pelisky = "<a href=\"/title/tt0167331/\">Pel\xC3\xAD\xC5\xA1ky</a> (1999)";
  const std::string body = "<body>" + amelie + "<br>" + pelisky + "</body>";
  const struct {
    const char* what;
    std::string page;
    std::string headers;
    const char* first;  // Windows-1250
  } cases[] = {
      {"UTF-8 in a meta", "<head><meta charset=\"utf-8\"></head>" + body, "", "Am\xE9lie z Montmartru (2001)"},
      {"UTF-8 in the header", body, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\n",
       "Am\xE9lie z Montmartru (2001)"},
      {"nothing declared, valid UTF-8", body, "", "Am\xE9lie z Montmartru (2001)"},
      {"Windows-1250 declared", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">" +
                                    Cp1250Of("<a href=\"/title/tt1/\">Am\xC3\xA9lie</a> (2001)"),
       "", "Am\xE9lie (2001)"},
      {"nothing declared, not UTF-8", "<a href=\"/title/tt1/\">Pel\xED\x9Aky</a> (1999)", "", "Pel\xED\x9Aky (1999)"},
      {"Latin-2 declared", "<meta charset=\"ISO-8859-2\"><a href=\"/title/tt1/\">Pel\xED\xB9ky</a> (1999)", "",
       "Pel\xED\x9Aky (1999)"},
      {"Cyrillic spelled in Latin", "<a href=\"/title/tt1/\">\xD0\xA1\xD0\xBE\xD0\xBB\xD1\x8F\xD1\x80\xD0\xB8\xD1\x81</a> (1972)", "",
       "Sol\xE2ris (1972)"},  // as ICU spells "я"
  };
  for (const auto& c : cases) {
    TResultList results;
    ReadSearchResults(kSourceImdb, PageToCp1250(c.page, c.headers), kBase, results);
    ASSERT_FALSE(results.empty()) << c.what;
    EXPECT_EQ(results[0].Title, c.first) << c.what;
  }
}

// ReadSearchResults returns the number of records it added and only appends, so an unreadable page
// returns 0 and leaves the one record already in the list.
TEST(SearchResults, NothingToReadAddsNothingAndKeepsTheList) {
  const std::string empty = "<html><body>Nic nenalezeno</body></html>";
  for (int source : {kSourceCsfd, kSourceImdb, kSourceFdb}) {
    TResultList results{{"Kept", "u"}};
    EXPECT_EQ(ReadSearchResults(source, empty, kBase, results), 0);
    EXPECT_EQ(results.size(), 1u);
  }
  // FDB's results outside the markers do not count; without the start marker nothing does.
  std::string page = Fixture("fdb-search-classic.html");
  // Removing the eight bytes "Nejpopul" breaks the start marker, so ParseFdbResults finds nothing.
  page.erase(page.find("Nejpopul"), 8);
  TResultList results;
  EXPECT_EQ(ParseFdbResults(page, kBase, results), 0);
  // A title already listed in another letter case is not added again.
  TResultList listed{{"GHOSTBUSTERS (1984)", "x"}};
  ParseImdbResults(Fixture("imdb-search-classic.html"), kBase, listed);
  // The classic IMDB page holds four titles. "Ghostbusters (1984)" matches the listed record
  // regardless of case, so three are added and the list ends at 4.
  EXPECT_EQ(listed.size(), 4u);
}

// Queries are sent with accented letters reduced to plain ones and reserved characters
// percent-encoded, a space as %20. The FDB query carries fixed extra parameters.
TEST(SearchResults, SearchAddressesAndRedirects) {
  EXPECT_EQ(SearchPageUrl(kSourceImdb, "https://www.imdb.com", "L\xE9on: Profik & spol?"),
            "https://www.imdb.com/find?s=tt&q=Leon%3A%20Profik%20%26%20spol%3F");
  EXPECT_EQ(SearchPageUrl(kSourceCsfd, "http://h", "\x8Eiv\xE9 #1/2"), "http://h/search_pg.php?search=Zive%20%231%2F2");
  EXPECT_EQ(SearchPageUrl(kSourceFdb, "http://h", "a"), "http://h/vyhledavani.php?co=vsechno&from_hp=2&hledat=a");

  // A CSFD film page needs /film/ in its path, not in its query. IMDB film pages are recognised by
  // /title/.
  EXPECT_TRUE(IsFilmPageAddress(kSourceCsfd, "https://www.csfd.cz/film/10135-krotitele-duchu/?x=1"));
  EXPECT_FALSE(IsFilmPageAddress(kSourceCsfd, "https://www.csfd.cz/hledat/?q=film/"));
  EXPECT_TRUE(IsFilmPageAddress(kSourceImdb, "/title/tt0087332/"));
  EXPECT_FALSE(IsFilmPageAddress(kSourceImdb, "/find/?q=x&s=tt"));
  // Root-relative links join the base, protocol-relative ones take its scheme, and absolute ones
  // are only trimmed. DirectHitAddress drops the query.
  EXPECT_EQ(ResolveAddress("/film/1/?a", "https://h"), "https://h/film/1/?a");
  EXPECT_EQ(ResolveAddress("//other/x", "https://h"), "https://other/x");
  EXPECT_EQ(ResolveAddress(" http://o/x ", "https://h"), "http://o/x");
  EXPECT_EQ(DirectHitAddress("https://h/film/1/?from=search"), "https://h/film/1/");
}

}  // namespace
