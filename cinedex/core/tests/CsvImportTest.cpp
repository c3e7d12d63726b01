/*
 * Exercises the CSV import from bytes to catalogue. ReadCsv gives a table, GuessImportFields maps
 * its titles to fields, PlanImport decides each row against the current store, ApplyImport writes
 * the plan using a guid generator, and ImportSummary renders the result text. The fixture seeds a
 * Windows-1250 catalogue with one DVD holding one film, plus four lookup lists. Values serialises
 * a node's value children in stored order, so expectations check order and empty defaults as well.
 */
#include "CatalogueRecords.h"
#include "CodePage1250.h"
#include "CsvImport.h"

#include <gtest/gtest.h>

namespace {

// Expected texts are written as UTF-8 and converted, because the store holds Windows-1250.
std::string Cp(const std::string& utf8) { return Utf8ToCp1250(utf8); }

class CsvImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.ParseBuffer(Cp(
        "<root><main DBversion=\"3\"/><Medias>"
        "<Medium type=\"dvd\" num=\"1\" name=\"DVD 001\">"
        "<Movie guid=\"{OLD}\" name=\"Pelíšky\" year=\"1999\"/></Medium>"
        "</Medias><Combos><Combo name=\"lang\" data=\"CZ\"/><Combo name=\"rezie\" data=\"\"/>"
        "<Combo name=\"genre\" data=\"Drama,Komedie\"/><Combo name=\"actors\" data=\"\"/></Combos></root>")));
  }
  // Reads, plans with the guessed columns and applies; the summary line.
  std::string Import(const std::string& bytes) {
    const CsvReadResult read = ReadCsv(bytes);
    EXPECT_FALSE(read.error) << read.error.Text().toStdString();
    const ImportPlan plan = PlanImport(store, read.table, GuessImportFields(read.table.titles));
    // The counter lives in the fixture, so generated guids keep counting across several Import
    // calls in one test.
    ApplyImport(store, plan, [this] { return "{NEW" + std::to_string(++guids) + "}"; });
    return ImportSummary(plan).toStdString();
  }
  std::string Values(const TDtNode* node) const {
    std::string xml;
    for (const TDtNode* child : node->Children())
      if (child->IsValueNode()) xml += " " + child->NameStr() + "=\"" + child->ValueStr() + "\"";
    return xml;
  }
  TDtStorage store;
  int guids = 0;
};

// A spreadsheet's UTF-8 file with a BOM, commas and quoted lists.
const std::string kSpreadsheet =
    "\xEF\xBB\xBF" "Title,Year,Director(s),Genres,Cast,Rating,Runtime,Medium,Type,Language,Subtitles,Comments,Seen\r\n"
    "Pelíšky,1999,Jan Hřebejk,\"drama, komedie\",\"Miroslav Donutil, Jiří Kodet\",8.7,116 min,DVD 001,,cz,EN,,yes\r\n"
    "Alien,1979,Ridley Scott,\"Sci-Fi; Horror\",Sigourney Weaver,\"8,5/10\",1:57,CDS Vetřelci,,English,,\"first\r\nof four\",no\r\n"
    "Кин-дза-дза!,1986,Георгий Данелия,Komedie,,85 %,PT2H15M,,,,,,\r\n";

}  // namespace

