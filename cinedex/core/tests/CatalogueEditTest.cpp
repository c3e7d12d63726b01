#include "CatalogueEdit.h"

#include "CatalogueRecords.h"
#include "FilmPicture.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class CatalogueEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    fs::create_directory(root + "JPGs");
    ASSERT_TRUE(store.ParseBuffer("<root><main/></root>"));
  }
  std::string Picture(const std::string& guid) {
    const std::string path = root + "JPGs/" + guid + ".jpg";
    std::ofstream(path) << "jpeg";
    return path;
  }
  QTemporaryDir dir;
  std::string root;
  TDtStorage store;
};

TEST_F(CatalogueEditTest, AddsMediaAndFilmsUnderMedias) {
  TDtNode* cds = AddMedium(store, kTypeCdSet, 3, "002 Komedie");
  TDtNode* dvd = AddMedium(store, kTypeDvd, 1, "003");
  ASSERT_EQ(MediaOf(store), (std::vector<TDtNode*>{cds, dvd}));
  EXPECT_EQ(store.SaveToString().find("<Medium type=\"cds\" num=\"3\" name=\"002 Komedie\""),
            store.SaveToString().find("<Medium"));
  TDtNode* film = AddFilm(store, dvd, kNoFilmName, "{G}");
  EXPECT_EQ(FilmsOf(dvd), std::vector<TDtNode*>{film});
  EXPECT_EQ(RecordValue(film, "guid"), "{G}");
  EXPECT_EQ(FilmName(film), kNoFilmName);
  EXPECT_EQ(AddFilm(store, nullptr, "x", "{G}"), nullptr);
  EXPECT_EQ(store.CurrentSection(), nullptr);
}

TEST_F(CatalogueEditTest, ChangesTheTypeOfTheFirstNamedMediumThatIsNotTemporary) {
  TDtNode* temp = AddMedium(store, kTypeTemporary, 1, "Do\xE8\x61sn\xE9");
  TDtNode* first = AddMedium(store, kTypeCd, 1, "001");
  TDtNode* second = AddMedium(store, kTypeCd, 1, "001");
  EXPECT_EQ(ChangeMediumType(store, "001", kTypeDvd), first);
  EXPECT_EQ(RecordValue(first, "type"), kTypeDvd);
  EXPECT_EQ(RecordValue(second, "type"), kTypeCd);
  EXPECT_EQ(ChangeMediumType(store, "Do\xE8\x61sn\xE9", kTypeCd), nullptr);
  EXPECT_EQ(RecordValue(temp, "type"), kTypeTemporary);
  EXPECT_EQ(ChangeMediumType(store, "do\xE8\x61sn\xE9", kTypeCd), nullptr);
}

TEST_F(CatalogueEditTest, RemovingAMediumKeepsPicturesOtherMediaStillUse) {
  TDtNode* gone = AddMedium(store, kTypeCd, 1, "001");
  TDtNode* stays = AddMedium(store, kTypeCd, 1, "002");
  AddFilm(store, gone, "own", "{A}");
  AddFilm(store, gone, "shared", "{B}");
  AddFilm(store, gone, "climbing", "../escape");
  AddFilm(store, stays, "pasted copy", "{b}");
  const std::string own = Picture("{A}"), shared = Picture("{B}");
  std::ofstream(root + "escape.jpg") << "not a picture of the catalogue";

  EXPECT_EQ(RemoveMedium(store, gone, root), std::vector<std::string>{own});
  EXPECT_FALSE(fs::exists(own));
  EXPECT_TRUE(fs::exists(shared));
  EXPECT_TRUE(fs::exists(root + "escape.jpg"));
  EXPECT_EQ(MediaOf(store), std::vector<TDtNode*>{stays});
}

