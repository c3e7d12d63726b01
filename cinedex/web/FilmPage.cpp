/*
 * Reads a film page two ways and keeps the better reading, and finds the cover's address on it.
 * ParseFilmPage first runs the site's classic line parser and turns a thrown exception into a
 * message for that site. It then decodes the parser's texts, scrubs every field, and judges from
 * that reading alone whether a film was found. A schema.org record read from the same page then
 * replaces the whole result when it fills a missing title or has more facts. FindPictureAddress
 * works on the page and its address only, using the parser's picture when there is one.
 */
#include "FilmPage.h"

#include "FilmPageParsers.h"
#include "HtmlDecode.h"
#include "JsonLdFilm.h"
#include "PageLines.h"
#include "PageText.h"
#include "WordLists.h"

#include <charconv>
#include <cmath>
#include <exception>

namespace {

// Any source other than IMDB or FDB gets the CSFD message, the same fallback RunClassicParser
// uses.
TWebMessage ParserErrorMessage(int source) {
  switch (source) {
    case kSourceImdb: return {"ChybaparseruIM", "Chyba parseru IMDB !!!"};
    case kSourceFdb: return {"ChybaparseruFD", "Chyba parseru FDB !!!"};
    default: return {"ChybaparseruCS", "Chyba parseru CSFD !!!"};
  }
}

// A parser that throws part way leaves in info whatever it had filled so far.
void RunClassicParser(std::string_view page, const TFilmPageSetup& setup, TFilmWebInfo& info) {
  switch (setup.WebSource) {
    case kSourceImdb: ParseImdbFilmPage(page, setup, info); break;
    case kSourceFdb: ParseFdbFilmPage(page, setup, info); break;
    default: ParseCsfdFilmPage(page, setup, info); break;
  }
}

// Today's record gets what the classic reading does to the same fields.
void AsTheSiteReads(const TFilmPageSetup& setup, TFilmWebInfo& info) {
  // Only IMDB records have their genres translated; the other sites' records have the article
  // moved in both titles instead.
  if (setup.WebSource == kSourceImdb) {
    info.Genre = TranslateByDictionary(info.Genre, setup.DictionaryFile);
  } else {
    info.Title = MoveTrailingArticle(info.Title, setup.ArticlesFile);
    info.AltTitle = MoveTrailingArticle(info.AltTitle, setup.ArticlesFile);
  }
}

// How many of the film's facts a reading found.
int FactCount(const TFilmWebInfo& info) {
  // Counts the nine text fields that are not blank; Parsed is not counted. Classic title and year
  // (2) against a record with title, year and director (3) lets the record win.
  int count = 0;
  for (const std::string* fact : {&info.Title, &info.AltTitle, &info.Director, &info.Actors, &info.Rating, &info.Genre,
                                  &info.Year, &info.Length, &info.PictureUrl})
    count += Trim(*fact).empty() ? 0 : 1;
  return count;
}

// Breaks are converted here, so "A<br>B" decodes to "A\rB" and then becomes "A/B".
std::string TitleText(std::string_view title) { return ReplaceAll(DecodeHtmlText(title, true), "\r", "/"); }

// The classic readings' texts through the classic table of references.
void DecodeClassicTexts(TFilmWebInfo& info) {
  info.Title = TitleText(info.Title);
  info.AltTitle = TitleText(info.AltTitle);
  // Without break conversion, tags in these fields stay as written.
  info.Director = DecodeHtmlText(info.Director, false);
  info.Actors = DecodeHtmlText(info.Actors, false);
  info.Genre = DecodeHtmlText(info.Genre, false);
}

bool IsNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse as a finite number: "78" and "7.8" pass, while "78%" and "inf" are
  // cleared.
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// "H:M:00" with hours and minutes as digits.
bool IsLength(std::string_view text) {
  const size_t first = text.find(':');
  if (first == std::string_view::npos || first == 0 || !EndsWith(text, ":00")) return false;
  const std::string_view hours = text.substr(0, first);
  // Minutes are the text between the first ":" and the final ":00"; "1:45:00" gives hours "1" and
  // minutes "45".
  const std::string_view minutes = text.substr(first + 1, text.size() - first - 4);
  return DigitsOnly(hours) == hours && !minutes.empty() && minutes.size() <= 2 && DigitsOnly(minutes) == minutes;
}

// Every field without control characters; a year, length or rating that does
// not look like one is left empty rather than taken over.
void KeepWellFormed(TFilmWebInfo& info) {
  // Runs after decoding, so controls produced by decoded references are dropped too.
  for (std::string* text : {&info.Title, &info.AltTitle, &info.Director, &info.Actors, &info.Rating, &info.Genre,
                            &info.Year, &info.Length, &info.PictureUrl})
    *text = WithoutControls(*text);
  info.Year = Trim(info.Year);
  // Only four characters that are all digits survive: "1999" stays, "99" or "c1999" is cleared.
  if (info.Year.size() != 4 || DigitsOnly(info.Year) != info.Year) info.Year.clear();
  info.Length = Trim(info.Length);
  if (!IsLength(info.Length)) info.Length.clear();
  info.Rating = Trim(info.Rating);
  if (!IsNumber(info.Rating)) info.Rating.clear();
}

// A classic reading found a film when it found more than a title: every page
// has a <title>, and a picture host can be named on any page.
bool ClassicFoundFilm(const TFilmWebInfo& info) {
  for (const std::string* fact :
       {&info.AltTitle, &info.Director, &info.Actors, &info.Rating, &info.Genre, &info.Year, &info.Length})
    if (!Trim(*fact).empty()) return true;
  return false;
}

// "https://host" of an address, empty when it has no "//".
std::string Origin(std::string_view url) {
  const size_t slashes = url.find("//");
  if (slashes == std::string_view::npos) return {};
  const size_t path = url.find('/', slashes + 2);
  return std::string(url.substr(0, path));
}

}  // namespace