TEST_F(CsvImportTest, SpreadsheetFileLandsWithTheValuesItMeans) {
  // Pelíšky from 1999 on DVD 001 duplicates the film already there and is skipped. The unmapped
  // Seen column is named, and each transliterated Cyrillic letter appears once, in order of first
  // appearance.
  EXPECT_EQ(Import(kSpreadsheet),
            "Importováno filmů: 2, nových médií: 2, přeskočeno duplicit: 1.\n"
            "Nepoužité sloupce: Seen.\n"
            "Přepsáno do latinky: КиндзаГеоргйДля.");
  const std::vector<TDtNode*> media = MediaOf(store);
  ASSERT_EQ(media.size(), 3u);
  EXPECT_EQ(Values(media[1]), Cp(" type=\"cds\" num=\"1\" name=\"CDS Vetřelci\""));
  EXPECT_EQ(Values(media[2]), Cp(" type=\"temporary\" num=\"1\" name=\"Dočasné\""));
  ASSERT_EQ(FilmsOf(media[1]).size(), 1u);
  ASSERT_EQ(FilmsOf(media[2]).size(), 1u);
  // Every field is written in a fixed order, with unmapped ones empty and source 0. "Sci-Fi;
  // Horror" is joined with commas, "8,5/10" becomes 85,00 % and "1:57" becomes 1:57:00. The quoted
  // comment keeps its CR LF in desc.
  EXPECT_EQ(Values(FilmsOf(media[1])[0]),
            " guid=\"{NEW1}\" name=\"Alien\" altr_title1=\"\" altr_title2=\"\" altr_title3=\"\""
            " desc=\"first\r\nof four\" lang1=\"\" lang2=\"\" lang3=\"\" lang4=\"\" orglang=\"English\" sublang=\"\""
            " rezie=\"Ridley Scott\" genre=\"Sci-Fi,Horror\" hl_actors=\"Sigourney Weaver\" cas=\"1:57:00\""
            " ratio=\"85,00%\" year=\"1979\" url_csfd=\"\" source=\"0\"");
  // The row without a medium lands on a new temporary medium. "85 %" becomes 85,00 % and PT2H15M
  // becomes 2:15:00.
  EXPECT_EQ(Values(FilmsOf(media[2])[0]),
            Cp(" guid=\"{NEW2}\" name=\"Kin-dza-dza!\" altr_title1=\"\" altr_title2=\"\" altr_title3=\"\" desc=\"\""
               " lang1=\"\" lang2=\"\" lang3=\"\" lang4=\"\" orglang=\"\" sublang=\"\" rezie=\"Georgij Daneliâ\""
               " genre=\"Komedie\" hl_actors=\"\" cas=\"2:15:00\" ratio=\"85,00%\" year=\"1986\" url_csfd=\"\""
               " source=\"0\""));
  // Existing entries stand for the pieces equal apart from case; the rest are new.
  EXPECT_EQ(LookupEntries(store, LookupList::Genre), (std::vector<std::string>{"Drama", "Komedie", "Sci-Fi", "Horror"}));
  EXPECT_EQ(LookupEntries(store, LookupList::Lang), (std::vector<std::string>{"CZ", "English"}));
  // The director of the skipped duplicate is absent, so skipped rows add no lookup entries.
  EXPECT_EQ(LookupEntries(store, LookupList::Director),
            (std::vector<std::string>{"Ridley Scott", Cp("Georgij Daneliâ")}));
}

TEST_F(CsvImportTest, TheSameFileTwiceAddsNothing) {
  const std::string file = "GUID;Title;Year;Medium\n{G1};Alfa;2001;CD 7\n;Beta;2002;CD 7\n;Gama;;\n";
  // Gama has no medium and goes to a new temporary medium, which together with CD 7 makes two new
  // media.
  EXPECT_EQ(Import(file), "Importováno filmů: 3, nových médií: 2, přeskočeno duplicit: 0.");
  const std::string once = store.SaveToString();
  // Every row is now a duplicate: {G1} by its guid, and the others by title and year on the same
  // medium. The saved store must stay byte for byte the same.
  EXPECT_EQ(Import(file), "Importováno filmů: 0, nových médií: 0, přeskočeno duplicit: 3.");
  EXPECT_EQ(store.SaveToString(), once);
}

TEST_F(CsvImportTest, GuidsAreKeptWhenFreeAndTitlesCountOnlyOnTheSameMedium) {
  // {OLD} is in the catalogue: a duplicate wherever the row puts it. The same
  // title and year on another medium is another copy of the film.
  const std::string file =
      "GUID;Title;Year;Medium\n{OLD};X;;DVD 009\n;Pelíšky;1999;DVD 002\n{G};Y;;DVD 001\n{G};Z;;DVD 001\n../x;W;;DVD 001\n";
  // The skipped {OLD} row never creates DVD 009, so DVD 002 is the only new medium. The second {G}
  // and the unusable "../x" get generated guids.
  EXPECT_EQ(Import(Cp(file)), "Importováno filmů: 4, nových médií: 1, přeskočeno duplicit: 1.");
  std::vector<std::string> guids;
  for (TDtNode* film : CatalogueFilms(store)) guids.push_back(RecordValue(film, "guid"));
  // Generated numbers follow row order, with Pelíšky getting {NEW1}. Catalogue order lists DVD
  // 001's films before the new DVD 002.
  EXPECT_EQ(guids, (std::vector<std::string>{"{OLD}", "{G}", "{NEW2}", "{NEW3}", "{NEW1}"}));
}
