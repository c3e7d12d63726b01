/*
 * Implements the film detail editor's text rules that need no widgets: the rating and running-time
 * texts, how many star columns a rating lights, and the comma-separated lookup and tick lists.
 * Lookup entries follow a case-ignoring Czech collator with CzechLess as the tie-break.
 * InsertSorted and SortEntries share that order, so a list sorted once stays sorted as entries are
 * inserted. Typed lookup text is matched by core's ChooseLookupEntry on Windows-1250 bytes and
 * converted back. ReplacedLetters keeps collecting, across calls, the letters that Windows-1250
 * conversion had to spell in Latin.
 */
#include "FilmDetailLogic.h"

#include "BrowserItems.h"
#include "CatalogueEdit.h"
#include "CzechCollation.h"
#include "QtText.h"
#include "QtTransliteration.h"
#include "XmlUtilAdv.h"

#include <algorithm>
#include <cmath>

namespace cinedex {

QTime ParseFilmTime(const QString& text) {
  const QString t = text.trimmed();
  QTime time = QTime::fromString(t, QString::fromLatin1(kTimeFormat));
  // The fallback accepts a time typed without seconds, so "1:30" reads as 1:30:00.
  if (!time.isValid()) time = QTime::fromString(t, QStringLiteral("H:mm"));
  return time;
}

QString FormatFilmTime(const QTime& time) { return time.toString(QString::fromLatin1(kTimeFormat)); }

QString NormalizeRatingText(const QString& text) {
  QString out = QStringLiteral("  ,  %");
  // Places 2 and 5 always hold the fixed "," and "%", so only these four are copied; e.g. "7x,5%"
  // gives "7 ,5 %". The check for codes below 128 drops digits from other scripts that isDigit
  // also accepts.
  static constexpr int kDigitPlaces[] = {0, 1, 3, 4};
  for (int place : kDigitPlaces)
    if (place < text.size() && text[place].isDigit() && text[place].unicode() < 128) out[place] = text[place];
  return out;
}

bool IsRated(const QString& ratingText) {
  const QString t = NormalizeRatingText(ratingText);
  return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() && c != QLatin1Char('0'); });
}

QString StoredRatingText(const QString& ratingText) {
  QString t = NormalizeRatingText(ratingText);
  // Both unrated forms come back as the blank mask, so "00,00%" is stored as "  ,  %".
  if (!IsRated(t)) return QStringLiteral("  ,  %");
  for (int place : {0, 1, 3, 4})
    if (t[place] == QLatin1Char(' ')) t[place] = QLatin1Char('0');
  return t;
}

int LitStarColumns(const QString& ratingText, int width) {
  QString t = ratingText;
  t.replace(QLatin1Char(' '), QLatin1Char('0'));
  const double p = ParseDecimal(t.left(5).toStdString());
  // rint rounds halves to the even neighbour in the default rounding mode.
  const double k = std::rint(width * p / 100.0);
  // The clamp bounds the result for any parsed value, since the text here is not normalized first.
  return int(std::clamp(k, 0.0, double(width)));
}

namespace {

// The suite's Czech order, case aside ("Čapek" after every "C...", "Chaplin"
// after "Hanks"); entries that differ only in case keep a fixed order.
bool EntryLess(const QString& a, const QString& b) {
  const int c = CzechCollatorIgnoringCase().compare(a, b);
  // The tie-break gives entries that differ only in case a deterministic order.
  return c != 0 ? c < 0 : CzechLess(a, b);
}

}  // namespace

QStringList LookupEntriesFromData(const QString& data) {
  QString text = data;
  // Commas become newlines, so both separate entries. The empty check returns no entries where
  // split would give one empty entry.
  text.replace(QLatin1Char(','), QLatin1Char('\n'));
  text = TrimBlanks(text);
  if (text.isEmpty()) return {};
  return text.split(QLatin1Char('\n'));
}

QString LookupDataFromEntries(const QStringList& entries) {
  return TrimBlanks(entries.join(QLatin1Char(',')));
}

int FindEntryIgnoringCase(const QStringList& entries, const QString& text) {
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

TypedEntry ChooseEntry(const QStringList& entries, const QString& typed) {
  std::vector<std::string> bytes;
  bytes.reserve(size_t(entries.size()));
  // Entries and typed text go through the same byte form, so the core rule compares what the
  // catalogue stores.
  for (const QString& e : entries) bytes.push_back(ToCp1250(e));
  const LookupChoice choice = ChooseLookupEntry(bytes, ToCp1250(typed));
  return {FromCp1250(choice.entry), choice.isNew};
}

int InsertSorted(QStringList& entries, const QString& entry) {
  // upper_bound puts the new entry after any equal ones, the same place the stable sort in
  // SortEntries would give it.
  const auto at = std::upper_bound(entries.begin(), entries.end(), entry, EntryLess);
  const int index = int(at - entries.begin());
  entries.insert(index, entry);
  return index;
}

void SortEntries(QStringList& entries) {
  // Each key is made once; long actor lists are sorted on every film shown.
  std::vector<std::pair<QCollatorSortKey, QString>> keyed;
  keyed.reserve(size_t(entries.size()));
  for (const QString& e : entries) keyed.emplace_back(CzechCollatorIgnoringCase().sortKey(e), e);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const int c = a.first.compare(b.first);
    return c != 0 ? c < 0 : CzechLess(a.second, b.second);
  });
  for (qsizetype i = 0; i < entries.size(); ++i) entries[i] = keyed[size_t(i)].second;
}

QStringList TickedEntries(const QString& text) {
  // Without this, an empty text would split into one empty entry, and adding to it would give a
  // leading comma.
  if (text.isEmpty()) return {};
  return text.split(QLatin1Char(','));
}

QString TickedTextAdd(const QString& text, const QString& entry) {
  QStringList parts = TickedEntries(text);
  // The duplicate test is case-sensitive. A present entry returns the text unchanged.
  if (parts.contains(entry)) return text;
  parts << entry;
  return parts.join(QLatin1Char(','));
}

QString TickedTextRemove(const QString& text, const QString& entry) {
  QStringList parts = TickedEntries(text);
  // Every occurrence is removed, not only the first.
  parts.removeAll(entry);
  return parts.join(QLatin1Char(','));
}

std::string ReplacedLetters::Convert(const QString& text) {
  QString replaced;
  std::string bytes = ToCp1250Latin(text, &replaced);
  // Walking UCS-4 code points counts a letter outside the BMP once, not as two surrogate halves.
  for (const char32_t letter : replaced.toUcs4()) {
    const QString one = QString::fromUcs4(&letter, 1);
    if (!letters_.contains(one)) letters_ += one;
  }
  return bytes;
}

}  // namespace cinedex
