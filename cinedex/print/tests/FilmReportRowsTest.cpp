/*
 * Tests that turn films parsed from an XML catalogue into report rows and filled report tables,
 * checking the rule of each column, the byte limit on values and the three sort orders. The
 * fixture parses medium markup wrapped in `<root><Medias>` into store and collects every film of
 * every medium in catalogue order. Cell reads one value of a FilmReportRow by column name through
 * kReportColumns, and Column fills a TReportDataTable with FillReportTable and returns one column
 * top to bottom. Load must run first, since films is what both read.
 */
#include "FilmReportRows.h"

#include "CatalogueRecords.h"
#include "ReportDataTable.h"
#include "XmlDsq4.h"

#include <gtest/gtest.h>

namespace {

// Root folder handed to the row builders; picture paths are built under it, as the guid case shows
// with "/data/JPGs/{AB-12}.jpg".
const std::string kRoot = "/data/";

class FilmRows : public ::testing::Test {
 protected:
  void Load(const std::string& media) {
    // A failed parse stops Load here, before films is rebuilt.
    ASSERT_TRUE(store.ParseBuffer("<root><Medias>" + media + "</Medias></root>"));
    // ColumnRules calls Load once per case on the same fixture; without the clear, films[0] would
    // stay the first case's film.
    films.clear();
    for (TDtNode* medium : MediaOf(store))
      for (TDtNode* film : FilmsOf(medium)) films.push_back(film);
  }
  // Positions in a row follow kReportColumns. An unknown name records a failure and yields an
  // empty string, so the test goes on to its other checks.
  std::string Cell(const std::vector<std::string>& row, std::string_view column) const {
    for (size_t i = 0; i < kReportColumns.size(); ++i)
      if (kReportColumns[i] == column) return row[i];
    ADD_FAILURE() << "no column " << column;
    return {};
  }
  // The value of one column in every row of the filled table, top to bottom.
  std::vector<std::string> Column(PrintOrder order, std::string_view column) {
    // A fresh table on each call, so calls with different orders never see each other's rows.
    TReportDataTable table;
    FillReportTable(table, films, kRoot, order);
    std::vector<std::string> out;
    const int index = table.ColumnIndex(column);
    for (int r = 0; r < table.RowCount(); ++r) out.push_back(table.Value(r, index));
    return out;
  }
  TDtStorage store;
  std::vector<TDtNode*> films;
};

// The Medium carries no attributes and the Movie's are empty, so missing and empty values are both
// checked here.
TEST_F(FilmRows, EmptyOrMissingValuesBecomeDashExceptLanguagesAndGuid) {
  Load(R"(<Medium><Movie name="" desc="" lang1="" altr_title1=""/></Medium>)");
  const auto row = FilmReportRow(films[0], kRoot);
  ASSERT_EQ(row.size(), kReportColumns.size());
  for (std::string_view column : kReportColumns) {
    // Picture is the one column skipped; with no guid it comes out empty, not "-".
    if (column == "Picture") continue;
    EXPECT_EQ(Cell(row, column), "-") << column;
  }
  EXPECT_EQ(Cell(row, "Picture"), "");
}

TEST_F(FilmRows, ColumnRules) {
  struct Case {
    const char* film;
    const char* column;
    const char* expected;
  };
  // Each film string is placed inside a Movie under a Medium named "DVD 7" with num "3". A title
  // gets the language one index higher in parentheses (altr_title1 with lang2, altr_title3 with
  // lang4), an empty language drops the parentheses, and a missing title still shows as "-" before
  // it. Commas in genre and actors gain a space, ratio blanks become zeros ("7 ,5 %" gives
  // "70,50%"), and a guid becomes root + "JPGs/" + guid + ".jpg" unless it holds ".." or starts
  // with a slash.
  const Case cases[] = {
      {R"(name="Vlak" lang1="CZ")", "OrgName", "Vlak (CZ)"},
      {R"(name="Vlak" lang1="")", "OrgName", "Vlak"},
      {R"(altr_title1="Train" lang2="EN")", "AlterName1", "Train (EN)"},
      {R"(lang2="EN")", "AlterName1", "- (EN)"},
      {R"(altr_title2="Zug" lang3="DE")", "AlterName2", "Zug (DE)"},
      {R"(altr_title3="Tren" lang4="ES")", "AlterName3", "Tren (ES)"},
      {R"(altr_title3="Tren" lang2="EN")", "AlterName3", "Tren"},
      {R"(genre="Drama,Komedie,Horor")", "Genre", "Drama, Komedie, Horor"},
      {R"(hl_actors="A,B")", "Actors", "A, B"},
      {R"(ratio="  ,  %")", "Ratio", "00,00%"},
      {R"(ratio="7 ,5 %")", "Ratio", "70,50%"},
      {R"(rezie="Forman" cas="2:13:00" year="1975" orglang="EN" sublang="CZ")", "Director", "Forman"},
      {R"(cas="2:13:00")", "Duration", "2:13:00"},
      {R"(year="1975")", "Year", "1975"},
      {R"(orglang="EN")", "Lang", "EN"},
      {R"(sublang="CZ")", "SubLang", "CZ"},
      {R"(guid="{AB-12}")", "Picture", "/data/JPGs/{AB-12}.jpg"},
      // A guid from a shared catalogue never reaches a picture outside JPGs.
      {R"(guid="../../home/user/private")", "Picture", ""},
      {R"(guid="..\..\x")", "Picture", ""},
      {R"(guid="/etc/x")", "Picture", ""},
  };
  // ID and NumOfParts come from the Medium's name and num, so they are checked again for every
  // case.
  for (const Case& c : cases) {
    Load(std::string(R"(<Medium name="DVD 7" num="3"><Movie )") + c.film + "/></Medium>");
    const auto row = FilmReportRow(films[0], kRoot);
    EXPECT_EQ(Cell(row, c.column), c.expected) << c.film;
    EXPECT_EQ(Cell(row, "ID"), "DVD 7");
    EXPECT_EQ(Cell(row, "NumOfParts"), "3");
  }
}

// Desc is cut from 300 to 255 bytes; the genre grows from 202 to 203 bytes by its added space and
// stays whole under the limit.
TEST_F(FilmRows, LongValuesAreCutTo255Bytes) {
  const std::string desc(300, 'x');
  Load(R"(<Medium><Movie desc=")" + desc + R"(" genre=")" + std::string(200, 'g') + ",b" + R"("/></Medium>)");
  EXPECT_EQ(Column(PrintOrder::Media, "Desc")[0], std::string(255, 'x'));
  EXPECT_EQ(Column(PrintOrder::Media, "Genre")[0], std::string(200, 'g') + ", b");
}

TEST_F(FilmRows, OrdersSortByTheirIndexFieldsAndKeepCatalogueOrderForTies) {
  // "Č" sorts after "C" and "ch" after "h" whatever the machine's locale.
  Load(
      "<Medium name=\"B\"><Movie name=\"zima\" genre=\"Drama\" year=\"1\"/><Movie name=\"Chata\" "
      "genre=\"Akce\" year=\"2\"/></Medium>"
      "<Medium name=\"a\"><Movie name=\"\xC8\x61j\" genre=\"drama\" year=\"3\"/><Movie name=\"hora\" "
      "genre=\"Akce\" year=\"4\"/></Medium>"
      "<Medium name=\"C\"><Movie name=\"ZIMA\" genre=\"Drama\" year=\"5\"/><Movie name=\"cesta\" "
      "genre=\"Western\" year=\"6\"/></Medium>");
  // Media order: medium a, then B, then C, names compared without case; within a medium by film
  // name, so Chata (2) comes before zima (1).
  EXPECT_EQ(Column(PrintOrder::Media, "Year"), (std::vector<std::string>{"3", "4", "2", "1", "6", "5"}));
  // Genre order: Akce with hora before Chata, then Drama and drama as equals, then Western.
  EXPECT_EQ(Column(PrintOrder::Genre, "Year"), (std::vector<std::string>{"4", "2", "3", "1", "5", "6"}));
  // zima and ZIMA are equal without regard to case: catalogue order.
  EXPECT_EQ(Column(PrintOrder::Alphabet, "Year"), (std::vector<std::string>{"6", "3", "4", "2", "1", "5"}));
}

}  // namespace
