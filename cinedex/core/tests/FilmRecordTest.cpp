/*
 * Checks how ReadFilmValues and WriteFilmValues map a film section to FilmValues: the defaults for
 * missing values, where the disc count is kept, and the order of the written children. The fixture
 * holds a DVD whose one film has its own num, and a three-CD set whose two films have only guids.
 */
#include "FilmRecord.h"

#include "CatalogueRecords.h"
#include "XmlDsq4.h"

#include <gtest/gtest.h>

namespace {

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

// Neither CD-set film has cas, ratio, source or num, so each reads as its default and num falls
// back to the medium's 3.
TEST_F(FilmBinding, MissingValuesReadAsDefaults) {
  const FilmValues v = ReadFilmValues(FilmsOf(cdsMedium)[0]);
  EXPECT_EQ(v.cas, "1:30:00");
  EXPECT_EQ(v.ratio, "  ,  %");
  EXPECT_EQ(v.source, 0);
  EXPECT_EQ(v.num, 3);  // the medium's
  EXPECT_EQ(ReadFilmValues(dvdFilm).num, 2);
}

// On a CD set the count is written to the medium and not the film, so every film there reads it;
// on a DVD the film keeps its own count and the medium's 1 stays.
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
  // The medium is a CD set, so no num child is written and twenty names remain.
  for (const TDtNode* n : film->Children()) names += n->NameStr() + " ";
  EXPECT_EQ(names,
            "guid name altr_title1 altr_title2 altr_title3 desc lang1 lang2 lang3 lang4 orglang sublang rezie "
            "genre hl_actors cas ratio year url_csfd source ");
}

}  // namespace
