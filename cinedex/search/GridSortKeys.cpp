/*
 * Turns cell text into numeric sort keys for GridTable: a whole integer, or the milliseconds of a
 * date or time. Text that cannot be read gets a fallback of 0 or `now`, so every row still has a
 * key.
 */
#include "GridSortKeys.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <charconv>

int64_t IntegerSortValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must consume the whole text. For example " +42 " gives 42, while "4a", "" and "+"
  // give 0.
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

int64_t DateTimeSortValue(std::string_view text, int64_t now) {
  // Dates and times are plain ASCII digits and separators.
  const QString s = QString::fromLatin1(text.data(), qsizetype(text.size())).trimmed();
  if (s.isEmpty()) return now;
  // Longer formats are tried first: "31.12.1999 23:59" fails the first format and matches the
  // second.
  for (const char* format : {"d.M.yyyy H:mm:ss", "d.M.yyyy H:mm", "d.M.yyyy"}) {
    const QDateTime dt = QDateTime::fromString(s, QLatin1String(format));
    if (dt.isValid()) return dt.toMSecsSinceEpoch();
  }
  for (const char* format : {"H:mm:ss", "H:mm"}) {
    const QTime t = QTime::fromString(s, QLatin1String(format));
    // A time alone is a time of the day the calendar starts with.
    if (t.isValid()) return QDateTime(QDate(1899, 12, 30), t).toMSecsSinceEpoch();
  }
  return now;
}
