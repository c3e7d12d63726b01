/*
 * Table-driven unit tests for the pure helpers behind the detail editor: rating text and star
 * columns, lookup lists in Czech order, comma-joined ticked texts and film times. No widgets are
 * involved. Each case prints its input with << so that a failing row can be identified.
 */
#include "FilmDetailLogic.h"

#include <gtest/gtest.h>

using namespace cinedex;

namespace {

// The lit column count is the percentage of the strip width, rounded. For example, 85,50% of 160
// gives 136.8, which rounds to 137. Blanks count as noughts, so "8 ,5 %" reads as 80,50 and gives
// 128.8, which rounds to 129.
TEST(LitStarColumns, RatingTextsOnTheFullStrip) {
  const struct {
    const char* text;
    int lit;
  } cases[] = {
      {"00,00%", 0},  {"  ,  %", 0},   {"", 0},          {"50,00%", 80},
      {"85,50%", 137},  // 136.8
      {"99,99%", 160},  // 159.984
      {"85,  %", 136},  {"8 ,5 %", 129},  // blanks read as noughts: 80,50
  };
  for (const auto& c : cases) EXPECT_EQ(LitStarColumns(QString::fromLatin1(c.text), 160), c.lit) << c.text;
}

// Exact halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. A negative rating
// lights nothing.
TEST(LitStarColumns, HalvesGoToTheEvenColumn) {
  EXPECT_EQ(LitStarColumns(QStringLiteral("25,00%"), 10), 2);  // 2.5
  EXPECT_EQ(LitStarColumns(QStringLiteral("35,00%"), 10), 4);  // 3.5
  EXPECT_EQ(LitStarColumns(QStringLiteral("-5,00%"), 160), 0);
}

// The text is laid onto the mask "NN,NN%" position by position. Digits stay, any other character
// becomes a blank, and absent positions are filled with blanks, so "8x,5" becomes "8 ,5 %".
TEST(NormalizeRatingText, KeepsDigitsAtTheirPlaces) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"85,50%", "85,50%"}, {"", "  ,  %"}, {"85,  %", "85,  %"}, {"8x,5", "8 ,5 %"}, {"1", "1 ,  %"}};
  for (const auto& c : cases)
    EXPECT_EQ(NormalizeRatingText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// A rating that reads as zero counts as unrated and is stored as the blank mask. A rated one has
// its blanks stored as noughts, so "7 ,  %" becomes "70,00%" and "0 ,5 %" becomes "00,50%".
TEST(NormalizeRatingText, StoredTextFillsAGivenRatingAndBlanksNone) {
  const struct {
    const char* in;
    bool rated;
    const char* stored;
  } cases[] = {{"85,50%", true, "85,50%"}, {"7 ,  %", true, "70,00%"}, {"0 ,5 %", true, "00,50%"},
               {"00,00%", false, "  ,  %"}, {"  ,  %", false, "  ,  %"}, {"", false, "  ,  %"},
               {"0 ,  %", false, "  ,  %"}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsRated(QString::fromLatin1(c.in)), c.rated) << c.in;
    EXPECT_EQ(StoredRatingText(QString::fromLatin1(c.in)), QString::fromLatin1(c.stored)) << c.in;
  }
}

// The whole text is trimmed before splitting. Empty entries at either end are dropped, as in
// ",CZ,", but an inner one is kept, as in "a,,b". A text of only whitespace gives no entries.
TEST(LookupLists, DataTextAndEntries) {
  EXPECT_EQ(LookupEntriesFromData(QStringLiteral(" CZ,EN,DE\r\n")), QStringList({"CZ", "EN", "DE"}));
  EXPECT_EQ(LookupEntriesFromData(QStringLiteral(",CZ,")), QStringList({"CZ"}));
  EXPECT_EQ(LookupEntriesFromData(QStringLiteral("a,,b")), QStringList({"a", "", "b"}));
  EXPECT_TRUE(LookupEntriesFromData(QStringLiteral(" \t ")).isEmpty());
  EXPECT_EQ(LookupDataFromEntries({"CZ", "EN"}), QStringLiteral("CZ,EN"));
  EXPECT_EQ(LookupDataFromEntries({}), QString());
}

