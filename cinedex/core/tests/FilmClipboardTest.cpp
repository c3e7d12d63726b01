/*
 * Checks the film clipboard round trip. FilmClipboardText turns a film's non-empty values into
 * key=value lines. ClipboardValues reads such text back as a lookup. ApplyPastedFilm writes the
 * looked-up values into another film and reports the lookup entries it adds. SetUp parses a filled
 * film on a DVD, an empty CD and an empty DVD, and each test adds its own films through NewFilm.
 */
#include "FilmClipboard.h"

#include "CatalogueRecords.h"

#include <gtest/gtest.h>

namespace {

class FilmClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The film's desc, altr_title2 and url_csfd are empty, and AboutText is no clipboard key, so
    // the copied text leaves all four out.
    ASSERT_TRUE(store.ParseBuffer(
        "<root><Medias>"
        "<Medium type=\"dvd\" num=\"1\" name=\"001\">"
        "<Movie guid=\"{G1}\" name=\" Noční vlak\" altr_title1=\"Night Train\" altr_title2=\"\" desc=\"\""
        " lang1=\"CZ\" orglang=\"CZ\" sublang=\"EN\" rezie=\"Režisér 1\" genre=\"Akční,Drama\""
        " hl_actors=\"Herec 1\" cas=\"1:52:00\" ratio=\"85,50%\" year=\"1999\" url_csfd=\"\" num=\"2\""
        " source=\"0\" AboutText=\"long text\"/></Medium>"
        "<Medium type=\"cd\" num=\"1\" name=\"002\"/>"
        "<Medium type=\"dvd\" num=\"1\" name=\"003\"/>"
        "</Medias></root>"));
    media = MediaOf(store);
    original = FilmsOf(media[0])[0];
  }
  // Each new film carries the guid "{NEW}", so a test can tell whether a paste replaced it.
  TDtNode* NewFilm(TDtNode* medium) { return AddFilm(store, medium, kNoFilmName, "{NEW}"); }

  TDtStorage store;
  std::vector<TDtNode*> media;
  TDtNode* original = nullptr;
};

TEST_F(FilmClipboardTest, CopiesNonEmptyValuesInKeyOrder) {
  EXPECT_EQ(FilmClipboardText(original),
            "name= Noční vlak\r\naltr_title1=Night Train\r\nlang1=CZ\r\norglang=CZ\r\nsublang=EN\r\n"
            "rezie=Režisér 1\r\ngenre=Akční,Drama\r\nhl_actors=Herec 1\r\ncas=1:52:00\r\nratio=85,50%\r\n"
            "year=1999\r\nnum=2\r\nsource=0\r\nguid={G1}\r\n");
}

TEST_F(FilmClipboardTest, LooksKeysUpLikeANameValueList) {
  // Lines end at "\n", "\r" or "\r\n". The key before the first "=" matches regardless of case,
  // and the first match wins, so "name" finds "first". Empty lines and lines without "=" give
  // nothing.
  const ClipboardValues values("NAME=first\nname=second\rdesc=a=b\r\n\r\nnoequals\r\nyear=");
  EXPECT_EQ(values.Value("name"), "first");
  EXPECT_EQ(values.Value("desc"), "a=b");
  EXPECT_EQ(values.Value("year"), "");
  EXPECT_EQ(values.Value("guid"), "");
  EXPECT_EQ(values.Value("noequals"), "");
}

TEST_F(FilmClipboardTest, PasteOnAnotherMediumCopiesTheFilmAndSharesItsGuid) {
  TDtNode* copy = NewFilm(media[2]);
  const PasteOutcome outcome = ApplyPastedFilm(store, copy, ClipboardValues(FilmClipboardText(original)));
  // guid is among the keys, so the copy shares the original's guid.
  for (std::string_view key : FilmClipboardKeys()) EXPECT_EQ(RecordValue(copy, key), RecordValue(original, key)) << key;
  EXPECT_EQ(RecordValue(copy, "desc", "missing"), "");  // written empty, as the editor writes it
  EXPECT_EQ(RecordValue(copy, "AboutText", "missing"), "missing");
  // Entries come in value order, each once: "CZ" from lang1 and orglang is added once, and the
  // genre "Akční,Drama" adds two.
  const std::vector<std::pair<LookupList, std::string>> added = {
      {LookupList::Lang, "CZ"},      {LookupList::Lang, "EN"},    {LookupList::Director, "Režisér 1"},
      {LookupList::Genre, "Akční"}, {LookupList::Genre, "Drama"}, {LookupList::Actors, "Herec 1"}};
  EXPECT_EQ(outcome.addedEntries, added);
  EXPECT_EQ(LookupEntries(store, LookupList::Lang), (std::vector<std::string>{"CZ", "EN"}));
}

