/*
 * Exercises GatherStatistics on catalogues parsed from Medias fragments, together with the helpers
 * that round percentages for display and read stored rating texts. Of wraps each fragment in root
 * and Medias. It still returns statistics when parsing fails, reporting the failure through
 * EXPECT_TRUE.
 */
#include "CatalogueStatistics.h"
#include "XmlDsq4.h"

#include <gtest/gtest.h>

namespace {

CatalogueStatistics Of(const char* medias) {
  TDtStorage store;
  EXPECT_TRUE(store.ParseBuffer(std::string("<root><Medias>") + medias + "</Medias></root>"));
  return GatherStatistics(store);
}

TEST(CatalogueStatistics, EmptyCatalogue) {
  const CatalogueStatistics s = Of("");
  EXPECT_EQ(s.films + s.cds + s.dvds, 0);
  EXPECT_EQ(s.average, 0);
  EXPECT_EQ(s.worstName, "");
  // With no rated film, minimum stays at 100 and maximum at 0, the starting values of a running
  // minimum and maximum.
  EXPECT_EQ(s.minimum, 100);
  EXPECT_EQ(s.bestName, "");
  EXPECT_EQ(s.maximum, 0);
  EXPECT_TRUE(s.decades.empty());
  TDtStorage nothing;
  EXPECT_EQ(GatherStatistics(nothing).films, 0);
}

TEST(CatalogueStatistics, DiscsFilmsAndRatings) {
  const CatalogueStatistics s = Of(
      "<Medium type=\"cds\" num=\"3\"><Movie name=\"Top1\" ratio=\"90,00%\" year=\"1999\"/>"
      "<Movie name=\"Top2\" ratio=\"90,00%\" year=\"1990\"/></Medium>"
      "<Medium type=\"cd\" num=\"1\"><Movie name=\"Unrated\" year=\"19__\"/></Medium>"
      "<Medium type=\"dvd\" num=\"2\"><Movie name=\"Mid\" ratio=\"85,  %\" year=\"2004\"/>"
      "<Movie name=\"Broken\" ratio=\"xx\"/></Medium>"
      "<Medium type=\"temporary\" num=\"1\"><Movie name=\"Blank\" ratio=\"  ,  %\" year=\"1968\"/></Medium>"
      "<Medium type=\"CD\"/>");
  EXPECT_EQ(s.films, 6);
  EXPECT_EQ(s.cds, 4);
  // The temporary medium counts with the DVDs, and so does a type in capitals.
  EXPECT_EQ(s.dvds, 3);
  // Two films share the top: the first in catalogue order is named.
  EXPECT_EQ(s.bestName, "Top1");
  EXPECT_EQ(s.maximum, 90);
  // A film without rating is 0 % and the worst; an unreadable one is left out.
  EXPECT_EQ(s.worstName, "Unrated");
  EXPECT_EQ(s.minimum, 0);
  // The divisor 5 counts Top1, Top2, Mid, the unrated film and the blank mask as rated films, with
  // the last two at 0. Broken is left out. 265 / 5 gives 53.
  EXPECT_DOUBLE_EQ(s.average, (90 + 90 + 85) / 5.0);
  // Ten-percent bands: the two 90s fall in the last band, 85 in the one before, and the two zeros
  // in the first.
  EXPECT_EQ(s.ratingBands, (std::array<int, 10>{2, 0, 0, 0, 0, 0, 0, 0, 1, 2}));
  // Unreadable or missing years such as "19__" are skipped. Decades are listed in ascending order
  // with their film counts.
  EXPECT_EQ(s.decades, (std::vector<std::pair<int, int>>{{1960, 1}, {1990, 2}, {2000, 1}}));
}

TEST(CatalogueStatistics, ShownPercentAndRatingTexts) {
  // Rounds down unless the value lies a tiny distance below the next whole number: 84.9999999
  // shows 85, while 84.9999 shows 84.
  EXPECT_EQ(ShownPercent(85.5), 85);
  EXPECT_EQ(ShownPercent(84.9999999), 85);
  EXPECT_EQ(ShownPercent(84.9999), 84);
  EXPECT_EQ(ShownPercent(100), 100);
  EXPECT_EQ(ShownPercent(0), 0);

  struct Case {
    const char* text;
    bool reads;
    double percent;
  };
  // A space in a digit place reads as zero. So "7 ,5 %" is 70 and 0.5, giving 70.5, and an
  // all-blank mask or empty text reads as 0.
  const Case cases[] = {{"85,50%", true, 85.5}, {"  ,  %", true, 0},  {"", true, 0},
                        {"7 ,5 %", true, 70.5}, {"100,00%", true, 100}, {"--", false, 0}};
  for (const Case& k : cases) {
    double p = -1;
    EXPECT_EQ(ReadRating(k.text, p), k.reads) << k.text;
    if (k.reads) {
      EXPECT_DOUBLE_EQ(p, k.percent) << k.text;
    }
  }
}

}  // namespace
