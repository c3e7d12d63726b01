#pragma once
// The detail editor's rules that need no window: the film record binding, the
// rating and year texts, the lit star columns, the source chosen from a URL,
// the lookup-list texts and the tick-list text.

#include <QString>
#include <QStringList>
#include <QTime>
#include <string>
#include <string_view>

struct TDtNode;
class TDtStorage;

// ---- film record binding (Windows-1250 bytes, exactly as stored)

struct FilmValues {
  std::string name, altrTitle1, altrTitle2, altrTitle3, desc;
  std::string lang1, lang2, lang3, lang4, orglang, sublang, rezie;
  std::string genre, hlActors;  // entries joined by ","
  std::string cas = "1:30:00";
  std::string ratio = "  ,  %";
  std::string year, urlCsfd;
  int num = 1;     // the film's own count on a DVD, else its medium's
  int source = 0;  // 0 CSFD, 1 IMDB, 2 FDB
  std::string aboutText;
};

// A DVD film keeps its own disc count; films of other media share the medium's.
bool FilmKeepsOwnDiscCount(const TDtNode* film);
FilmValues ReadFilmValues(const TDtNode* film);
// Writes every value in the record's first-write order; num goes to the film
// or to its medium. AboutText is left to the about-text window.
void WriteFilmValues(TDtStorage& store, TDtNode* film, const FilmValues& values);

// ---- masked texts

// The running time's stored form; "1:30:00" style whatever the desktop locale,
// so catalogue files stay readable everywhere.
inline constexpr const char* kTimeFormat = "H:mm:ss";
QTime ParseFilmTime(const QString& text);  // invalid when it does not read
QString FormatFilmTime(const QTime& time);

// The rating as the six-character masked text "dd,dd%" with a blank for each
// digit not filled in; anything that is not a digit in a digit place is blank.
QString NormalizeRatingText(const QString& text);

// Columns of a `width`-wide strip lit by a rating text: blanks read as "0",
// the first five characters are the number, and width·p/100 is rounded half
// to even, kept within 0..width.
int LitStarColumns(const QString& ratingText, int width);

// ---- web source

struct SiteHosts {
  std::string imdb = "www.imdb.com";
  std::string csfd = "www.csfd.cz";
  std::string fdb = "www.fdb.cz";
};
// The domain of a host: without a leading "www.".
std::string SiteDomain(std::string_view host);
// The source for a URL, compared in capitals: IMDB (1), then CSFD (0), then
// FDB (2); the last match wins; `current` when none matches.
int SourceFromUrl(std::string_view url, const SiteHosts& hosts, int current);
// Only an http or https address may be handed to the desktop.
bool IsWebAddress(const QString& text);

// ---- lookup lists

// data "a,b" -> entries; the whole text is trimmed of blanks and control
// characters, every "," separates.
QStringList LookupEntriesFromData(const QString& data);
QString LookupDataFromEntries(const QStringList& entries);
// Index of the entry equal to `text` ignoring case, or -1.
int FindEntryIgnoringCase(const QStringList& entries, const QString& text);
// Inserts keeping the list sorted; returns the index.
int InsertSorted(QStringList& entries, const QString& entry);
void SortEntries(QStringList& entries);

// ---- tick-list text: entries joined by "," in tick order

QString TickedTextAdd(const QString& text, const QString& entry);
QString TickedTextRemove(const QString& text, const QString& entry);
// The entries of a stored tick-list value.
QStringList TickedEntries(const QString& text);
