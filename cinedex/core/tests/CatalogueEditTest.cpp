/*
 * Exercises the catalogue editing functions on an in-memory store that is parsed again for each
 * test, with a temporary folder as the data root and its JPGs subfolder holding film pictures. The
 * fixture's Picture writes placeholder picture files only where a test asks for them. That lets
 * removal be checked against what really exists on disk. The tests cover adding and retyping
 * media, adding and moving films, and removing a medium together with its own pictures. They also
 * cover accepting guids as picture file names and taking typed lookup-list entries.
 */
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
    // The trailing slash matters because paths are built by plain appending, as PicturePath("/r/",
    // "{X}") giving "/r/JPGs/{X}.jpg" shows.
    root = dir.path().toStdString() + "/";
    fs::create_directory(root + "JPGs");
    // Each test starts from a root holding only a main section. Adding a medium therefore has to
    // create the Medias section itself.
    ASSERT_TRUE(store.ParseBuffer("<root><main/></root>"));
  }
  // Writes a small file at the path PicturePath gives for the guid and returns that path, so a
  // test can check whether removal deleted it.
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
  // Media come back in the order they were added.
  ASSERT_EQ(MediaOf(store), (std::vector<TDtNode*>{cds, dvd}));
  // Compares two offsets. The first "<Medium" in the saved text must be the first medium added,
  // with its attributes saved in the order type, num, name.
  EXPECT_EQ(store.SaveToString().find("<Medium type=\"cds\" num=\"3\" name=\"002 Komedie\""),
            store.SaveToString().find("<Medium"));
  TDtNode* film = AddFilm(store, dvd, kNoFilmName, "{G}");
  EXPECT_EQ(FilmsOf(dvd), std::vector<TDtNode*>{film});
  EXPECT_EQ(RecordValue(film, "guid"), "{G}");
  EXPECT_EQ(FilmName(film), kNoFilmName);
  // A null medium adds nothing, and according to the next check it also leaves no section open in
  // the store.
  EXPECT_EQ(AddFilm(store, nullptr, "x", "{G}"), nullptr);
  EXPECT_EQ(store.CurrentSection(), nullptr);
}

// Retyping goes by exact name. Of two media named "001" only the first changes, and a temporary
// medium is never retyped.
TEST_F(CatalogueEditTest, ChangesTheTypeOfTheFirstNamedMediumThatIsNotTemporary) {
  TDtNode* temp = AddMedium(store, kTypeTemporary, 1, "Do\xE8\x61sn\xE9");
  TDtNode* first = AddMedium(store, kTypeCd, 1, "001");
  TDtNode* second = AddMedium(store, kTypeCd, 1, "001");
  EXPECT_EQ(ChangeMediumType(store, "001", kTypeDvd), first);
  EXPECT_EQ(RecordValue(first, "type"), kTypeDvd);
  EXPECT_EQ(RecordValue(second, "type"), kTypeCd);
  EXPECT_EQ(ChangeMediumType(store, "Do\xE8\x61sn\xE9", kTypeCd), nullptr);
  EXPECT_EQ(RecordValue(temp, "type"), kTypeTemporary);
  // Differing only in the case of the first letter is enough to find nothing, so the name
  // comparison is case-sensitive.
  EXPECT_EQ(ChangeMediumType(store, "do\xE8\x61sn\xE9", kTypeCd), nullptr);
}

TEST_F(CatalogueEditTest, RemovingAMediumKeepsPicturesOtherMediaStillUse) {
  TDtNode* gone = AddMedium(store, kTypeCd, 1, "001");
  TDtNode* stays = AddMedium(store, kTypeCd, 1, "002");
  AddFilm(store, gone, "own", "{A}");
  AddFilm(store, gone, "shared", "{B}");
  // This guid would point outside JPGs, so removal must not touch root/escape.jpg.
  AddFilm(store, gone, "climbing", "../escape");
  // "{b}" differs from "{B}" only in case, yet it keeps the shared picture alive. Picture use is
  // therefore compared ignoring case.
  AddFilm(store, stays, "pasted copy", "{b}");
  const std::string own = Picture("{A}"), shared = Picture("{B}");
  std::ofstream(root + "escape.jpg") << "not a picture of the catalogue";

  // The result lists only the files actually deleted: "{A}". "{B}" is still in use, and
  // "../escape" is rejected as a name.
  EXPECT_EQ(RemoveMedium(store, gone, root), std::vector<std::string>{own});
  EXPECT_FALSE(fs::exists(own));
  EXPECT_TRUE(fs::exists(shared));
  EXPECT_TRUE(fs::exists(root + "escape.jpg"));
  EXPECT_EQ(MediaOf(store), std::vector<TDtNode*>{stays});
}

