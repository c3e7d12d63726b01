#include "FilmDetailLogic.h"

#include "CatalogueRecords.h"
#include "XmlDsq4.h"

#include <gtest/gtest.h>

namespace {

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

TEST(LitStarColumns, HalvesGoToTheEvenColumn) {
  EXPECT_EQ(LitStarColumns(QStringLiteral("25,00%"), 10), 2);  // 2.5
  EXPECT_EQ(LitStarColumns(QStringLiteral("35,00%"), 10), 4);  // 3.5
  EXPECT_EQ(LitStarColumns(QStringLiteral("-5,00%"), 160), 0);
}

TEST(NormalizeRatingText, KeepsDigitsAtTheirPlaces) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"85,50%", "85,50%"}, {"", "  ,  %"}, {"85,  %", "85,  %"}, {"8x,5", "8 ,5 %"}, {"1", "1 ,  %"}};
  for (const auto& c : cases)
    EXPECT_EQ(NormalizeRatingText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(SourceFromUrl, DomainsInAnyCaseAndTheLastMatchWins) {
  const SiteHosts hosts;
  const struct {
    const char* url;
    int current;
    int source;
  } cases[] = {
      {"https://www.imdb.com/title/tt0111161/", 0, 1},
      {"HTTP://WWW.IMDB.COM/TITLE/TT1/", 2, 1},
      {"https://m.imdb.com/title/tt1/", 0, 1},
      {"https://www.csfd.cz/film/1234", 1, 0},
      {"http://www.fdb.cz/film/x", 0, 2},
      {"http://www.fdb.cz/?from=imdb.com", 0, 2},  // FDB is tested last
      {"http://www.csfd.cz/?from=imdb.com", 2, 0},
      {"https://example.org/film", 2, 2},
      {"", 1, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(SourceFromUrl(c.url, hosts, c.current), c.source) << c.url;
}

TEST(SourceFromUrl, HostsAreSettings) {
  SiteHosts hosts;
  hosts.csfd = "www.csfd.sk";
  EXPECT_EQ(SourceFromUrl("https://www.csfd.sk/film/1", hosts, 1), 0);
  EXPECT_EQ(SourceFromUrl("https://www.csfd.cz/film/1", hosts, 1), 1);
}

TEST(IsWebAddress, OnlyHttpAndHttps) {
  EXPECT_TRUE(IsWebAddress(QStringLiteral("http://www.csfd.cz/film/1")));
  EXPECT_TRUE(IsWebAddress(QStringLiteral(" HTTPS://www.imdb.com/")));
  for (const char* text : {"rm -rf ~", "file:///etc/passwd", "javascript:alert(1)", "www.csfd.cz", ""})
    EXPECT_FALSE(IsWebAddress(QString::fromLatin1(text))) << text;
}

TEST(LookupLists, DataTextAndEntries) {
  EXPECT_EQ(LookupEntriesFromData(QStringLiteral(" CZ,EN,DE\r\n")), QStringList({"CZ", "EN", "DE"}));
  EXPECT_EQ(LookupEntriesFromData(QStringLiteral(",CZ,")), QStringList({"CZ"}));
  EXPECT_EQ(LookupEntriesFromData(QStringLiteral("a,,b")), QStringList({"a", "", "b"}));
  EXPECT_TRUE(LookupEntriesFromData(QStringLiteral(" \t ")).isEmpty());
  EXPECT_EQ(LookupDataFromEntries({"CZ", "EN"}), QStringLiteral("CZ,EN"));
  EXPECT_EQ(LookupDataFromEntries({}), QString());
}

TEST(LookupLists, CaseAndSortOrder) {
  const QStringList langs = {"CZ", "EN"};
  EXPECT_EQ(FindEntryIgnoringCase(langs, QStringLiteral("en")), 1);
  EXPECT_EQ(FindEntryIgnoringCase(langs, QStringLiteral("E")), -1);
  QStringList names = {QStringLiteral("Adam"), QStringLiteral("Dana"), QStringLiteral("Zdeněk")};
  EXPECT_EQ(InsertSorted(names, QStringLiteral("čestmír")), 1);  // beside its plain form, case aside
  EXPECT_EQ(InsertSorted(names, QStringLiteral("Žofie")), 4);
  QStringList mixed = {QStringLiteral("b"), QStringLiteral("Č"), QStringLiteral("A")};
  SortEntries(mixed);
  EXPECT_EQ(mixed, QStringList({"A", "b", "Č"}));
}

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

TEST(FilmTime, StoredForm) {
  EXPECT_EQ(ParseFilmTime(QStringLiteral("1:52:00")), QTime(1, 52, 0));
  EXPECT_EQ(ParseFilmTime(QStringLiteral("12:05:30")), QTime(12, 5, 30));
  EXPECT_EQ(ParseFilmTime(QStringLiteral("2:05")), QTime(2, 5, 0));
  EXPECT_FALSE(ParseFilmTime(QStringLiteral("dlouhý")).isValid());
  EXPECT_EQ(FormatFilmTime(QTime(1, 30, 0)), QStringLiteral("1:30:00"));
}

// One DVD with a film and a set of three CDs with two films.
class FilmBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.ParseBuffer(
        "<root><Medias>"
        "<Medium type=\"dvd\" num=\"1\" name=\"DVD 001\"><Movie guid=\"{A}\" name=\"Film\" num=\"2\"/></Medium>"
        "<Medium type=\"cds\" num=\"3\" name=\"CDS 001\"><Movie guid=\"{B}\"/><Movie guid=\"{C}\"/></Medium>"
        "</Medias></root>"));
    const auto media = MediaOf(store);
    dvdFilm = FilmsOf(media[0])[0];
    cdsMedium = media[1];
  }
  TDtStorage store;
  TDtNode* dvdFilm = nullptr;
  TDtNode* cdsMedium = nullptr;
};

