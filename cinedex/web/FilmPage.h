#pragma once
// One film page: reading it (ParseFilmPage), and fetching it with its cover
// picture (FetchFilmPage).

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "FetchUrl.h"
#include "FilmPageSetup.h"
#include "FilmWebInfo.h"
#include "WebMessage.h"

struct TFilmPageResult {
  TFilmWebInfo Info;
  std::optional<TWebMessage> ParserError;  // "Chyba parseru ... !!!": the site's reading stopped early
  bool FilmFound = false;                  // false: Info.Parsed is false too, and the page is no film's
};

// "Na stránce nebyl nalezen žádný film !": the page read, and no film on it.
TWebMessage NoFilmFoundMessage();

// Reads a page with the parser of setup.WebSource; its titles, director,
// actors and genres are decoded by the classic table (a line break in a title
// becomes "/"). When that finds no title, or fewer of the film's facts than
// the schema.org record of today's pages, the record takes over (and a stop
// of the classic reading is then no error). Control characters are dropped
// from every field, and a year, length or rating that does not look like one
// stays empty. A film is found by a record, or by a classic reading that gives
// more than a title.
TFilmPageResult ParseFilmPage(std::string_view page, const TFilmPageSetup& setup);

// The waiting window's part in a fetch. Every member may be left empty.
struct TFilmPageHooks {
  std::function<void(int position, int maximum)> OnStep;                // pbAll
  std::function<void(std::int64_t bytes, std::int64_t total)> OnBytes;  // pbCurrent; may process events
  std::function<void(const TWebMessage& message)> ShowError;            // a "Chyba" box
  const std::atomic<bool>* Cancel = nullptr;                            // stops the transfer under way
  TFetchLimits Limits{};                                                // time-outs of both transfers
};

struct TFilmPageDownload {
  TFilmWebInfo Info;
  bool PictureDownloaded = false;  // pictureFile now holds the fetched cover as a picture
};

// Pages larger than this are refused as not downloadable: no film page comes near it.
inline constexpr std::int64_t kMaxFilmPageBytes = 8 * 1024 * 1024;
// Covers larger than this are refused; a film's cover is a few hundred kilobytes.
inline constexpr std::int64_t kMaxCoverBytes = 8 * 1024 * 1024;

// Fetches the page into a scratch folder of the program's own under the
// system's temporary folder (removed afterwards), reads it, and fetches the
// cover into pictureFile (a GIF becomes a JPEG). pictureFile is replaced only
// by a complete picture; without one no cover is fetched. Page and picture
// follow redirects.
TFilmPageDownload FetchFilmPage(const std::string& pageUrl, const std::string& pictureFile, const TFilmPageSetup& setup,
                                const TFilmPageHooks& hooks = {});

// The cover's address on a page: the parser's when it found one, else the
// first page line (cut at line ends and double quotes) that carries "/" and
// the film's number from the address. Empty when there is none. Addresses
// that start with "/" are completed from the page's own.
std::string FindPictureAddress(const std::string& pageUrl, std::string_view page, const TFilmWebInfo& info);