// A match must cover the whole entry ignoring case, so "E" is not found. InsertSorted returns the
// index it used. "čestmír" lands at 1 after Adam, and Žofie at 4 once the list holds four names.
TEST(LookupLists, CaseAndSortOrder) {
  const QStringList langs = {"CZ", "EN"};
  EXPECT_EQ(FindEntryIgnoringCase(langs, QStringLiteral("en")), 1);
  EXPECT_EQ(FindEntryIgnoringCase(langs, QStringLiteral("E")), -1);
  QStringList names = {QStringLiteral("Adam"), QStringLiteral("Dana"), QStringLiteral("Zdeněk")};
  EXPECT_EQ(InsertSorted(names, QStringLiteral("čestmír")), 1);  // case aside
  EXPECT_EQ(InsertSorted(names, QStringLiteral("Žofie")), 4);
}

// In Czech order Č follows C, Ch follows H, Ř follows R, Š follows S and Ž follows Z. Sorting the
// whole list and inserting the entries one by one must agree.
TEST(LookupLists, SortInCzechOrder) {
  struct Case {
    QStringList in, sorted;
  };
  const Case cases[] = {
      {{"Chaplin", "Hanks", "Čapek", "Dvořák", "Cyril"}, {"Cyril", "Čapek", "Dvořák", "Hanks", "Chaplin"}},
      {{"b", "Č", "A", "c"}, {"A", "b", "c", "Č"}},
      {{"řada", "Rybář", "Šimon", "Sova", "zebra", "Žák"}, {"Rybář", "řada", "Sova", "Šimon", "zebra", "Žák"}},
  };
  for (const Case& c : cases) {
    QStringList sorted = c.in;
    SortEntries(sorted);
    EXPECT_EQ(sorted, c.sorted) << c.in.join(' ').toStdString();
    QStringList inserted;
    for (const QString& e : c.in) InsertSorted(inserted, e);
    EXPECT_EQ(inserted, c.sorted) << c.in.join(' ').toStdString();
  }
}

// Ticking appends in tick order and ignores an entry that is already there. Unticking removes
// whole entries only, so "Jan" leaves "Jana" alone. The second half checks a text longer than 256
// characters, removing an entry from its middle.
TEST(TickedText, TickOrderAndExactUntick) {
  QString text = TickedTextAdd(QString(), QStringLiteral("Herec B"));
  text = TickedTextAdd(text, QStringLiteral("Herec A"));
  EXPECT_EQ(text, QStringLiteral("Herec B,Herec A"));
  EXPECT_EQ(TickedTextAdd(text, QStringLiteral("Herec A")), text);
  EXPECT_EQ(TickedTextRemove(QStringLiteral("Jan,Jana,Janek"), QStringLiteral("Jan")), QStringLiteral("Jana,Janek"));

  QStringList many;
  for (int i = 0; i < 30; ++i) many << QStringLiteral("Herec s dlouhým jménem %1").arg(i);
  const QString longText = many.join(QLatin1Char(','));
  ASSERT_GT(longText.size(), 256);
  QStringList rest = many;
  rest.removeAt(17);
  EXPECT_EQ(TickedTextRemove(longText, many[17]), rest.join(QLatin1Char(',')));
}

// Hours are not padded. A time without seconds gets zero seconds, and text that is not a time
// gives an invalid QTime.
TEST(FilmTime, StoredForm) {
  EXPECT_EQ(ParseFilmTime(QStringLiteral("1:52:00")), QTime(1, 52, 0));
  EXPECT_EQ(ParseFilmTime(QStringLiteral("12:05:30")), QTime(12, 5, 30));
  EXPECT_EQ(ParseFilmTime(QStringLiteral("2:05")), QTime(2, 5, 0));
  EXPECT_FALSE(ParseFilmTime(QStringLiteral("dlouhý")).isValid());
  EXPECT_EQ(FormatFilmTime(QTime(1, 30, 0)), QStringLiteral("1:30:00"));
}

}  // namespace
