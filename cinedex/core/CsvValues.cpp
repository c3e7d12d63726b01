/*
 * ReadNumber, ReadPercent, ReadClock and ReadUnits parse loose spellings into numbers or seconds.
 * The public functions trim the field, pick a reader and format its result, giving an empty or
 * unrated value when the reader refuses.
 */
#include "CsvValues.h"

#include "TextPieces.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one decimal comma or point, blanks around allowed.
std::optional<double> ReadNumber(std::string_view text) {
  // A comma or a point starts the fraction, and each later digit is worth a tenth of the one
  // before, so "85,5" gives 85.5. Signs, inner blanks and a second separator refuse the text.
  const std::string t = TrimmedText(text);
  if (t.empty()) return std::nullopt;
  double whole = 0, fraction = 0, scale = 1;
  bool inFraction = false, anyDigit = false;
  for (char c : t) {
    if (IsDigit(c)) {
      anyDigit = true;
      if (inFraction) fraction += (scale /= 10) * (c - '0');
      else whole = whole * 10 + (c - '0');
    } else if ((c == ',' || c == '.') && !inFraction) {
      inFraction = true;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  return whole + fraction;
}

// In "85.5 %" nothing may follow the %. "4/5" gives 80 and "7,8/10" gives 78. A bare number of 10
// or less is out of ten ("7.8" gives 78); a larger one is already a percentage.
std::optional<double> ReadPercent(std::string_view t) {
  if (const size_t percent = t.find('%'); percent != std::string_view::npos) {
    if (!TrimmedText(t.substr(percent + 1)).empty()) return std::nullopt;
    return ReadNumber(t.substr(0, percent));
  }
  if (const size_t slash = t.find('/'); slash != std::string_view::npos) {
    const auto score = ReadNumber(t.substr(0, slash));
    const auto scale = ReadNumber(t.substr(slash + 1));
    if (!score || !scale || *scale <= 0) return std::nullopt;
    return *score / *scale * 100;
  }
  const auto number = ReadNumber(t);
  if (!number) return std::nullopt;
  return *number <= 10 ? *number * 10 : *number;
}

std::string FormatLength(long seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// "1:35" or "1:35:20".
std::optional<long> ReadClock(std::string_view t) {
  // Two parts are hours and minutes, so "1:35" gives 5700 seconds. Parts of at most four digits
  // keep stol from overflowing, and every part after the first must stay below 60.
  const std::vector<std::string> parts = SplitAt(t, ':');
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  long values[3] = {0, 0, 0};
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string p = TrimmedText(parts[i]);
    if (p.empty() || p.size() > 4) return std::nullopt;
    for (char c : p)
      if (!IsDigit(c)) return std::nullopt;
    values[i] = std::stol(p);
    if (i > 0 && values[i] > 59) return std::nullopt;
  }
  return values[0] * 3600 + values[1] * 60 + values[2];
}

// "95", "95 min", "PT1H35M", "1h 35m", "1 hod 35 min": numbers with units;
// a number without a unit counts minutes.
std::optional<long> ReadUnits(std::string_view text) {
  // Dropping a leading "pt" reads "PT1H35M" as 1h35m, which is 5700 seconds. Only a unit's first
  // letter counts, a number over 100000 is refused, and a decimal point ends the reading with no
  // value.
  std::string t = AsciiLowerText(TrimmedText(text));
  if (t.rfind("pt", 0) == 0) t.erase(0, 2);
  long total = 0;
  bool any = false;
  size_t i = 0;
  while (i < t.size()) {
    if (t[i] == ' ') {
      ++i;
      continue;
    }
    if (!IsDigit(t[i])) return std::nullopt;
    long number = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
      number = number * 10 + (t[i] - '0');
      if (number > 100000) return std::nullopt;
    }
    while (i < t.size() && t[i] == ' ') ++i;
    std::string unit;
    for (; i < t.size() && t[i] >= 'a' && t[i] <= 'z'; ++i) unit += t[i];
    if (unit.empty() || unit[0] == 'm') total += number * 60;
    else if (unit[0] == 'h') total += number * 3600;
    else if (unit[0] == 's') total += number;
    else return std::nullopt;
    any = true;
  }
  if (!any) return std::nullopt;
  return total;
}

}  // namespace

std::string RatingValue(std::string_view text) {
  const std::string t = TrimmedText(text);
  if (t.empty()) return {};
  const auto percent = ReadPercent(t);
  // An unreadable rating, zero or anything over 100 gives the unrated mask, unlike an empty field,
  // which gives "".
  if (!percent || *percent <= 0 || *percent > 100) return std::string(kUnrated);
  // The stored mask holds two digits before the comma.
  const long hundredths = std::min(std::lround(*percent * 100), 9999L);
  char value[32];
  // A rating of 78 becomes 7800 and is written "78,00%"; 100 becomes 10000, is capped at 9999 and
  // is written "99,99%".
  std::snprintf(value, sizeof value, "%02ld,%02ld%%", hundredths / 100, hundredths % 100);
  return value;
}

std::string LengthValue(std::string_view text) {
  const std::string t = TrimmedText(text);
  if (t.empty()) return {};
  const auto seconds = t.find(':') != std::string::npos ? ReadClock(t) : ReadUnits(t);
  // A colon picks the clock form. The seconds must lie above zero and below a day, so "24:00"
  // gives "".
  if (!seconds || *seconds <= 0 || *seconds >= 24 * 3600) return {};
  return FormatLength(*seconds);
}

std::string YearValue(std::string_view text) {
  const std::string t = TrimmedText(text);
  if (t.size() != 4) return {};
  for (char c : t)
    if (!IsDigit(c)) return {};
  return t;
}

TitleWithLanguage SplitTitleLanguage(std::string_view text) {
  const std::string t = TrimmedText(text);
  const size_t open = t.rfind(" (");
  // The language is split off only when the trimmed text ends in ')' and the raw text does not end
  // in a blank. "Amelie (FR)" gives Amelie and FR, while "Film (2001) cut" stays whole.
  if (!t.empty() && t.back() == ')' && open != std::string::npos && text.back() != ' ')
    return {TrimmedText(std::string_view(t).substr(0, open)),
            TrimmedText(std::string_view(t).substr(open + 2, t.size() - open - 3))};
  return {t, {}};
}

std::vector<std::string> ListPieces(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // Looping up to the size inclusive reads the piece after the last separator, so "a, b;;c" gives
  // a, b and c.
  while (start <= text.size()) {
    size_t end = text.find_first_of(",;", start);
    if (end == std::string_view::npos) end = text.size();
    std::string piece = TrimmedText(text.substr(start, end - start));
    if (!piece.empty()) pieces.push_back(std::move(piece));
    start = end + 1;
  }
  return pieces;
}

int DiscCount(std::string_view text) {
  const std::string t = TrimmedText(text);
  // A field of "0" gives 0, the same as an empty field.
  if (t.empty() || t.size() > 3) return 0;
  for (char c : t)
    if (!IsDigit(c)) return 0;
  return std::stoi(t);
}