TEST_F(CatalogueEditTest, AGuidWithAPathNamesNoPicture) {
  const std::pair<std::string, bool> cases[] = {{"{3A2B1C4D-5E6F-4071-8293-A4B5C6D7E8F9}", true},
                                                {"", false},
                                                {"../Cinedex", false},
                                                {"a/b", false},
                                                {"a\\b", false},
                                                {"..", false},
                                                {"x..y", false}};
  for (const auto& [guid, names] : cases) {
    EXPECT_EQ(GuidNamesFile(guid), names) << guid;
    EXPECT_EQ(PicturePath(root, guid).has_value(), names) << guid;
  }
  EXPECT_EQ(PicturePath("/r/", "{X}"), "/r/JPGs/{X}.jpg");
}

TEST_F(CatalogueEditTest, MovesAFilmToTheEndOfAnotherMedium) {
  TDtNode* a = AddMedium(store, kTypeCd, 1, "001");
  TDtNode* b = AddMedium(store, kTypeDvd, 1, "002");
  TDtNode* film = AddFilm(store, a, "x", "{X}");
  TDtNode* other = AddFilm(store, a, "y", "{Y}");
  TDtNode* there = AddFilm(store, b, "z", "{Z}");
  ASSERT_TRUE(MoveFilm(store, film, b));
  EXPECT_EQ(FilmsOf(a), std::vector<TDtNode*>{other});
  EXPECT_EQ(FilmsOf(b), (std::vector<TDtNode*>{there, film}));
  // Onto its own medium: only its place among the siblings changes.
  ASSERT_TRUE(MoveFilm(store, there, b));
  EXPECT_EQ(FilmsOf(b), (std::vector<TDtNode*>{film, there}));
  EXPECT_EQ(RecordValue(there, "guid"), "{Z}");
}

TEST_F(CatalogueEditTest, LookupEntriesAreAddedOnce) {
  ASSERT_TRUE(store.ParseBuffer(
      "<root><Combos><Combo name=\"lang\" data=\"CZ,EN\"/><Combo name=\"rezie\" data=\"\"/>"
      "<Combo name=\"genre\" data=\"Akční,Drama\"/><Combo name=\"actors\" data=\"\"/></Combos></root>"));
  EXPECT_FALSE(AddLookupEntry(store, LookupList::Lang, "EN"));
  EXPECT_TRUE(AddLookupEntry(store, LookupList::Lang, "en"));
  EXPECT_TRUE(AddLookupEntry(store, LookupList::Genre, "Akční,Sci-Fi"));
  EXPECT_FALSE(AddLookupEntry(store, LookupList::Genre, "Akční,Sci-Fi"));
  EXPECT_TRUE(AddLookupEntry(store, LookupList::Director, "Režisér 1"));
  EXPECT_FALSE(AddLookupEntry(store, LookupList::Actors, ""));
  EXPECT_EQ(LookupEntries(store, LookupList::Lang), (std::vector<std::string>{"CZ", "EN", "en"}));
  EXPECT_EQ(LookupEntries(store, LookupList::Genre), (std::vector<std::string>{"Akční", "Drama", "Akční", "Sci-Fi"}));
  EXPECT_EQ(LookupEntries(store, LookupList::Director), std::vector<std::string>{"Režisér 1"});
  // An empty list offers no blank entry.
  EXPECT_TRUE(LookupEntries(store, LookupList::Actors).empty());
}

TEST_F(CatalogueEditTest, LookupListsAreCreatedInTheirOrderWhenMissing) {
  EXPECT_TRUE(AddLookupEntry(store, LookupList::Actors, "Herec 1"));
  const TDtNode* combos = FindSection(store.Root(), "Combos");
  ASSERT_NE(combos, nullptr);
  std::vector<std::string> names;
  for (TDtNode* c : combos->Sections()) names.push_back(RecordValue(c, "name"));
  EXPECT_EQ(names, (std::vector<std::string>{"lang", "rezie", "genre", "actors"}));
  EXPECT_EQ(LookupEntries(store, LookupList::Actors), std::vector<std::string>{"Herec 1"});
}

}  // namespace
