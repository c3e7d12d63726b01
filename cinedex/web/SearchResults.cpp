/*
 * Builds the sites' search addresses, tells film pages from other redirect targets, and reads
 * result pages into a TResultList. Each reader cuts the page into pieces at "<" and looks for link
 * pieces. It takes the title from the text after the tag and the year from a piece that follows,
 * then hands both to Add. Add skips any title already in the list, compared letter case aside in
 * Windows-1250, including entries from earlier calls. ReadSearchResults runs a site's classic
 * reader and turns to ParseTodaysResults when that adds nothing or the page has today's layout.
 */
#include "SearchResults.h"

#include "FilmSites.h"
#include "HtmlDecode.h"
#include "PageLines.h"
#include "PageText.h"
#include "StripDiacritics.h"
#include "TextFields.h"

#include <algorithm>

namespace {

using Pieces = PageLines;

// The page cut at "<", as views: each piece is the text after one "<".
Pieces PiecesOf(std::string_view text) { return PageLines::Pieces(text, '<'); }

// Strings of different lengths never match; otherwise each byte pair is compared after
// Cp1250Lower, so accented capitals equal their small letters.
bool SameTitle(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Cp1250Lower(x) == Cp1250Lower(y); });
}

bool Holds(const TResultList& results, std::string_view title) {
  return std::any_of(results.begin(), results.end(),
                     [title](const TNodeRecord& r) { return SameTitle(r.Title, title); });
}

// Adds {decoded title, url} unless `compared` is already listed. Control
// characters of the page are left out.
int Add(TResultList& results, std::string_view compared, std::string_view title, std::string_view url) {
  // The return value is the count the readers add up. A duplicate adds 0, so a page whose hits are
  // all listed already reads as "found nothing".
  if (Holds(results, compared)) return 0;
  results.push_back({WithoutControls(DecodeHtmlText(title, false)), WithoutControls(url)});
  return 1;
}

// The text after the last ">" of a piece (the whole piece without one).
std::string AfterLastTag(std::string_view piece) {
  // LastPosOf gives the 1-based position of the last ">", which is the 0-based index just after
  // it. For "a href=\"/x\">Title" that index starts "Title"; with no ">" the result 0 keeps the
  // whole piece.
  const int last = LastPosOf(">", piece, 0);
  return std::string(piece.substr(static_cast<size_t>(last)));
}

// "Nejpopulárnější výsledky (f", "další výsledky (990)", "Nejpopulárnější výsledky (h" in Windows-1250.
constexpr std::string_view kFdbStart = "Nejpopul\xE1rn\xECj\x9A\xED v\xFDsledky (f";
constexpr std::string_view kFdbEnd = "dal\x9A\xED v\xFDsledky (990)";
constexpr std::string_view kFdbOtherEnd = "Nejpopul\xE1rn\xECj\x9A\xED v\xFDsledky (h";

// A year of four digits at the start of text, from 1880 on.
std::string LeadingYear(std::string_view text) {
  // DigitsOnly(x) equals x only when all four leading bytes are digits.
  if (text.size() < 4 || DigitsOnly(text.substr(0, 4)) != text.substr(0, 4)) return {};
  // A fifth digit rejects the match, so "19845" yields no year rather than "1984".
  if (text.size() > 4 && text[4] >= '0' && text[4] <= '9') return {};
  const std::string year(text.substr(0, 4));
  // Both sides are four digits, so string comparison orders them as numbers: "1879" and "2200" are
  // refused.
  return year >= "1880" && year <= "2199" ? year : std::string();
}

// The first year in the text of a piece: "(1984)", "1984" or "(1984–1989)".
std::string YearIn(std::string_view piece) {
  const size_t tagEnd = piece.find('>');
  const std::string text = Trim(tagEnd == std::string_view::npos ? piece : piece.substr(tagEnd + 1));
  if (const std::string year = LeadingYear(text); !year.empty()) return year;
  // Each "(" is tried in turn after the text's own start fails: "Drama (1984–1989)" gives "1984",
  // while "(TV Series 1994)" gives nothing because "TV S" follows the "(".
  for (size_t paren = text.find('('); paren != std::string::npos; paren = text.find('(', paren + 1)) {
    if (const std::string year = LeadingYear(std::string_view(text).substr(paren + 1)); !year.empty()) return year;
  }
  return {};
}

}  // namespace