TWebMessage NoFilmFoundMessage() {
  return {"Nenalezenfilm", "Na stránce nebyl nalezen žádný film !"};
}

TFilmPageResult ParseFilmPage(std::string_view page, const TFilmPageSetup& setup) {
  TFilmPageResult result;
  try {
    // Decoding and scrubbing below still run on a partial reading after an exception.
    RunClassicParser(page, setup, result.Info);
  } catch (const std::exception&) {
    result.ParserError = ParserErrorMessage(setup.WebSource);
  }
  DecodeClassicTexts(result.Info);
  KeepWellFormed(result.Info);
  // Judged before the record is read; a record that takes over sets it to true.
  result.FilmFound = ClassicFoundFilm(result.Info);

  TFilmWebInfo today;
  if (ReadJsonLdFilm(page, today)) {
    // The record is scrubbed before counting, so a malformed year or rating does not count as a
    // fact.
    KeepWellFormed(today);
    // On a tie the classic reading stays. A record that wins replaces every field, with no
    // merging, and clears the parser error.
    if (Trim(result.Info.Title).empty() || FactCount(today) > FactCount(result.Info)) {
      AsTheSiteReads(setup, today);
      result.Info = today;
      result.ParserError.reset();
      result.FilmFound = true;
    }
  }
  // A page with no film never reports Parsed, whatever the parser set.
  if (!result.FilmFound) result.Info.Parsed = false;
  return result;
}

std::string FindPictureAddress(const std::string& pageUrl, std::string_view page, const TFilmWebInfo& info) {
  // The address cut at every "/"; a trailing "/" adds no empty segment.
  std::vector<std::string> segments;
  size_t start = 0;
  for (size_t slash = pageUrl.find('/'); slash != std::string::npos; slash = pageUrl.find('/', start)) {
    segments.push_back(pageUrl.substr(start, slash - start));
    start = slash + 1;
  }
  if (start < pageUrl.size()) segments.push_back(pageUrl.substr(start));
  const std::string last = segments.empty() ? std::string() : segments.back();
  // An empty page address, or one ending in "//", has no last segment and gives no picture.
  if (last.empty()) return {};
  const size_t dash = last.find('-');
  // "1234-name" gives "/1234". Without a "-" the number is just "/", so any line holding a "/"
  // matches.
  const std::string number = "/" + (dash == std::string::npos ? std::string() : last.substr(0, dash));
  const bool parserFound = !Trim(info.PictureUrl).empty();

  std::string address;
  for (const std::string_view line : PageLines(page, LineBreaks::FilmPage)) {
    if (line.empty()) continue;
    // When the parser found a picture, its address is taken at the first non-empty line, not a
    // line of the page.
    if (parserFound || Contains(line, number)) {
      address = parserFound ? info.PictureUrl : std::string(line);
      break;
    }
  }
  address = Trim(address);
  if (StartsWith(address, "//")) return TextBefore(pageUrl, "//") + address;
  // Root-relative: "/img/a.jpg" gets the page's origin in front.
  if (StartsWith(address, "/")) return Origin(pageUrl) + address;
  return address;
}
