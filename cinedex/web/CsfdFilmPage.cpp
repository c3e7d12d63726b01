// CSFD's classic film page (UTF-8): the heading line with the title, the
// line after it with the other titles, genres, country, year, length and
// director, then the actors two pieces apart, and the rating box.

#include "FilmPageParsers.h"
#include "HtmlDecode.h"
#include "PageLines.h"
#include "PageText.h"
#include "TextFields.h"
#include "WordLists.h"

namespace {

using Lines = PageLines;

constexpr std::string_view kRatingMarker =
    "<tr><td style='padding:10px;text-align:center;font-weight:bold;font-size:36px;color:white;background-color:#";

// "Hrají:" and "Režie:" in Windows-1250, as the lines are once converted.
constexpr std::string_view kActorsMarker = "Hraj\xED:";
constexpr std::string_view kDirectorMarker = "Re\x9Eie:";

// A person's name from a line ">Name</a>...": from the second byte to the first "<".
std::string PersonName(std::string_view line) {
  return ReplaceAll(TextBefore(line.substr(line.empty() ? 0 : 1), "<"), "&nbsp;", " ");
}

bool StartsWithTable(std::string_view text) {
  return text.size() >= 6 && EqualsIgnoreCase(text.substr(0, 6), "<table");
}

void ReadAltTitles(std::string& t, TFilmWebInfo& info) {
  if (!StartsWithTable(t)) return;
  DeleteThrough(t, "</td><td>");
  info.AltTitle = TextBefore(t, "</td></tr>");
  if (Contains(t, "</td><td>")) {
    DeleteThrough(t, "</td><td>");
    info.AltTitle = TextBefore(t, "</td></tr>");
  }
}

// Genres, country, year and length, in the order the line gives them.
void ReadFacts(std::string& t, TFilmWebInfo& info) {
  if (Contains(t, "&nbsp")) {
    info.Genre = ReplaceAll(TextBefore(t, "&nbsp"), " / ", ",");
    DeleteThrough(t, "<br>");
  }
  if (IsDigitsAndCommas(Trim(TextBefore(ExtractField(t, ',', 1), "<")))) DeleteThrough(t, ",");  // a country first
  if (IsDigitsAndCommas(Trim(ExtractField(t, ',', 0)))) {
    info.Year = Trim(TextBefore(t, ","));
    DeleteThrough(t, ",");
  } else if (IsDigitsAndCommas(Trim(TextBefore(t, "<")))) {
    info.Year = Trim(TextBefore(t, "<"));
    DeleteThrough(t, "<");
  }
  if (Contains(t, "min")) {
    std::string minutes = Trim(TextBefore(t, "min"));
    if (Contains(minutes, "x")) minutes = ExtractField(minutes, 'x', 1);  // a series: episodes x minutes
    info.Length = MinutesTextToLength(minutes);
    DeleteThrough(t, ",");
  }
}

void ReadActors(const Lines& lines, size_t from, TFilmWebInfo& info) {
  for (size_t k = from; k < lines.size(); ++k) {
    if (!Contains(lines[k], kActorsMarker)) continue;
    std::string actors;
    while (k + 2 < lines.size()) {
      k += 2;
      if (EqualsIgnoreCase(lines[k], "center")) break;
      actors += (actors.empty() ? "" : ",") + PersonName(lines[k]);
    }
    info.Actors = actors;
    return;
  }
}

void ReadHeading(const Lines& lines, size_t i, const TFilmPageSetup& setup, TFilmWebInfo& info) {
  const std::string heading = Trim(lines[i]);
  info.Title = StartsWith(heading, "(") ? std::string(LineAt(lines, i - 1)) : Trim(TextBefore(heading, "</h1>"));

  std::string t = Trim(LineAt(lines, i + 1));
  ReadAltTitles(t, info);
  DeleteThrough(t, "<b>", 1);
  info.Title = MoveTrailingArticle(info.Title, setup.ArticlesFile);
  info.AltTitle = MoveTrailingArticle(info.AltTitle, setup.ArticlesFile);
  ReadFacts(t, info);
  if (Contains(t, kDirectorMarker)) info.Director = PersonName(LineAt(lines, i + 3));
  ReadActors(lines, i + 3, info);
  info.Parsed = true;
}

}  // namespace

void ParseCsfdFilmPage(std::string_view page, const TFilmPageSetup& setup, TFilmWebInfo& info) {
  const std::string text = Utf8ToAnsiText(page);
  const Lines lines(text, LineBreaks::FilmPage);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!Contains(lines[i], "</h1>")) continue;
    ReadHeading(lines, i, setup, info);
    break;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!Contains(lines[i], kRatingMarker)) continue;
    info.Rating = Trim(TextBefore(LineAt(lines, i + 1), "%"));
    info.Parsed = true;
    break;
  }
}
