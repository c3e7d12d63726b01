// IMDB's classic film page: the lines are cut once more at "/", and the values
// sit at fixed distances from their headings.

#include "FilmPageParsers.h"
#include "PageLines.h"
#include "PageText.h"
#include "WordLists.h"

#include <charconv>
#include <cmath>

namespace {

using Lines = PageLines;

// The text without its first `head` and last `tail` bytes.
std::string Inner(std::string_view text, size_t head, size_t tail) {
  // Guards the subtraction: a text no longer than head plus tail gives an empty string instead of
  // wrapping size_t. Example: Inner(">Drama<", 1, 1) gives "Drama".
  if (text.size() <= head + tail) return {};
  return std::string(text.substr(head, text.size() - head - tail));
}

// Quotes and slashes both break lines here, so the text of a tag pair stands alone as a piece such
// as ">Drama<". The size check asks for at least one byte between the marks.
bool IsMarkedValue(std::string_view line) { return line.size() > 2 && line.front() == '>' && line.back() == '<'; }

// Only the first line holding <title> is used.
void ReadTitleAndYear(const Lines& lines, TFilmWebInfo& info) {
  for (const std::string_view line : lines) {
    if (!Contains(line, "<title>")) continue;
    const std::string rest = ReplaceAll(line, "<title>", "");
    const size_t paren = rest.rfind('(');
    // With slash breaks, "<title>Name (1999)</title>" leaves "Name (1999)<". That still holds '<',
    // so its last 8 bytes " (1999)<" are cut to give "Name".
    if (Contains(rest, "<")) {
      const std::string trimmed = Trim(rest);
      info.Title = trimmed.size() > 8 ? trimmed.substr(0, trimmed.size() - 8) : std::string();
    } else {
      info.Title = Trim(paren == std::string::npos ? std::string_view() : std::string_view(rest).substr(0, paren));
    }
    // The year is the 4 bytes after the last '(', for example "1999". With no '(' it is the first
    // 4 bytes of the line.
    info.Year = rest.substr(paren == std::string::npos ? 0 : paren + 1, 4);
    return;
  }
}

void ReadAltTitle(const Lines& lines, TFilmWebInfo& info) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!Contains(lines[i], "Also Known As:")) continue;
    // LineAt throws PageFormatError when the heading is on the last line, and that ends the whole
    // parse.
    info.AltTitle = Inner(Trim(LineAt(lines, i + 1)), 3, 5);
    return;
  }
}

void ReadDirector(const Lines& lines, TFilmWebInfo& info) {
  for (size_t i = 0; i < lines.size() && info.Director.empty(); ++i) {
    if (!Contains(lines[i], "<h5>Director")) continue;
    for (size_t k = i; k < lines.size(); ++k) {
      if (!IsMarkedValue(lines[k])) continue;
      info.Director = Inner(Trim(LineAt(lines, i + 20)), 1, 1);
      break;
    }
  }
}

void ReadGenres(const Lines& lines, TFilmWebInfo& info) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!Contains(lines[i], "<h5>Genre:<")) continue;
    for (size_t k = i; k < lines.size(); ++k) {
      const std::string_view line = lines[k];
      // A genre list ends at a line holding two links, or at a closing "a>" followed by a tag and
      // then "div>" on the next two lines. The LineAt calls run only when the line holds "a>".
      const bool stop =
          Contains(line, "a> <a class=") ||
          (Contains(line, "a>") && Contains(LineAt(lines, k + 1), "<") && Contains(LineAt(lines, k + 2), "div>"));
      if (stop) {
        // Each value was gathered with a leading space, so " Drama Crime" becomes "Drama,Crime".
        info.Genre = ReplaceAll(Trim(info.Genre), " ", ",");
        return;
      }
      if (IsMarkedValue(line)) info.Genre += " " + Inner(line, 1, 1);
    }
  }
}

void ReadRating(const Lines& lines, TFilmWebInfo& info) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!Contains(lines[i], "User Rating:")) continue;
    // Either decimal mark; a text that is no number leaves the rating empty.
    const std::string text = ReplaceAll(Trim(ReplaceAll(LineAt(lines, i + 35), "<b>", "")), ",", ".");
    double rating = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rating);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(rating)) return;
    // Ten times the user score: "7.8" gives "78" once ShortestNumber drops the floating-point
    // noise.
    info.Rating = ShortestNumber(rating * 10);
    return;
  }
}

void ReadLength(const Lines& lines, TFilmWebInfo& info) {
  for (const std::string_view line : lines) {
    const size_t hit = line.find(" min ");
    if (hit == std::string::npos) continue;
    // Copy is 1-based, so position hit+1-3 starts 3 bytes before the space of " min". "Runtime: 95
    // min " gives " 95 min", whose digits "95" become "1:35:00". If no digit is there,
    // MinutesTextToLength throws PageFormatError.
    const std::string around = Copy(line, static_cast<long>(hit) + 1 - 3, 7);
    info.Length = MinutesTextToLength(DigitsOnly(ReplaceAll(around, " min ", "")));
    return;
  }
}

void ReadActors(const Lines& lines, TFilmWebInfo& info) {
  std::string actors;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    // An actor row is the cell marker followed by a line that is exactly "nm". The name is read 17
    // lines on with one byte cut from each end; each name gets a leading comma, and the first one
    // is dropped at the end.
    if (Contains(lines[i], "td><td class=") && lines[i + 1] == "nm") actors += "," + Inner(LineAt(lines, i + 17), 1, 1);
  }
  info.Actors = actors.empty() ? actors : actors.substr(1);
}

void ReadPicture(const Lines& lines, const TFilmPageSites& sites, TFilmWebInfo& info) {
  const auto& hosts = sites.ImdbPictureHosts;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto has = [line = lines[i]](const std::string& host) { return !host.empty() && Contains(line, host); };
    // Reads the first three host entries; an empty one matches nothing. Host 0 wins over host 2,
    // and host 2 over host 1.
    if (!has(hosts[0]) && !has(hosts[1]) && !has(hosts[2])) continue;
    // Every host gets its scheme: an address without one is no address to fetch.
    std::string address = "http://" + (has(hosts[0]) ? hosts[0] : has(hosts[2]) ? hosts[2] : hosts[1]);
    // The path runs to the first piece that names the picture file.
    for (size_t k = i + 1; k < lines.size() || k == i + 1; ++k) {
      // The k == i + 1 term forces at least one LineAt call, so a host on the last line throws
      // PageFormatError. If no piece names a .gif or .jpg, the address takes every remaining line.
      const std::string_view piece = LineAt(lines, k);
      address.append("/").append(piece);
      if (Contains(piece, ".gif") || Contains(piece, ".jpg")) break;
    }
    info.PictureUrl = address;
    return;
  }
}

}  // namespace

// Runs the readers in this order over one line list. A PageFormatError from any of them leaves
// info partly filled, with Parsed unchanged.
void ParseImdbFilmPage(std::string_view page, const TFilmPageSetup& setup, TFilmWebInfo& info) {
  const Lines lines(page, LineBreaks::FilmPageSlash);
  ReadTitleAndYear(lines, info);
  ReadAltTitle(lines, info);
  ReadDirector(lines, info);
  ReadGenres(lines, info);
  ReadRating(lines, info);
  ReadLength(lines, info);
  ReadActors(lines, info);
  ReadPicture(lines, setup.Sites, info);
  // Translated only after ReadGenres has built the comma list.
  info.Genre = TranslateByDictionary(info.Genre, setup.DictionaryFile);
  info.Parsed = true;
}