std::string SearchPageUrl(int source, std::string_view baseAddress, std::string_view title) {
  std::string query;
  for (const char c : StripDiacritics(title)) {
    const auto b = static_cast<unsigned char>(c);
    // Only unreserved bytes pass through; "Ghost Busters" becomes "Ghost%20Busters".
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      query += c;
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      query += '%';
      // The byte is taken unsigned, so bytes from 0x80 up give two hex digits: 0xE9 becomes "%E9".
      query += kHex[b >> 4];
      query += kHex[b & 15];
    }
  }
  const std::string base(baseAddress);
  switch (source) {
    case kSourceImdb: return base + "/find?s=tt&q=" + query;
    case kSourceFdb: return base + "/vyhledavani.php?co=vsechno&from_hp=2&hledat=" + query;
    // Any source that is neither IMDb nor FDb gets CSFD's search address.
    default: return base + "/search_pg.php?search=" + query;
  }
}

bool IsFilmPageAddress(int source, std::string_view url) {
  // Only the part before "?" is checked, so a search address that carries "/film/" in its query
  // does not count as a film page.
  const std::string path = TextBefore(url, "?");
  switch (source) {
    case kSourceImdb: return Contains(path, "/title/tt");
    case kSourceFdb: return Contains(path, "/filmy/") || Contains(path, "/film/");
    default: return Contains(path, "/film/");
  }
}

std::string ResolveAddress(std::string_view location, std::string_view baseAddress) {
  const std::string target = Trim(location);
  if (Contains(TextBefore(target, "/"), ":")) return target;  // has its scheme
  if (StartsWith(target, "//")) return TextBefore(baseAddress, "//") + target;
  // "film/1" gets a "/" between base and target; "/film/1" is joined directly.
  return std::string(baseAddress) + (StartsWith(target, "/") ? "" : "/") + target;
}

std::string DirectHitAddress(std::string_view location) { return TextBefore(location, "?"); }

int ParseImdbResults(std::string_view page, std::string_view baseAddress, TResultList& results) {
  const Pieces pieces = PiecesOf(page);
  int added = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    // Pieces carrying an onClick attribute are passed over even when they link a title.
    if (!Contains(piece, "a href=\"/title/") || Contains(piece, " onClick=\"")) continue;
    const std::string_view next = i + 1 < pieces.size() ? pieces[i + 1] : std::string_view();
    const size_t paren = next.find('(');
    // The year is the four bytes after the first "(" of the next piece, or that piece's first four
    // bytes without one. A next piece of "/a> (1984)" gives "1984", and the candidate becomes
    // "Ghostbusters (1984)".
    const std::string_view year = next.substr(paren == std::string_view::npos ? 0 : paren + 1, 4);
    const std::string candidate = AfterLastTag(piece) + " (" + std::string(year) + ")";
    // Field 1 at '"' is the href value, such as "/title/tt0087332/", appended to the base address.
    added += Add(results, candidate, candidate, std::string(baseAddress) + ExtractField(piece, '"', 1));
  }
  return added;
}

int ParseCsfdResults(std::string_view page, std::string_view baseAddress, TResultList& results) {
  const Pieces pieces = PiecesOf(page);
  int added = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    if (Contains(piece, "a href=\"/film/")) {
      const size_t quote = piece.find('"');
      const size_t tagEnd = piece.find('>', quote);
      const std::string title =
          DecodeHtmlText(tagEnd == std::string_view::npos ? std::string_view() : piece.substr(tagEnd + 1), true);
      const std::string_view next = i + 1 < pieces.size() ? pieces[i + 1] : std::string_view();
      const size_t paren = next.find('(');
      const std::string candidate =
          title + " " + std::string(next.substr(paren == std::string_view::npos ? 0 : paren, 6));
      added += Add(results, DecodeHtmlText(candidate, false), candidate,
                   std::string(baseAddress) + ExtractField(piece, '"', 1));
    } else if (Contains(piece, "window.location.href") && i >= 4) {
      const std::string title = ExtractField(pieces[i - 4], '>', 1);
      added += Add(results, title, title, std::string(baseAddress) + ExtractField(piece, '\'', 3));
    }
  }
  return added;
}

