// Film pages as the sites serve them today: the schema.org records shaped as
// each site writes its own (entities in strings, ratings with and without a
// scale, dates, nesting), and what a reading may never pass on.

#include <gtest/gtest.h>

#include "CodePage1250.h"
#include "FilmPage.h"
#include "FilmPageSupport.h"
#include "PageLines.h"

#include <string>

namespace {

// Wraps a record in an application/ld+json script inside a minimal HTML page; the title is passed
// separately so a case can give the year only there.
std::string Page(const std::string& title, const std::string& record) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
         "</title>\n<script type=\"application/ld+json\">" + record + "</script></head><body></body></html>\n";
}

// IMDb's record: a Movie at the top, persons as objects, the rating with its scale.
std::string Imdb(const std::string& name, const std::string& directors, const std::string& rating,
                 const std::string& dates = R"("datePublished":"1998-10-28")") {
  // The given rating fields are spliced into the rating object, so a case can vary the scale.
  // Passing another key in place of dates removes datePublished and leaves the year to the page
  // title. The duration PT2H49M is expected as "2:49:00".
  return R"({"@context":"https://schema.org","@type":"Movie","url":"/title/tt0120731/","name":")" + name +
         R"(","image":"https://m.media-amazon.com/images/M/MV5B.jpg","aggregateRating":{"@type":"AggregateRating",)" +
         R"("ratingCount":178000,)" + rating + R"(},"genre":["Drama","Music"],)" + dates +
         R"(,"actor":[{"@type":"Person","url":"/name/nm0000169/","name":"Tim Roth"}],"director":[)" + directors +
         R"(],"duration":"PT2H49M"})";
}

// A Person object as IMDb writes it; join several with commas to fill the director array.
std::string Person(const std::string& name) { return R"({"@type":"Person","url":"/name/nm1/","name":")" + name + "\"}"; }

// ČSFD's record: the year as dateCreated, the rating out of 100.
std::string Csfd(const std::string& name, const std::string& extra = "") {
  // The rating carries bestRating 100, so 87.2 stays "87.2", and there is no duration, so these
  // cases expect an empty length. Extra is spliced in before the closing brace and must begin with
  // a comma.
  return R"({"@context":"http://schema.org","@type":"Movie","name":")" + name +
         R"(","director":[{"@type":"Person","name":"Giuseppe Tornatore","sameAs":"/tvurce/1-giuseppe-tornatore/"}],)" +
         R"("aggregateRating":{"@type":"AggregateRating","ratingCount":30211,"bestRating":100,"worstRating":0,)" +
         R"("ratingValue":87.2},"dateCreated":"1998","image":"//image.pmgstatic.com/cache/film/1.jpg")" + extra + "}";
}

// One page and what its reading must give.
struct TReading {
  const char* what;
  // Selects the site whose shipped setup reads the page.
  int source;
  std::string page;
  // Expected, in UTF-8 for readability.
  const char* title;
  const char* director;
  const char* rating;
  const char* year;
  const char* length;
  // When false, only FilmFound and Parsed are checked and the other expected fields are ignored.
  bool found;
};

