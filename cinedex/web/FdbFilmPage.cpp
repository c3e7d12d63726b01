// FDB's classic film page (Windows-1250): every line is looked at for each
// of the markers below.

#include "FilmPageParsers.h"
#include "PageLines.h"
#include "PageText.h"
#include "TextFields.h"
#include "WordLists.h"

#include <cstdlib>

namespace {

using Lines = PageLines;

constexpr std::string_view kGenreMarker = "<strong>\x8E\xE1nr:</strong>&nbsp;";  // "Žánr:"
constexpr std::string_view kLengthMarker = "D\xE9lka:</strong> ";                // "Délka:"
constexpr std::string_view kRatingMarker = "position:relative;top:2px;width: 19px; height: 15px;border:0px;";
constexpr std::string_view kActorsMarker = "Hraje:</th></tr><tr";
constexpr std::string_view kDirectorMarker = "</a></td><td   style=";
constexpr std::string_view kPictureMarker = " /><p style=";

// The text between the first `open` and the first `close` after it; to the end without `close`.
std::string Between(std::string_view text, char open, char close) {
  // Without `open` the result is empty. Example: Between("Home &gt; Title (2001)", ';', '(') gives
  // " Title ", which the caller trims.
  const size_t start = text.find(open);
  if (start == std::string_view::npos) return {};
  const size_t end = text.find(close, start + 1);
  return std::string(text.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1));
}

// "komedie,horor" becomes "Komedie,Horor".
std::string CapitaliseItems(std::string text) {
  // Only ASCII a to z change; Windows-1250 letters above 0x7F stay as they are.
  for (size_t i = 0; i < text.size(); ++i) {
    if ((i == 0 || text[i - 1] == ',') && text[i] >= 'a' && text[i] <= 'z')
      text[i] = static_cast<char>(text[i] - 'a' + 'A');
  }
  return text;
}

void ReadGenreAndLength(std::string_view line, TFilmWebInfo& info) {
  // Genres come from the second ';'-separated field, cut at '<', with " / " made into commas. The
  // minutes are the three bytes after the length marker, trimmed, and are kept only as plain
  // digits without a comma.
  info.Genre = CapitaliseItems(ReplaceAll(ExtractField(ExtractField(line, ';', 1), '<', 0), " / ", ","));
  const size_t length = line.find(kLengthMarker);
  const std::string minutes =
      length == std::string_view::npos ? "" : Trim(line.substr(length + kLengthMarker.size(), 3));
  info.Length =
      IsDigitsAndCommas(minutes) && minutes.find(',') == std::string::npos ? MinutesTextToLength(minutes) : "";
}

void ReadActors(const Lines& lines, size_t i, TFilmWebInfo& info) {
  std::string actors;
  // Each line holding "alt" contributes the line after it, until the actors' table ends.
  for (size_t k = i + 1; k < lines.size() && !Contains(lines[k], "</td></tr></table>"); ++k) {
    if (Contains(lines[k], "alt")) actors.append(",").append(LineAt(lines, k + 1));
  }
  // Every name gets a comma before it, and empty names leave extra ones: ",A,,B," becomes "A,,B",
  // and only commas gives an empty list.
  const size_t first = actors.find_first_not_of(',');
  const size_t last = actors.find_last_not_of(',');
  info.Actors = first == std::string::npos ? "" : actors.substr(first, last - first + 1);
}

// Each marker is tested on its own, so one line may fill several fields, and a later match
// overwrites an earlier one. The exceptions are actors, taken from the first list only, and the
// prefix picture, taken only while no picture is known.
void ReadLine(const Lines& lines, size_t i, const TFilmPageSetup& setup, TFilmWebInfo& info) {
  const std::string_view line = lines[i];
  const TFilmPageSites& sites = setup.Sites;
  // An empty breadcrumb in the setup turns this reading off.
  if (!sites.FdbBreadcrumb.empty() && Contains(line, sites.FdbBreadcrumb)) {
    info.Title = MoveTrailingArticle(Trim(Between(line, ';', '(')), setup.ArticlesFile);
    info.Year = Trim(Between(line, '(', ')'));
  }
  if (Contains(line, "<h3 style=") && Contains(LineAt(lines, i + 1), "font-size: 100%;") &&
      StartsWith(LineAt(lines, i + 2), ">")) {
    info.AltTitle = MoveTrailingArticle(ExtractField(ExtractField(lines[i + 2], '>', 1), '<', 0), setup.ArticlesFile);
  }
  if (Contains(line, kGenreMarker)) ReadGenreAndLength(line, info);
  if (Contains(line, kRatingMarker) && Contains(LineAt(lines, i + 1), "> <strong>")) {
    // The rating is the next line's text after its second '>' and up to '/'.
    info.Rating = ShortestNumber(ReadFdbNumber(ExtractField(ExtractField(lines[i + 1], '>', 2), '/', 0)));
  }
  if (Contains(line, kActorsMarker) && info.Actors.empty()) ReadActors(lines, i, info);
  if (Contains(line, kDirectorMarker)) info.Director = ExtractField(ExtractField(line, '>', 1), '<', 0);
  if (Contains(line, kPictureMarker)) info.PictureUrl = LineAt(lines, i - 1);
  const size_t prefix = sites.FdbPicturePrefix.empty() ? std::string_view::npos : line.find(sites.FdbPicturePrefix);
  if (prefix != std::string_view::npos && info.PictureUrl.empty()) {
    // A line starting with "http" is taken whole; otherwise the address runs from the prefix
    // through the first "jpg" after it.
    if (line.size() >= 4 && EqualsIgnoreCase(line.substr(0, 4), "http")) {
      info.PictureUrl = line;
    } else {
      const size_t jpg = line.find("jpg", prefix + sites.FdbPicturePrefix.size());
      if (jpg != std::string_view::npos) info.PictureUrl = line.substr(prefix, jpg + 3 - prefix);
    }
  }
}

}  // namespace

double ReadFdbNumber(std::string_view text) {
  std::string kept;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.') kept += c;
  // The sign comes only from the first kept byte. A point wins over a comma as separator, and a
  // number with neither gets ".0".
  const bool negative = !kept.empty() && kept[0] == '-';
  if (!Contains(kept, ".") && !Contains(kept, ",")) kept += ".0";
  const char separator = Contains(kept, ".") ? '.' : ',';
  const auto readPart = [](const std::string& part) {
    const std::string digits = DigitsOnly(part);
    // A part holding anything but digits, such as a second '-', reads as 0.
    return digits.empty() || digits != part ? 0.0 : std::strtod(digits.c_str(), nullptr);
  };
  const double whole = readPart(ReplaceAll(ExtractField(kept, separator, 0), "-", ""));
  const std::string fractionText = ExtractField(kept, separator, 1);
  double fraction = readPart(fractionText);
  // Divides once per fraction byte, leading zeros included: "7,05" gives 7 + 5/100 = 7.05. A zero
  // fraction skips the loop.
  for (size_t i = 0; i < fractionText.size() && fraction != 0; ++i) fraction /= 10;
  return negative ? -(whole + fraction) : whole + fraction;
}

void ParseFdbFilmPage(std::string_view page, const TFilmPageSetup& setup, TFilmWebInfo& info) {
  const Lines lines(page, LineBreaks::FilmPage);
  for (size_t i = 0; i < lines.size(); ++i) ReadLine(lines, i, setup, info);
  // Parsed is set even when no marker matched.
  info.Actors = ReplaceAll(info.Actors, "  ", " ");
  info.Parsed = true;
}
