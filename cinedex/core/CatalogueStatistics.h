#pragma once
// The figures of the statistics dialog over the whole catalogue: counts of
// films and discs, the rating average with the worst and best film, and the
// films per rating band and per decade for its charts.

#include <array>
#include <string>
#include <utility>
#include <vector>

class TDtStorage;

struct CatalogueStatistics {
  int films = 0;
  int cds = 0;   // discs of "cd" and "cds" media
  int dvds = 0;  // discs of every other medium, the temporary one included
  double average = 0;
  double minimum = 100;
  double maximum = 0;
  std::string worstName, bestName;  // the first film of each extreme in catalogue order
  // Films per rating band 0-9.99 %, 10-19.99 % ... 90-100 %.
  std::array<int, 10> ratingBands{};
  // (first year of the decade, films), oldest first, for films with a year.
  std::vector<std::pair<int, int>> decades;
};

CatalogueStatistics GatherStatistics(const TDtStorage& store);

// A rating figure as the dialog shows it: the integer part after rounding to
// five decimal places (85,5 shows as 85, 84,999999 as 85).
int ShownPercent(double value);

// A film's rating in percent: blanks read as "0" and a missing rating as 0;
// false for a text with no digit at all, which the statistics pass over.
bool ReadRating(const std::string& text, double& percent);
