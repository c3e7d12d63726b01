/*
 * Checks that ParseFilmPage reads each site's classic and current page layouts as the same film.
 * It then covers the classic IMDB, CSFD and FDB cutting rules, parser error messages, pages
 * without markers and broken bytes. It also fixes when the JSON-LD record replaces the classic
 * reading, how ReadFdbNumber reads numbers, how ReadJsonLdFilm handles hostile records and how
 * IsoDurationToLength formats lengths. Fixtures come from tests/data and setups from the shipped
 * word lists, both through FilmPageSupport.
 */
#include <gtest/gtest.h>

#include "FetchTestSupport.h"
#include "FilmPage.h"
#include "FilmPageParsers.h"
#include "FilmPageSupport.h"
#include "JsonLdFilm.h"
#include "PageText.h"

namespace {

// One site's two fixtures and the picture URL each reading should report.
struct TSiteCase {
  int source;
  const char* classic;
  const char* today;
  const char* classicPicture;  // what the classic reading finds itself ("" for CSFD, whose cover is found later)
  const char* todayPicture;
};

// IMDb's two layouts give different picture URLs, and CSFD's classic reading finds none.
const TSiteCase kSites[] = {
    {kSourceImdb, "imdb-film-classic.html", "imdb-film-today.html",
     "http://ia.media-imdb.com/images/M/MV5BGhostbusters._V1._SX94_SY140_.jpg",
     "http://ia.media-imdb.com/images/M/MV5BGhostbusters._V1_.jpg"},
    {kSourceCsfd, "csfd-film-classic.html", "csfd-film-today.html", "", "/posters/10/10135.jpg"},
    {kSourceFdb, "fdb-film-classic.html", "fdb-film-today.html", "http://img.fdb.cz/obrazky/film/10135.jpg",
     "http://img.fdb.cz/obrazky/film/10135.jpg"},
};

// PictureUrl is set for each layout before the comparison; every other field must match
// Ghostbusters in both layouts.
TEST(ParseFilmPage, ClassicAndTodaysLayoutOfEachSiteGiveTheSameFilm) {
  for (const TSiteCase& site : kSites) {
    TFilmWebInfo expected = Ghostbusters(site.source);
    expected.PictureUrl = site.classicPicture;
    const TFilmPageResult classic = ParseFilmPage(Fixture(site.classic), ShippedSetup(site.source));
    EXPECT_EQ(classic.Info, expected) << site.classic;
    EXPECT_FALSE(classic.ParserError) << site.classic;

    expected.PictureUrl = site.todayPicture;
    const TFilmPageResult today = ParseFilmPage(Fixture(site.today), ShippedSetup(site.source));
    EXPECT_EQ(today.Info, expected) << site.today;
    EXPECT_FALSE(today.ParserError) << site.today;
  }
}

// The IMDB page as its parser cuts it: at double quotes, "/" and line ends.
std::string ImdbPage(const std::string& body) { return "<html>\n" + body + "\n</html>\n"; }

TEST(ParseFilmPage, ImdbTitleYearRatingAndLength) {
  const struct {
    const char* page;
    const char* title;
    const char* year;
    const char* rating;
    const char* length;
  } cases[] = {
      {"<title>Name (1999)</title>", "Name", "1999", "", ""},
      {"<title>Name (1999)", "Name", "1999", "", ""},  // no closing tag: the text before the last "("
      {"<title>A (B) (2001)</title>\n<p>95 min </p>", "A (B)", "2001", "", "1:35:00"},
      {"<title>X (2000)</title>\n<p>45 min </p>", "X", "2000", "", "0:45:00"},
      {"<title>X (2000)</title>\n<p>125 min </p>", "X", "2000", "", "2:5:00"},
  };
  // The length is hours:minutes:00 with unpadded minutes, so 125 min gives "2:5:00" and 45 min
  // gives "0:45:00". The year comes from the last parentheses, which leaves "A (B)" as the title.
  for (const auto& c : cases) {
    const TFilmPageResult result = ParseFilmPage(ImdbPage(c.page), ShippedSetup(kSourceImdb));
    EXPECT_TRUE(result.Info.Parsed) << c.page;
    EXPECT_EQ(result.Info.Title, c.title) << c.page;
    EXPECT_EQ(result.Info.Year, c.year) << c.page;
    EXPECT_EQ(result.Info.Rating, c.rating) << c.page;
    EXPECT_EQ(result.Info.Length, c.length) << c.page;
  }
}

// Places the value 33 lines after the "User Rating:" heading, which is where the classic IMDB
// reading takes it from.
std::string RatingPage(const std::string& value) {
  std::string page = "<title>X (2000)</title>\n<h5>User Rating:</h5>\n";
  for (int i = 0; i < 33; ++i) page += "<i>\n";  // each line is one more piece
  return page + "<b>" + value + "/10</b>\n";
}

TEST(ParseFilmPage, ImdbRatingIsTenTimesTheStars) {
  const struct {
    const char* value;
    const char* rating;
  } cases[] = {{"7.8", "78"}, {"7.3", "73"}, {"10", "100"}, {"7,8", "78"}, {"", ""}, {"n/a", ""}};
  // The rating is the stars times ten: 7.8 gives "78" and 10 gives "100". A decimal comma reads
  // like a point, and empty or non-numeric values give no rating.
  for (const auto& c : cases) {
    const TFilmPageResult result = ParseFilmPage(ImdbPage(RatingPage(c.value)), ShippedSetup(kSourceImdb));
    EXPECT_EQ(result.Info.Rating, c.rating) << c.value;
  }
}

TEST(ParseFilmPage, AParserThatStopsKeepsWhatItFoundAndSaysSo) {
  // "User Rating:" with nothing after it: the rating line lies past the end.
  const std::string page = ImdbPage("<title>Name (1999)</title>\n<h5>Genre:</h5>\n<h5>User Rating:</h5>");
  const TFilmPageResult result = ParseFilmPage(page, ShippedSetup(kSourceImdb));
  EXPECT_EQ(result.Info.Title, "Name");
  EXPECT_EQ(result.Info.Year, "1999");
  // What was read before the stop is kept, but Parsed stays false and the site's error message is
  // returned.
  EXPECT_FALSE(result.Info.Parsed);
  ASSERT_TRUE(result.ParserError);
  EXPECT_EQ(*result.ParserError, (TWebMessage{"ChybaparseruIM", "Chyba parseru IMDB !!!"}));

  const struct {
    int source;
    const char* page;
    const char* key;
  } stops[] = {
      {kSourceCsfd, "<h1>\nX</h1>\n<b> Drama&nbsp;<br>USA, 1999, dlouhy min<br>", "ChybaparseruCS"},  // no minutes
      {kSourceCsfd, "(1999)</h1>", "ChybaparseruCS"},  // the title would be the line before the first
      {kSourceFdb, "<img src=\"/a.jpg\" /><p style=\"x\">\n<h3 style=", "ChybaparseruFD"},
  };
  // Each site reports its own message key when its cutting runs out of page.
  for (const auto& s : stops) {
    const TFilmPageResult stopped = ParseFilmPage(s.page, ShippedSetup(s.source));
    ASSERT_TRUE(stopped.ParserError) << s.page;
    EXPECT_EQ(stopped.ParserError->Key, s.key);
  }
}

TEST(ParseFilmPage, CsfdTitlesArticlesYearsAndSeries) {
  // A trailing article moves to the front, "Drama / Thriller" becomes a comma list, and "22x45
  // min" gives the episode length 0:45:00.
  const std::string page =
      "<h1>\nIsland, The</h1>\n"
      "<b> Drama / Thriller&nbsp;<br>1999, 22x45 min<br>\n";
  const TFilmPageResult result = ParseFilmPage(page, ShippedSetup(kSourceCsfd));
  EXPECT_EQ(result.Info.Title, "The Island");
  EXPECT_EQ(result.Info.Genre, "Drama,Thriller");
  EXPECT_EQ(result.Info.Year, "1999");
  EXPECT_EQ(result.Info.Length, "0:45:00");
  EXPECT_TRUE(result.Info.Parsed);

  // A heading that starts with "(" leaves the title on the line before it.
  const TFilmPageResult before = ParseFilmPage("Name\n(Jméno)</h1>\nx\n", ShippedSetup(kSourceCsfd));
  EXPECT_EQ(before.Info.Title, "Name");
}

// A missing marker is not a parser error: for every site the info stays empty and no film is
// reported.
TEST(ParseFilmPage, PagesWithoutMarkersGiveNothingAndNoFilm) {
  const std::string page = "<html><body><p>Nic tu není.</p></body></html>\n";
  for (int source : {kSourceCsfd, kSourceImdb, kSourceFdb}) {
    const TFilmPageResult result = ParseFilmPage(page, ShippedSetup(source));
    EXPECT_EQ(result.Info, TFilmWebInfo{}) << source;
    EXPECT_FALSE(result.FilmFound) << source;
    EXPECT_FALSE(result.ParserError) << source;
  }
}

TEST(ParseFilmPage, BrokenUtf8AndMarkupDoNotBreakTheReading) {
  std::string page = Fixture("csfd-film-classic.html");
  // C3 followed by 28 is not a valid UTF-8 sequence and FF is never valid. Each bad byte turns
  // into "?" while "(" survives, which gives " ?(?" before the title's last word.
  page.insert(page.find("duchů</h1>"), "\xC3\x28\xFF");
  const TFilmPageResult result = ParseFilmPage(page, ShippedSetup(kSourceCsfd));
  EXPECT_EQ(result.Info.Title, "Krotitel\xE9 ?(?duch\xF9");
  EXPECT_EQ(result.Info.Director, "Ivan Reitman");
}

TEST(ParseFilmPage, TodaysRecordTakesOverOnlyWhereTheClassicReadingFindsLess) {
  // A classic title with its facts wins over a record with fewer of them.
  const std::string page =
      "<title>Classic (1999)</title>\n"
      "<script type=\"application/ld+json\">{\"@type\":\"Movie\",\"name\":\"Record\"}</script>\n";
  EXPECT_EQ(ParseFilmPage(page, ShippedSetup(kSourceImdb)).Info.Title, "Classic");
  // A classic reading that stops early and finds no title: the record, and no message.
  const std::string stopped =
      "<script type=\"application/ld+json\">{\"@type\":[\"Thing\",\"TVSeries\"],\"name\":\"Seri&#225;l\"}</script>\n"
      "<h5>User Rating:</h5>";
  // The @type array that contains TVSeries counts as a film, and &#225; decodes to byte E1 in code
  // page 1250; no error is reported although the classic reading stopped.
  const TFilmPageResult result = ParseFilmPage(stopped, ShippedSetup(kSourceImdb));
  EXPECT_EQ(result.Info.Title, "Seri\xE1l");
  EXPECT_TRUE(result.Info.Parsed);
  EXPECT_FALSE(result.ParserError);
}

TEST(ParseFilmPage, FdbNumbers) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"78 %<", 78},  {"7,5", 7.5}, {"7.25", 7.25}, {"1.000,5", 1},
               {"-3,5", -3.5}, {"x", 0},     {"", 0},        {"8,05", 8.05}};
  // Comma or dot is taken as the decimal point, and reading stops at the first character that does
  // not fit. So "1.000,5" gives 1 and "78 %<" gives 78, and text with no number gives 0.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadFdbNumber(c.text), c.value) << c.text;
}

