/*
 * Checks ProposeMediumNumber, which derives the next label from the last medium label holding a
 * digit, and MediumNumberUsed.
 */
#include "MediaNumbering.h"

#include <gtest/gtest.h>

namespace {

struct ProposalCase {
  std::vector<std::string> media;  // in tree order
  std::string proposal;
};

TEST(MediaNumbering, ProposesFromTheLastNumberedMedium) {
  // A lone three-digit number is raised by one with its text kept, and "999" becomes "1000".
  // "Filmy 2009" gets " 001" appended.
  const ProposalCase cases[] = {
      {{}, "001"},
      {{"Akce", "Dokumenty"}, "001"},
      {{"001", "002 Komedie", "Do\xE8\x61sn\xE9"}, "003 Komedie"},  // Dočasné
      {{"Filmy 2009"}, "Filmy 2009 001"},
      {{"DVD 041 Sci-Fi"}, "DVD 042 Sci-Fi"},
      {{"CD007 Akce"}, "001 Akce"},  // three digits, but not a number
      {{"099"}, "100"},
      {{"999"}, "1000"},
      {{"010 A", "2 B"}, "2 B 001"},  // the last item with a digit wins
  };
  for (const auto& c : cases) EXPECT_EQ(ProposeMediumNumber(c.media), c.proposal) << ::testing::PrintToString(c.media);
}

TEST(MediaNumbering, RefusesNumbersInsideExistingLabels) {
  const std::vector<std::string> media = {"001 Akce"};
  // Text matches by case, so "akce" is not used, and an empty entry never counts.
  const std::pair<std::string, bool> cases[] = {
      {"1", true}, {"001", true}, {"Akce", true}, {"akce", false}, {"004", false}, {"", false}};
  for (const auto& [entered, used] : cases) EXPECT_EQ(MediumNumberUsed(media, entered), used) << entered;
}

}  // namespace