int ParseFdbResults(std::string_view page, std::string_view baseAddress, TResultList& results) {
  const size_t start = page.find(kFdbStart);
  size_t end = page.find(kFdbEnd);
  if (end == std::string_view::npos) end = page.find(kFdbOtherEnd);
  // Only the stretch between the start marker and the first end marker is read. A missing marker,
  // or an end found before the start, adds nothing and sends ReadSearchResults to today's reader.
  if (start == std::string_view::npos || end == std::string_view::npos || end < start) return 0;
  int added = 0;
  for (const std::string_view piece : PiecesOf(page.substr(start, end - start))) {
    if (!Contains(piece, "href=\"./filmy/") || !Contains(piece, "class=\"std\">")) continue;
    const std::string title = AfterLastTag(piece);
    const std::string field4 = ExtractField(piece, '"', 4);
    // When the fifth field at '"' names a "filmy" path, it is used without its first byte;
    // otherwise the href value is used.
    std::string path = Contains(field4, "filmy") ? field4.substr(1) : ExtractField(piece, '"', 1);
    if (StartsWith(path, "./")) path.erase(0, 1);  // "./filmy/..." is the site's own "/filmy/..."
    added += Add(results, title, title, std::string(baseAddress) + path);
  }
  return added;
}

int ParseTodaysResults(std::string_view page, std::string_view linkPath, std::string_view baseAddress,
                       TResultList& results) {
  const Pieces pieces = PiecesOf(page);
  const std::string href = "href=\"" + std::string(linkPath);
  const std::string absolute = "href=\"" + std::string(baseAddress) + std::string(linkPath);
  // A piece counts as a link only when it opens an "a" tag whose href starts with linkPath, either
  // relative or already prefixed with the base address.
  const auto isLink = [&](std::string_view piece) {
    return StartsWith(piece, "a ") && (Contains(piece, href) || Contains(piece, absolute));
  };
  int added = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    if (!isLink(piece)) continue;
    const size_t tagEnd = piece.find('>');
    const std::string title = Trim(tagEnd == std::string_view::npos ? std::string_view() : piece.substr(tagEnd + 1));
    if (title.empty()) continue;  // a picture link
    std::string year;
    // Up to twelve pieces after the link are searched, stopping at the next result link so one
    // film's year is never taken from the film after it.
    for (size_t k = i + 1; k < pieces.size() && k <= i + 12 && year.empty() && !isLink(pieces[k]); ++k)
      year = YearIn(pieces[k]);
    // find never fails here, because isLink has just matched a text starting with href=".
    const std::string value = ExtractField(piece.substr(piece.find("href=\"")), '"', 1);
    // A site-relative value gets the base address in front, and any query is dropped.
    const std::string url = DirectHitAddress(StartsWith(value, "/") ? std::string(baseAddress) + value : value);
    const std::string candidate = year.empty() ? title : title + " (" + year + ")";
    added += Add(results, DecodeHtmlText(candidate, false), candidate, url);
  }
  return added;
}

int ReadSearchResults(int source, std::string_view page, std::string_view baseAddress, TResultList& results) {
  switch (source) {
    case kSourceImdb: {
      const int added = ParseImdbResults(page, baseAddress, results);
      // Today's reader runs only when the classic one added nothing, which includes a page whose
      // every hit was listed already.
      return added > 0 ? added : ParseTodaysResults(page, "/title/tt", baseAddress, results);
    }
    case kSourceFdb: {
      const int added = ParseFdbResults(page, baseAddress, results);
      return added > 0 ? added : ParseTodaysResults(page, "/film/", baseAddress, results);
    }
    default:
      // Today's page still links "/film/..." the classic way, but its year sits further on.
      if (Contains(page, "class=\"film-title-name\"")) return ParseTodaysResults(page, "/film/", baseAddress, results);
      return ParseCsfdResults(page, baseAddress, results);
  }
}