TEST_F(FilmClipboardTest, PastedValuesAreWrittenInTheEditorsOrder) {
  TDtNode* copy = NewFilm(media[2]);
  ApplyPastedFilm(store, copy,
                  ClipboardValues("guid={G1}\r\nurl_csfd=u\r\nyear=1999\r\nratio=85,50%\r\nlang1=CZ\r\nname=N\r\n"));
  std::vector<std::string> names;
  for (const TDtNode* value : copy->Children()) names.emplace_back(value->Name());
  // Every key is written, empty or not, in this fixed order whatever order the lines were pasted
  // in; num is among them because the medium is a DVD.
  EXPECT_EQ(names, (std::vector<std::string>{"guid", "name", "altr_title1", "altr_title2", "altr_title3", "desc",
                                             "lang1", "lang2", "lang3", "lang4", "orglang", "sublang", "rezie",
                                             "genre", "hl_actors", "cas", "ratio", "year", "url_csfd", "num",
                                             "source"}));
}

TEST_F(FilmClipboardTest, PasteReadsOnlyWellFormedTimesAndNumbers) {
  struct Case {
    std::string text;
    std::string cas, source, filmNum, mediumNum;
  };
  // On a CD the disc count belongs to the medium; the cases run in turn, so
  // a count that does not read leaves the one set before.
  const Case cases[] = {
      {"name=a\r\ncas=2:05:00\r\nsource=1\r\nnum=3", "2:05:00", "1", "", "3"},
      {"name=a\r\ncas=dlouhý\r\nsource=x\r\nnum=dva", "1:30:00", "0", "", "3"},
      {"name=a\r\ncas=1:75:00\r\nsource=7", "1:30:00", "0", "", "3"},
  };
  // In case two, "dlouhý" is no time and "x" no source, so the defaults 1:30:00 and 0 are written;
  // 1:75:00 and source 7 are not read either.
  for (const Case& c : cases) {
    TDtNode* film = NewFilm(media[1]);
    ApplyPastedFilm(store, film, ClipboardValues(c.text));
    EXPECT_EQ(RecordValue(film, "cas"), c.cas) << c.text;
    EXPECT_EQ(RecordValue(film, "source"), c.source) << c.text;
    EXPECT_EQ(RecordValue(film, "num"), c.filmNum) << c.text;
    EXPECT_EQ(RecordValue(media[1], "num"), c.mediumNum) << c.text;
  }
  TDtNode* onDvd = NewFilm(media[2]);
  ApplyPastedFilm(store, onDvd, ClipboardValues("name=a\r\nnum=4"));
  EXPECT_EQ(RecordValue(onDvd, "num"), "4");
  EXPECT_EQ(RecordValue(media[2], "num"), "1");
}

TEST_F(FilmClipboardTest, PastedGenrePiecesAreTickedBesideExistingTicks) {
  TDtNode* film = NewFilm(media[1]);
  store.SetValue(film, "genre", "Drama");
  const PasteOutcome outcome = ApplyPastedFilm(store, film, ClipboardValues("name=x\r\ngenre= Akční,Sci-Fi \r\n"));
  // The pasted pieces are trimmed and added after the existing tick, so only Akční and Sci-Fi
  // become new genre entries.
  EXPECT_EQ(RecordValue(film, "genre"), "Drama,Akční,Sci-Fi");
  EXPECT_EQ(outcome.addedEntries.size(), 2u);
  EXPECT_EQ(LookupEntries(store, LookupList::Genre), (std::vector<std::string>{"Akční", "Sci-Fi"}));
  EXPECT_EQ(RecordValue(film, "guid"), "{NEW}");  // no guid pasted: the new one stays
}

}  // namespace