// Worked numbers: on a 1 to 10 scale, 8.1 becomes "81". Without a scale, 7.8 is taken as out of 10
// ("78"), 4.5 as out of 5 ("90"), and 87.2 as out of 100 and kept. "7,5" reads as 7.5 ("75"), and
// "n/a" or "7..8" gives an empty rating.
TEST(ParseFilmPage, TodaysPagesAsTheSitesServeThem) {
  const std::string imdbRating = R"("bestRating":10,"worstRating":1,"ratingValue":8.1)";
  // The director most cases use; the Person wrapper makes it one array element.
  const std::string tornatore = Person("Giuseppe Tornatore");
  const TReading cases[] = {
      {"entities in the record's strings", kSourceImdb,
       Page("x", Imdb("La leggenda del pianista sull&apos;oceano", tornatore, imdbRating)),
       "La leggenda del pianista sull'oceano", "Giuseppe Tornatore", "81", "1998", "2:49:00", true},
      {"markup entities, decoded once", kSourceImdb,
       Page("x", Imdb("Ocean&apos;s &quot;Eleven&quot; &amp; Co&#8230; &amp;lt;&nbsp;&#xE9;&eacute;", tornatore, imdbRating)),
       "Ocean's \"Eleven\" & Co… &lt; éé", "Giuseppe Tornatore", "81", "1998", "2:49:00", true},
      {"letters the code page lacks, in Latin", kSourceImdb,
       Page("x", Imdb("Солярис", Person("Андрей Тарковский") + "," + Person("Krzysztof Kieślowski"), imdbRating)),
       "Solâris", "Andrej Tarkovskij & Krzysztof Kieślowski", "81", "1998", "2:49:00", true},
      {"several directors, one entry", kSourceImdb,
       Page("x", Imdb("The Matrix", Person("Lana Wachowski") + "," + Person("Lilly Wachowski"), imdbRating)),
       "The Matrix", "Lana Wachowski & Lilly Wachowski", "81", "1998", "2:49:00", true},
      {"a comma in a name would split the entry", kSourceImdb,
       Page("x", Imdb("X", Person("Robert Downey, Jr."), imdbRating)), "X", "Robert Downey Jr.", "81", "1998",
       "2:49:00", true},
      {"decimal comma", kSourceImdb, Page("x", Imdb("X", tornatore, R"("bestRating":"10","ratingValue":"7,5")")), "X",
       "Giuseppe Tornatore", "75", "1998", "2:49:00", true},
      {"no scale, a value out of 10", kSourceImdb, Page("x", Imdb("X", tornatore, R"("ratingValue":7.8)")), "X",
       "Giuseppe Tornatore", "78", "1998", "2:49:00", true},
      {"no scale, a value out of 5", kSourceImdb, Page("x", Imdb("X", tornatore, R"("ratingValue":"4.5")")), "X",
       "Giuseppe Tornatore", "90", "1998", "2:49:00", true},
      {"no scale, a value out of 100", kSourceImdb, Page("x", Imdb("X", tornatore, R"("ratingValue":87.2)")), "X",
       "Giuseppe Tornatore", "87.2", "1998", "2:49:00", true},
      {"no rating that fits any scale", kSourceImdb, Page("x", Imdb("X", tornatore, R"("ratingValue":"n/a")")), "X",
       "Giuseppe Tornatore", "", "1998", "2:49:00", true},
      {"the year as dateCreated", kSourceCsfd, Page("x", Csfd("Legenda o pianistovi")), "Legenda o pianistovi",
       "Giuseppe Tornatore", "87.2", "1998", "", true},
      {"the year from the page title", kSourceImdb,
       Page("Legenda (1999) - IMDb", Imdb("Legenda", tornatore, imdbRating, R"("keywords":"piano")")), "Legenda",
       "Giuseppe Tornatore", "81", "1999", "2:49:00", true},
      {"a series' years in the title", kSourceImdb,
       Page("Přátelé (TV Series 1994–2004) - IMDb", Imdb("Přátelé", tornatore, imdbRating, R"("keywords":"x")")),
       "Přátelé", "Giuseppe Tornatore", "81", "1994", "2:49:00", true},
      {"an article in the middle stays", kSourceCsfd, Page("x", Csfd("Viva, Las Vegas")), "Viva, Las Vegas",
       "Giuseppe Tornatore", "87.2", "1998", "", true},
      {"a trailing article moves", kSourceCsfd, Page("x", Csfd("Island, The")), "The Island", "Giuseppe Tornatore",
       "87.2", "1998", "", true},
      {"a Movie under a WebPage's mainEntity", kSourceFdb,
       Page("x", R"({"@context":"https://schema.org","@type":"WebPage","name":"FDB.cz","mainEntity":)" + Csfd("Vnořený") +
                     "}"),
       "Vnořený", "Giuseppe Tornatore", "87.2", "1998", "", true},
      {"@graph inside a top-level array", kSourceCsfd,
       Page("x", R"([{"@context":"https://schema.org","@graph":[{"@type":"Organization","name":"ČSFD"},)" +
                     Csfd("V grafu") + "]}]"),
       "V grafu", "Giuseppe Tornatore", "87.2", "1998", "", true},
      {"a trailing comma in the block", kSourceCsfd, Page("x", Csfd("S čárkou", R"(,"genre":["Drama",],)")),
       "S čárkou", "Giuseppe Tornatore", "87.2", "1998", "", true},
      {"control characters dropped", kSourceImdb,
       Page("x", Imdb(R"(Bad\u0000Name\u001b[31m)", Person(R"(Tab\there)"), imdbRating)), "BadName[31m",
       "Tab\there", "81", "1998", "2:49:00", true},
      {"a rating and a year that are none", kSourceImdb,
       Page("x", Imdb("X", tornatore, R"("ratingValue":"7..8")", R"("datePublished":"19-9")")), "X",
       "Giuseppe Tornatore", "", "", "2:49:00", true},
      {"a classic reading's year that is none", kSourceImdb,
       "<html>\n<title>Name (19x9)</title>\n<p>95 min </p>\n</html>\n", "Name", "", "", "", "1:35:00", true},
      {"a page without a film", kSourceImdb, "<html><head><title>IMDb: Page not found</title></head></html>\n", "",
       "", "", "", "", false},
      {"a record of no film", kSourceCsfd,
       Page("x", R"({"@context":"https://schema.org","@type":"WebSite","name":"ČSFD"})"), "", "", "", "", "", false},
  };
  // The found flag must agree with both FilmFound and Info.Parsed; the other fields are compared
  // only for pages that hold a film.
  for (const TReading& c : cases) {
    const TFilmPageResult result = ParseFilmPage(c.page, ShippedSetup(c.source));
    const TFilmWebInfo& info = result.Info;
    EXPECT_EQ(result.FilmFound, c.found) << c.what;
    EXPECT_EQ(info.Parsed, c.found) << c.what;
    if (!c.found) continue;
    // Title and Director come back in code page 1250 and are converted for the comparison; rating,
    // year and length are compared as they are.
    EXPECT_EQ(Cp1250ToUtf8(info.Title), c.title) << c.what;
    EXPECT_EQ(Cp1250ToUtf8(info.Director), c.director) << c.what;
    EXPECT_EQ(info.Rating, c.rating) << c.what;
    EXPECT_EQ(info.Year, c.year) << c.what;
    EXPECT_EQ(info.Length, c.length) << c.what;
    // A reading that succeeds must carry no parser error message.
    EXPECT_FALSE(result.ParserError) << c.what;
  }
}

}  // namespace
