/*
 * Exercises CSV reading and value normalising. This covers guessing the separator and encoding,
 * quoting, line endings, and conversion to Windows-1250 with Cyrillic spelled in Latin. It also
 * covers errors that name a line, and the CsvValues parsers for ratings, lengths, years, titles
 * with a language suffix, lists and disc counts. Expected texts are written as UTF-8 and passed
 * through Cp wherever the reader's output is Windows-1250.
 */
#include "CodePage1250.h"
#include "CsvReader.h"
#include "CsvValues.h"

#include <gtest/gtest.h>

namespace {

std::string Cp(const std::string& utf8) { return Utf8ToCp1250(utf8); }

using Rows = std::vector<std::vector<std::string>>;

// Drops the line numbers so that rows compare as plain field lists.
Rows DataRows(const CsvTable& table) {
  Rows rows;
  for (const CsvRow& row : table.rows) rows.push_back(row.fields);
  return rows;
}

}  // namespace

TEST(CsvReader, FieldsSeparatorsAndEncodings) {
  struct Case {
    const char* name;
    std::string bytes;
    char separator;
    CsvEncoding encoding;
    std::vector<std::string> titles;  // Windows-1250
    Rows rows;
  };
  // In the first case the trailing separator adds an empty field to the data row but not to the
  // titles. A row of only separators counts as blank. Text with no separator at all falls back to
  // ';'.
  const Case cases[] = {
      {"the export's own form: semicolons, a separator after every field, CR LF",
       Cp("Název;Rok;\r\nNoční vlak;1999;\r\n"), ';', CsvEncoding::Cp1250, {Cp("Název"), "Rok"},
       {{Cp("Noční vlak"), "1999", ""}}},
      {"quotes: doubled quotes, separator and line breaks inside, LF lines",
       "Title,Notes\n\"Say \"\"Hi\"\"\",\"a,b\r\nc\"\n", ',', CsvEncoding::Utf8, {"Title", "Notes"},
       {{"Say \"Hi\"", "a,b\r\nc"}}},
      {"tab-separated with a BOM; blank rows are left out", "\xEF\xBB\xBFTitle\tYear\n\t\nAlien\t1979\n\n", '\t',
       CsvEncoding::Utf8, {"Title", "Year"}, {{"Alien", "1979"}}},
      {"the separator most frequent in the title row wins over one inside quotes",
       "\"a;b\",c,d\n1,2,3\n", ',', CsvEncoding::Utf8, {"a;b", "c", "d"}, {{"1", "2", "3"}}},
      {"UTF-8 Czech letters become Windows-1250; Cyrillic is spelled in Latin",
       "Title\nŽluťoučký kůň\nЧайковский\n", ';', CsvEncoding::Utf8, {"Title"},
       {{Cp("Žluťoučký kůň")}, {Cp("Čajkovskij")}}},
      {"a lone CR ends a line", "Title\rA\rB\r", ';', CsvEncoding::Utf8, {"Title"}, {{"A"}, {"B"}}},
  };
  for (const Case& c : cases) {
    const CsvReadResult read = ReadCsv(c.bytes);
    ASSERT_FALSE(read.error) << c.name << ": " << read.error.Text().toStdString();
    EXPECT_EQ(read.table.separator, c.separator) << c.name;
    EXPECT_EQ(read.table.encoding, c.encoding) << c.name;
    EXPECT_EQ(read.table.titles, c.titles) << c.name;
    EXPECT_EQ(DataRows(read.table), c.rows) << c.name;
  }
}

TEST(CsvReader, RowsKnowTheirLinesAndTheTransliteratedLetters) {
  const CsvReadResult read = ReadCsv("Title;Notes\n\"Two\nlines\";x\nЯ;y\n");
  ASSERT_EQ(read.table.rows.size(), 2u);
  EXPECT_EQ(read.table.rows[0].line, 2);
  EXPECT_EQ(read.table.rows[1].line, 4);
  EXPECT_EQ(read.table.transliterated, "Я");
}

TEST(CsvReader, ChosenEncodingAndSeparatorOverrideTheGuess) {
  const std::string bytes = "a;b,c\n\xC5\xBE;1,2\n";  // "ž" in UTF-8
  // The forced Cp1250 leaves the UTF-8 bytes as they are, and the forced ',' keeps "a;b" as one
  // title.
  const CsvReadResult read = ReadCsv(bytes, {CsvEncoding::Cp1250, ','});
  ASSERT_FALSE(read.error);
  EXPECT_EQ(read.table.titles, (std::vector<std::string>{"a;b", "c"}));
  EXPECT_EQ(DataRows(read.table), (Rows{{"\xC5\xBE;1", "2"}}));
}