TEST(JsonLdFilm, HostileRecordsGiveNothingOrOnlyTheirGoodFields) {
  TFilmWebInfo info;
  const std::string open = "<script type=\"application/ld+json\">";
  // Each of these fails: an unclosed script, a missing comma, broken UTF-8, nesting 10000 deep
  // (even around a Movie), a Person, and a name that is not a string.
  EXPECT_FALSE(ReadJsonLdFilm(open + "{\"@type\":\"Movie\",\"name\":\"X\"", info));  // never closed
  EXPECT_FALSE(ReadJsonLdFilm(open + "{\"@type\":\"Movie\" \"name\":\"X\"}</script>", info));
  EXPECT_FALSE(ReadJsonLdFilm(open + "{\"@type\":\"Movie\",\"name\":\"\xC3\x28\"}</script>", info));  // broken UTF-8
  EXPECT_FALSE(ReadJsonLdFilm(open + std::string(10000, '[') + std::string(10000, ']') + "</script>", info));
  EXPECT_FALSE(ReadJsonLdFilm(
      open + std::string(10000, '[') + "{\"@type\":\"Movie\",\"name\":\"X\"}" + std::string(10000, ']') + "</script>",
      info));
  EXPECT_FALSE(ReadJsonLdFilm(open + "{\"@type\":\"Person\",\"name\":\"X\"}</script>", info));
  EXPECT_FALSE(ReadJsonLdFilm(open + "{\"@type\":\"Movie\",\"name\":17}</script>", info));
  // Failed readings leave info untouched.
  EXPECT_EQ(info, TFilmWebInfo{});

  // Each field of the wrong JSON type is skipped on its own, so only the name survives.
  const std::string wrongTypes =
      "{\"@type\":\"Movie\",\"name\":\"X\",\"alternateName\":{\"a\":1},\"director\":42,\"actor\":[1,null,true],"
      "\"genre\":{\"x\":\"y\"},\"aggregateRating\":\"9\",\"datePublished\":1999,\"duration\":[\"PT1H\"],"
      "\"image\":false}";
  ASSERT_TRUE(ReadJsonLdFilm(open + wrongTypes + "</script>", info));
  TFilmWebInfo onlyName;
  onlyName.Parsed = true;
  onlyName.Title = "X";
  EXPECT_EQ(info, onlyName);

  // A bad block does not hide a good one after it; nor does a rating without a scale.
  ASSERT_TRUE(ReadJsonLdFilm(
      open + "{oops</script>" + open +
          "{\"@graph\":[{\"@type\":\"Movie\",\"name\":\"Y\",\"aggregateRating\":{\"ratingValue\":\"4.5\"}}]}</script>",
      info));
  EXPECT_EQ(info.Title, "Y");
  EXPECT_EQ(info.Rating, "90");  // out of 5 when no scale is given
}

TEST(JsonLdFilm, DurationsInIso8601) {
  const struct {
    const char* text;
    const char* length;
  } cases[] = {{"PT1H45M", "1:45:00"},
               {"PT105M", "1:45:00"},
               {"PT45M30S", "0:45:00"},
               {"P1DT1M", "24:1:00"},
               {"PT2H", "2:0:00"},
               {"1:45", ""},
               {"PT", ""},
               {"PTxM", ""},
               {"PT99999999999M", ""},
               {"P5M", ""}};
  // Days count as 24 hours, minutes past 60 carry into hours, and seconds are dropped. Text that
  // is not an ISO duration gives an empty length, and so does one with no time parts, one that
  // overflows, or "P5M".
  for (const auto& c : cases) EXPECT_EQ(IsoDurationToLength(c.text), c.length) << c.text;
}

}  // namespace