TEST_F(FilmBinding, MissingValuesReadAsDefaults) {
  const FilmValues v = ReadFilmValues(FilmsOf(cdsMedium)[0]);
  EXPECT_EQ(v.cas, "1:30:00");
  EXPECT_EQ(v.ratio, "  ,  %");
  EXPECT_EQ(v.source, 0);
  EXPECT_EQ(v.num, 3);  // the medium's
  EXPECT_EQ(ReadFilmValues(dvdFilm).num, 2);
}

TEST_F(FilmBinding, DiscCountGoesToTheFilmOnlyOnADvd) {
  FilmValues v = ReadFilmValues(FilmsOf(cdsMedium)[0]);
  v.num = 5;
  WriteFilmValues(store, FilmsOf(cdsMedium)[0], v);
  EXPECT_EQ(RecordValue(cdsMedium, "num"), "5");
  EXPECT_EQ(FindChild(FilmsOf(cdsMedium)[0], "num"), nullptr);
  EXPECT_EQ(ReadFilmValues(FilmsOf(cdsMedium)[1]).num, 5);  // shared by the medium's films

  v = ReadFilmValues(dvdFilm);
  v.num = 4;
  WriteFilmValues(store, dvdFilm, v);
  EXPECT_EQ(RecordValue(dvdFilm, "num"), "4");
  EXPECT_EQ(RecordValue(dvdFilm->Parent(), "num"), "1");
}

TEST_F(FilmBinding, ValuesComeBackAndKeepTheRecordOrder) {
  TDtNode* film = FilmsOf(cdsMedium)[1];
  FilmValues v;
  v.name = "No\x9Fn\xED vlak";  // Windows-1250 bytes pass through untouched
  v.altrTitle1 = "Night Train";
  v.lang1 = "CZ";
  v.genre = "Drama,Ak\x9Fn\xED";
  v.hlActors = "Herec 2,Herec 1";
  v.cas = "1:52:00";
  v.ratio = "85,50%";
  v.year = "1999";
  v.urlCsfd = "https://www.csfd.cz/film/1";
  v.source = 2;
  WriteFilmValues(store, film, v);
  const FilmValues back = ReadFilmValues(film);
  EXPECT_EQ(back.name, v.name);
  EXPECT_EQ(back.genre, v.genre);
  EXPECT_EQ(back.hlActors, v.hlActors);
  EXPECT_EQ(back.ratio, v.ratio);
  EXPECT_EQ(back.source, 2);
  std::string names;
  for (const TDtNode* n : film->Children()) names += n->NameStr() + " ";
  EXPECT_EQ(names,
            "guid name altr_title1 altr_title2 altr_title3 desc lang1 lang2 lang3 lang4 orglang sublang rezie "
            "genre hl_actors cas ratio year url_csfd source ");
}

}  // namespace