TEST(CsvReader, FilesThatCannotBeReadNameTheLine) {
  struct Case {
    std::string bytes;
    CsvReadError::Kind kind;
    int line;
    const char* text;
  };
  const Case cases[] = {
      {"Title;Notes\nA;ok\nB;\"open\nstill open\n", CsvReadError::UnterminatedQuote, 3,
       "Řádek 3: uvozovky otevřené zde nejsou nikde uzavřeny"},
      {"", CsvReadError::NoTitleRow, 1, "Řádek 1: chybí řádek s názvy sloupců"},
      {";;\r\n\r\n", CsvReadError::NoTitleRow, 2, "Řádek 2: chybí řádek s názvy sloupců"},
      {std::string("Title\nA\nB\0C\n", 11), CsvReadError::NotText, 3, "Řádek 3: soubor není text"},
  };
  for (const Case& c : cases) {
    const CsvReadError error = ReadCsv(c.bytes).error;
    EXPECT_EQ(error.kind, c.kind) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.Text().toStdString(), c.text);
  }
}

TEST(CsvValues, FormsOfRatingsLengthsYearsTitlesAndLists) {
  // Ratings accept a decimal comma or point. Plain numbers up to 10 are out of ten (7.8 gives 78),
  // fractions are scaled (4/5 gives 80), and larger numbers are percent. Zero, unreadable text or
  // more than 100 % give the blank mask, and empty text stays empty.
  const std::pair<const char*, const char*> ratings[] = {
      {"85,50%", "85,50%"}, {"85.5 %", "85,50%"}, {"7.8", "78,00%"},   {"7,8/10", "78,00%"},
      {"4/5", "80,00%"},    {"10", "99,99%"},        {"42", "42,00%"},    {"00,00%", "  ,  %"},
      {"  ,  %", "  ,  %"}, {"good", "  ,  %"},   {"150%", "  ,  %"},  {"", ""},
      {"08,50%", "08,50%"},
  };
  // 10 of 10 is 100 %, which the two-digit mask can hold only as 99,99 %.
  for (const auto& [text, stored] : ratings) EXPECT_EQ(RatingValue(text), stored) << text;
  // A bare number is minutes, h:mm gains seconds, and ISO and h/m forms are read. Minutes above
  // 59, 25 hours and words give an empty value.
  const std::pair<const char*, const char*> lengths[] = {
      {"95", "1:35:00"},      {"95 min", "1:35:00"}, {"1:35", "1:35:00"},  {"1:35:00", "1:35:00"},
      {"PT1H35M", "1:35:00"}, {"1h 35m", "1:35:00"}, {"2 h", "2:00:00"},   {"1:52:20", "1:52:20"},
      {"1:75", ""},           {"25:00:00", ""},      {"dlouhý", ""},       {"", ""},
  };
  for (const auto& [text, stored] : lengths) EXPECT_EQ(LengthValue(text), stored) << text;
  // A year must be four digits after trimming. Two digits or a full date give an empty value.
  for (const auto& [text, stored] : std::vector<std::pair<const char*, const char*>>{
           {"1999", "1999"}, {" 2005 ", "2005"}, {"99", ""}, {"1999-05-01", ""}, {"", ""}})
    EXPECT_EQ(YearValue(text), stored) << text;

  struct Title {
    const char* text;
    const char* title;
    const char* language;
  };
  // A language is split off only from trailing parentheses after some title. "(CZ)" alone stays
  // the title, and trailing spaces are trimmed.
  for (const Title& t : {Title{"Noční vlak (CZ)", "Noční vlak", "CZ"}, Title{"Bez jazyka ", "Bez jazyka", ""},
                         Title{" ", "", ""}, Title{"Alien (1979) ", "Alien (1979)", ""},
                         Title{"Alien (1979) (EN)", "Alien (1979)", "EN"}, Title{"(CZ)", "(CZ)", ""}}) {
    const TitleWithLanguage split = SplitTitleLanguage(t.text);
    EXPECT_EQ(split.title, t.title) << t.text;
    EXPECT_EQ(split.language, t.language) << t.text;
  }
  // Splits on commas and semicolons, trims each piece and drops empty ones.
  EXPECT_EQ(ListPieces(" Akční, Drama;;Komedie ,"), (std::vector<std::string>{"Akční", "Drama", "Komedie"}));
  EXPECT_EQ(DiscCount(" 3 "), 3);
  EXPECT_EQ(DiscCount("x"), 0);
}
