#include "FilmPage.h"

#include "FilmPageParsers.h"
#include "HtmlDecode.h"
#include "JsonLdFilm.h"
#include "PageText.h"
#include "WordLists.h"

#include <exception>

namespace {

TWebMessage ParserErrorMessage(int source) {
  switch (source) {
    case kSourceImdb: return {"ChybaparseruIM", "Chyba parseru IMDB !!!"};
    case kSourceFdb: return {"ChybaparseruFD", "Chyba parseru FDB !!!"};
    default: return {"ChybaparseruCS", "Chyba parseru CSFD !!!"};
  }
}

void RunClassicParser(const std::vector<std::string>& lines, const TFilmPageSetup& setup, TFilmWebInfo& info) {
  switch (setup.WebSource) {
    case kSourceImdb: ParseImdbFilmPage(lines, setup, info); break;
    case kSourceFdb: ParseFdbFilmPage(lines, setup, info); break;
    default: ParseCsfdFilmPage(lines, setup, info); break;
  }
}

// Today's record gets what the classic reading does to the same fields.
void AsTheSiteReads(const TFilmPageSetup& setup, TFilmWebInfo& info) {
  if (setup.WebSource == kSourceImdb) {
    info.Genre = TranslateByDictionary(info.Genre, setup.DictionaryFile);
  } else {
    info.Title = MoveTrailingArticle(info.Title, setup.ArticlesFile);
    info.AltTitle = MoveTrailingArticle(info.AltTitle, setup.ArticlesFile);
  }
}

// How many of the film's facts a reading found.
int FactCount(const TFilmWebInfo& info) {
  int count = 0;
  for (const std::string* fact : {&info.Title, &info.AltTitle, &info.Director, &info.Actors, &info.Rating, &info.Genre,
                                  &info.Year, &info.Length, &info.PictureUrl})
    count += Trim(*fact).empty() ? 0 : 1;
  return count;
}

std::string TitleText(std::string_view title) { return ReplaceAll(DecodeHtmlText(title, true), "\r", "/"); }

void Normalise(TFilmWebInfo& info) {
  info.Title = TitleText(info.Title);
  info.AltTitle = TitleText(info.AltTitle);
  info.Director = DecodeHtmlText(info.Director, false);
  info.Actors = DecodeHtmlText(info.Actors, false);
  info.Genre = DecodeHtmlText(info.Genre, false);
}

// "https://host" of an address, empty when it has no "//".
std::string Origin(std::string_view url) {
  const size_t slashes = url.find("//");
  if (slashes == std::string_view::npos) return {};
  const size_t path = url.find('/', slashes + 2);
  return std::string(url.substr(0, path));
}

}  // namespace

TFilmPageResult ParseFilmPage(std::string_view page, const TFilmPageSetup& setup) {
  TFilmPageResult result;
  try {
    RunClassicParser(FilmPageLines(page), setup, result.Info);
  } catch (const std::exception&) {
    result.ParserError = ParserErrorMessage(setup.WebSource);
  }
  TFilmWebInfo today;
  if (ReadJsonLdFilm(page, today) && (Trim(result.Info.Title).empty() || FactCount(today) > FactCount(result.Info))) {
    AsTheSiteReads(setup, today);
    result.Info = today;
    result.ParserError.reset();
  }
  Normalise(result.Info);
  return result;
}

std::string FindPictureAddress(const std::string& pageUrl, const std::vector<std::string>& pageLines,
                               const TFilmWebInfo& info) {
  // The address cut at every "/"; a trailing "/" adds no empty segment.
  std::vector<std::string> segments;
  size_t start = 0;
  for (size_t slash = pageUrl.find('/'); slash != std::string::npos; slash = pageUrl.find('/', start)) {
    segments.push_back(pageUrl.substr(start, slash - start));
    start = slash + 1;
  }
  if (start < pageUrl.size()) segments.push_back(pageUrl.substr(start));
  const std::string last = segments.empty() ? std::string() : segments.back();
  if (last.empty()) return {};
  const size_t dash = last.find('-');
  const std::string number = "/" + (dash == std::string::npos ? std::string() : last.substr(0, dash));
  const bool parserFound = !Trim(info.PictureUrl).empty();

  std::string address;
  for (const std::string& line : pageLines) {
    if (line.empty()) continue;
    if (parserFound || Contains(line, number)) {
      address = parserFound ? info.PictureUrl : line;
      break;
    }
  }
  address = Trim(address);
  if (StartsWith(address, "//")) return TextBefore(pageUrl, "//") + address;
  if (StartsWith(address, "/")) return Origin(pageUrl) + address;
  return address;
}