TEST_F(CatalogueEditTest, AGuidWithAPathNamesNoPicture) {
  // Only the plain guid names a file. Empty text, either slash, and ".." anywhere, even inside
  // "x..y", are all refused.
  const std::pair<std::string, bool> cases[] = {{"{3A2B1C4D-5E6F-4071-8293-A4B5C6D7E8F9}", true},
                                                {"", false},
                                                {"../Cinedex", false},
                                                {"a/b", false},
                                                {"a\\b", false},
                                                {"..", false},
                                                {"x..y", false}};
  for (const auto& [guid, names] : cases) {
    EXPECT_EQ(GuidNamesFile(guid), names) << guid;
    // PicturePath gives no path exactly when GuidNamesFile refuses the guid.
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
  // A moved film goes after the films already on the target medium.
  ASSERT_TRUE(MoveFilm(store, film, b));
  EXPECT_EQ(FilmsOf(a), std::vector<TDtNode*>{other});
  EXPECT_EQ(FilmsOf(b), (std::vector<TDtNode*>{there, film}));
  // Onto its own medium: only its place among the siblings changes.
  ASSERT_TRUE(MoveFilm(store, there, b));
  // Moving onto its own medium takes the film out and appends it again, so "there" ends up behind
  // "film" and keeps its values.
  EXPECT_EQ(FilmsOf(b), (std::vector<TDtNode*>{film, there}));
  EXPECT_EQ(RecordValue(there, "guid"), "{Z}");
}

TEST_F(CatalogueEditTest, TypedLookupTextsStandForAnEntryIgnoringCaseOrJoinTheList) {
  // Director "Režisér 1" and "Žena" in Windows-1250.
  ASSERT_TRUE(store.ParseBuffer(
      "<root><Combos><Combo name=\"lang\" data=\"CZ,EN\"/><Combo name=\"rezie\" data=\"Re\x9Eis\xE9r 1,\x8E\x65na\"/>"
      "<Combo name=\"genre\" data=\"Akce,Drama\"/><Combo name=\"actors\" data=\"\"/></Combos></root>"));
  struct Case {
    LookupList list;
    std::string typed, entry;
    bool isNew;
  };
  // Typed text is trimmed of spaces and tabs and matched ignoring case, including the Windows-1250
  // letters above ASCII, and the stored spelling is returned. Unmatched text is appended with
  // isNew set, so the later "fr" finds the "FR" just added. Blank text yields an empty, non-new
  // entry and adds nothing.
  const Case cases[] = {
      {LookupList::Lang, "EN", "EN", false},
      {LookupList::Lang, "cz", "CZ", false},
      {LookupList::Lang, " en\t", "EN", false},
      {LookupList::Lang, " FR ", "FR", true},
      {LookupList::Lang, "fr", "FR", false},  // the entry just added
      {LookupList::Director, "re\x9Eis\xC9R 1", "Re\x9Eis\xE9r 1", false},
      {LookupList::Director, "\x9E\x65NA", "\x8E\x65na", false},
      {LookupList::Genre, "Komedie", "Komedie", true},
      {LookupList::Actors, "   ", "", false},
      {LookupList::Actors, "Herec 1", "Herec 1", true},
  };
  for (const Case& c : cases) {
    const LookupChoice choice = TakeLookupEntry(store, c.list, c.typed);
    EXPECT_EQ(choice.entry, c.entry) << c.typed;
    EXPECT_EQ(choice.isNew, c.isNew) << c.typed;
  }
  EXPECT_EQ(LookupEntries(store, LookupList::Lang), (std::vector<std::string>{"CZ", "EN", "FR"}));
  EXPECT_EQ(LookupEntries(store, LookupList::Director), (std::vector<std::string>{"Re\x9Eis\xE9r 1", "\x8E\x65na"}));
  EXPECT_EQ(LookupEntries(store, LookupList::Genre), (std::vector<std::string>{"Akce", "Drama", "Komedie"}));
  // A list stored with empty data starts empty rather than holding one empty entry.
  EXPECT_EQ(LookupEntries(store, LookupList::Actors), std::vector<std::string>{"Herec 1"});
}

// With no Combos section at all, taking one entry creates every list in the fixed order lang,
// rezie, genre, actors, not only the list asked for.
TEST_F(CatalogueEditTest, LookupListsAreCreatedInTheirOrderWhenMissing) {
  EXPECT_TRUE(TakeLookupEntry(store, LookupList::Actors, "Herec 1").isNew);
  const TDtNode* combos = FindSection(store.Root(), "Combos");
  ASSERT_NE(combos, nullptr);
  std::vector<std::string> names;
  for (TDtNode* c : combos->Sections()) names.push_back(RecordValue(c, "name"));
  EXPECT_EQ(names, (std::vector<std::string>{"lang", "rezie", "genre", "actors"}));
  EXPECT_EQ(LookupEntries(store, LookupList::Actors), std::vector<std::string>{"Herec 1"});
}

}  // namespace
