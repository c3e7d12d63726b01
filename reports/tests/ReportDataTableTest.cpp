/*
 * Checks the data table as the painter uses it: a row cursor that runs from First through Next to
 * Eof, and field lookup by name that throws EReportDataError for an absent column. Also checks
 * that values are cut in sized columns and that rows sort by a semicolon-separated list of index
 * fields.
 */
#include <gtest/gtest.h>

#include "ReportDataTable.h"
#include "QtText.h"
#include "ReportFixtures.h"

TEST(ReportDataTable, MissingColumnGivesTheDataLayersMessage) {
  TReportDataTable table;
  FillTable(table, {"OrgName", "Year"}, {{"Alien", "1979"}});
  table.First();
  // Field lookup ignores case.
  EXPECT_EQ(table.FieldByName("orgname"), "Alien");
  try {
    table.FieldByName("Title");
    FAIL() << "no error";
  } catch (const EReportDataError& e) {
    EXPECT_STREQ(e.what(), "Field 'Title' not found");
  }
}

TEST(ReportDataTable, SizedColumnsCutLongValues) {
  TReportDataTable table;
  table.AddColumn("Desc", 255);
  table.AddColumn("Free");
  table.AppendRow({std::string(300, 'x'), std::string(300, 'y')});
  // A short row reads as empty in the columns it does not fill.
  table.AppendRow({"short"});
  EXPECT_EQ(table.Value(0, 0).size(), 255u);
  EXPECT_EQ(table.Value(0, 1).size(), 300u);
  EXPECT_EQ(table.Value(1, 0), "short");
  EXPECT_EQ(table.Value(1, 1), "");
}

TEST(ReportDataTable, NavigatesToTheEnd) {
  TReportDataTable table;
  FillTable(table, {"A"}, {{"1"}, {"2"}});
  table.First();
  std::string seen;
  for (; !table.Eof(); table.Next()) seen += table.FieldByName("A");
  EXPECT_EQ(seen, "12");
  // After Eof the cursor still reads the last row.
  EXPECT_EQ(table.FieldByName("A"), "2");

  TReportDataTable empty;
  empty.AddColumn("A");
  empty.First();
  EXPECT_TRUE(empty.Eof());
}

TEST(ReportDataTable, SortIsStableAndIgnoresCaseAcrossIndexFields) {
  EnsureTestApp();
  TReportDataTable table;
  FillTable(table, {"ID", "OrgName", "Order"},
            {{"2", "beta", "1"}, {"1", "Zulu", "2"}, {"1", "alpha", "3"}, {"2", "Beta", "4"},
             {"1", "ALPHA", "5"}});
  table.SetIndexFieldNames("ID;OrgName");
  table.Sort();
  std::string order;
  for (table.First(); !table.Eof(); table.Next()) order += table.FieldByName("Order");
  // Ties on ID are broken by OrgName ignoring case, and equal keys keep their insertion order. ID
  // 1 holds Zulu(2), alpha(3) and ALPHA(5), which gives 3 5 2. ID 2 holds beta(1) and Beta(4),
  // which gives 1 4.
  EXPECT_EQ(order, "35214");

  table.SetIndexFieldNames("Unknown");
  // An unknown index field is accepted by SetIndexFieldNames and fails only when Sort runs.
  EXPECT_THROW(table.Sort(), EReportDataError);
}

// ctest runs this under C.UTF-8, whose own order would put "Černý rytíř" last.
TEST(ReportDataTable, SortsInCzechOrder) {
  EnsureTestApp();
  // Values are stored converted, so the expected strings go through the same conversion before the
  // byte comparison.
  const auto cp = [](const char* utf8) { return ToCp1250(QString::fromUtf8(utf8)); };
  TReportDataTable table;
  FillTable(table, {"OrgName"}, {{cp("Tichá voda")}, {"chata"}, {cp("Černý rytíř")}, {"hrad"}, {"Cesta"}});
  table.SetIndexFieldNames("OrgName");
  table.Sort();
  std::vector<std::string> order;
  for (table.First(); !table.Eof(); table.Next()) order.push_back(table.FieldByName("OrgName"));
  // In Czech order Č follows C, and ch is a letter of its own after h, so hrad precedes chata.
  EXPECT_EQ(order, (std::vector<std::string>{"Cesta", cp("Černý rytíř"), "hrad", "chata", cp("Tichá voda")}));
}
