/*
 * Loads small catalogues, puts the films found with empty criteria into a result GridTable, and
 * compares the semicolon and tab exports byte for byte with expected Windows-1250 text. The
 * expected lines are written in UTF-8 and converted with Cp.
 */
#include "CatalogueFixture.h"
#include "FilmSearch.h"
#include "FindResultRows.h"
#include "GridExport.h"
#include "../../../shared/common/tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

// Titles are converted to Windows-1250 as the grid keeps them. Rows come from ResultRows over
// FindFilms with empty criteria.
GridTable ResultTable(const TDtStorage& store) {
  GridTable table(kResultColumns);
  std::vector<std::string> titles;
  for (const QString& t : ResultColumnTitles()) titles.push_back(Cp(t.toStdString()));
  table.SetColTitles(std::move(titles));
  table.SetRows(ResultRows(FindFilms(store, {}, nullptr).films));
  return table;
}

// Every field, the last included, ends with a semicolon, and the line ends with CRLF.
const std::string kTitleLine = Cp(
    "M;Poř.číslo;Org. název;1. Alternativní název;2. Alternativní název;3. Alternativní název;Org. jazyk;"
    "Jazyk titulků;Režisér;Žánr/y;Hlavní herci;Délka;Hodnocení;Rok vydání;Poznámka;GUID;Počet medií;\r\n");

}  // namespace

TEST(Export, SemicolonFileBytes) {
  EnsureTestApp();
  struct Case {
    const char* name;
    std::string media;  // UTF-8
    std::string lines;  // UTF-8, after the title line
  };
  const Case cases[] = {
      {"no films: one line of empty fields", "", ";;;;;;;;;;;;;;;;;\r\n"},
      {"every column of a DVD film",
       "<Medium type=\"dvd\" num=\"1\" name=\"DVD 002\"><Movie guid=\"{A}\" name=\"Noční vlak\" altr_title1=\"Night\""
       " altr_title2=\"\" lang1=\"CZ\" lang2=\"EN\" orglang=\"CZ\" sublang=\"EN\" rezie=\"Režisér 1\""
       " genre=\"Akční,Drama\" hl_actors=\"Herec 1,Herec 2\" cas=\"1:52:00\" ratio=\"85,50%\" year=\"1999\""
       " desc=\"pozn\" num=\"2\"/></Medium>",
       "dvd;DVD 002;Noční vlak (CZ);Night (EN); ; ;CZ;EN;Režisér 1;Akční,Drama;Herec 1,Herec 2;1:52:00;85,50%;"
       "1999;pozn;{A};2;\r\n"},
      {"no languages, blank rating, the medium's disc count",
       "<Medium type=\"cds\" num=\"3\" name=\"CDS 001\"><Movie name=\"Bez jazyka\" ratio=\"  ,  %\" num=\"9\"/></Medium>",
       "cds;CDS 001;Bez jazyka ; ; ; ;;;;;;;00,00%;;;;3;\r\n"},
      {"fields from web pages that a spreadsheet would run get a leading apostrophe",
       "<Medium type=\"cd\" num=\"1\" name=\"CD 1\"><Movie name=\"-2+3\" rezie=\"=HYPERLINK(&quot;http://x&quot;)\""
       " hl_actors=\"@SUM(1+1)\" desc=\"=1;2\"/></Medium>",
       "cd;CD 1;'-2+3 ; ; ; ;;;\"'=HYPERLINK(\"\"http://x\"\")\";;'@SUM(1+1);;;;\"'=1;2\";;1;\r\n"},
      {"separator, quote and line break are quoted",
       "<Medium type=\"cd\" num=\"1\" name=\"CD 1\"><Movie name=\"Say &quot;Hi&quot;\" desc=\"a;b&#13;&#10;c\"/></Medium>",
       "cd;CD 1;\"Say \"\"Hi\"\" \"; ; ; ;;;;;;;;;\"a;b\r\nc\";;1;\r\n"},
  };
  for (const Case& c : cases) {
    TDtStorage store;
    LoadCatalogue(store, c.media);
    // The case name is printed when a case fails.
    EXPECT_EQ(SemicolonExport(ResultTable(store)), kTitleLine + Cp(c.lines)) << c.name;
  }
}

TEST(Export, TabFileHoldsTheTitleRowAndQuotesTabs) {
  EnsureTestApp();
  TDtStorage store;
  LoadCatalogue(store, "<Medium type=\"cd\" num=\"1\" name=\"CD 1\"><Movie name=\"A&#9;B\" desc=\"x;y\"/></Medium>");
  std::string expected = kTitleLine;
  // The tab file uses the same title line with each semicolon turned into a tab.
  std::replace(expected.begin(), expected.end(), ';', '\t');
  // "x;y" is not quoted here, because the semicolon is not the separator; the tab inside the name
  // is quoted.
  expected += "cd\tCD 1\t\"A\tB \"\t \t \t \t\t\t\t\t\t\t\t\tx;y\t\t1\t\r\n";
  EXPECT_EQ(TabExport(ResultTable(store)), expected);
}
