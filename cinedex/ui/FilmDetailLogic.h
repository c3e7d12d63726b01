#pragma once
// The detail editor's rules that need no window: the rating and time texts,
// the lit star columns, the lookup-list texts and the tick-list text. The film
// record itself is core's (FilmRecord.h), the film sites are web's (FilmSites.h).

#include <QString>
#include <QStringList>
#include <QTime>
#include <string>

namespace cinedex {

// ---- masked texts

// The running time's stored form; "1:30:00" style whatever the desktop locale,
// so catalogue files stay readable everywhere.
inline constexpr const char* kTimeFormat = "H:mm:ss";
// The rating edit's mask while no rating is given: blank places.
inline constexpr const char* kUnratedMask = "99,99%; ";
QTime ParseFilmTime(const QString& text);  // invalid when it does not read
QString FormatFilmTime(const QTime& time);

// The rating as the six-character masked text "dd,dd%" with a blank for each
// digit not filled in; anything that is not a digit in a digit place is blank.
QString NormalizeRatingText(const QString& text);
// A rating is given when one of its digits is not nought: "00,00%" and
// "  ,  %" both mean none.
bool IsRated(const QString& ratingText);
// The rating as the edit shows and stores it: every place filled, a blank
// read as nought ("7 ,  %" is "70,00%"), or "  ,  %" without a rating.
QString StoredRatingText(const QString& ratingText);

// Columns of a `width`-wide strip lit by a rating text: blanks read as "0",
// the first five characters are the number, and width·p/100 is rounded half
// to even, kept within 0..width.
int LitStarColumns(const QString& ratingText, int width);

// ---- lookup lists

// data "a,b" -> entries; the whole text is trimmed of blanks and control
// characters, every "," separates.
QStringList LookupEntriesFromData(const QString& data);
QString LookupDataFromEntries(const QStringList& entries);
// Index of the entry equal to `text` ignoring case, or -1.
int FindEntryIgnoringCase(const QStringList& entries, const QString& text);
// The entry a text typed into a lookup box stands for (core's rule, which
// paste follows too): empty for a blank text; `isNew` when it is no entry yet.
struct TypedEntry {
  QString entry;
  bool isNew = false;
};
TypedEntry ChooseEntry(const QStringList& entries, const QString& typed);
// Inserts keeping the list sorted; returns the index.
int InsertSorted(QStringList& entries, const QString& entry);
void SortEntries(QStringList& entries);

// ---- tick-list text: entries joined by "," in tick order

QString TickedTextAdd(const QString& text, const QString& entry);
QString TickedTextRemove(const QString& text, const QString& entry);
// The entries of a stored tick-list value.
QStringList TickedEntries(const QString& text);

// ---- texts on their way into the store

// Letters Windows-1250 lacks are spelled in Latin; each one replaced is
// noted once, in order, for telling the user.
class ReplacedLetters {
 public:
  std::string Convert(const QString& text);
  const QString& Letters() const { return letters_; }

 private:
  QString letters_;
};

}  // namespace cinedex
