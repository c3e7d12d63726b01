/*
 * Gathers the statistics figures in one walk over every medium and its films. Disc counts come
 * from each medium's type, decades from plain years, and the rating sum, extremes and bands from
 * each readable rating.
 */
#include "CatalogueStatistics.h"

#include "CatalogueRecords.h"
#include "TextPieces.h"
#include "XmlDsq4.h"
#include "XmlUtilAdv.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// A decade for each film whose year is a plain positive number.
bool ReadYear(std::string_view text, int& year) {
  const std::string t = TrimmedText(text);
  if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // There are at most four digits, so std::stoi cannot overflow; "0000" gives 0 and is refused.
  year = std::stoi(t);
  return year > 0;
}

}  // namespace

bool ReadRating(const std::string& text, double& percent) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ' ', '0');
  // An empty text passes this test too and goes on to ParseDecimal.
  if (!t.empty() && std::none_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  percent = ParseDecimal(t);
  return true;
}

int ShownPercent(double value) { return int(std::floor(std::round(value * 1e5) / 1e5)); }

CatalogueStatistics GatherStatistics(const TDtStorage& store) {
  CatalogueStatistics s;
  std::map<int, int> decades;
  double sum = 0;
  int rated = 0;
  for (TDtNode* medium : MediaOf(store)) {
    const std::string type = RecordValue(medium, "type");
    (type == "cd" || type == "cds" ? s.cds : s.dvds) += RecordInt(medium, "num", 0);
    for (TDtNode* film : medium->Sections()) {
      ++s.films;
      if (int year = 0; ReadYear(RecordValue(film, "year"), year)) ++decades[year / 10 * 10];
      double x = 0;
      // A missing rating reads as "  ,  %", which the blanks turn into "00,00%", a text with
      // digits, so that film is counted as rated.
      if (!ReadRating(RecordValue(film, "ratio", "  ,  %"), x)) continue;
      ++rated;
      sum += x;
      // The strict comparisons keep the first film met at each extreme.
      if (x > s.maximum) s.maximum = x, s.bestName = FilmName(film);
      if (x < s.minimum) s.minimum = x, s.worstName = FilmName(film);
      // 95 goes to band 9, and 100 gives 10, which is clamped to the last band.
      ++s.ratingBands[size_t(std::clamp(int(x / 10), 0, 9))];
    }
  }
  if (rated > 0) s.average = sum / rated;
  s.decades.assign(decades.begin(), decades.end());
  return s;
}
