/*
 * Tests how CatalogueDatabase loads and saves the catalogue file. A RecordingHost stands in for
 * the user interface and records messages, store and apply calls, and saved lists. Each test works
 * in its own folder under the temp directory, named from the process id and the test name. Start
 * plays one program start: a fresh TDtStorage, a CatalogueDatabase whose NewGuid hands out
 * {GUID-1}, {GUID-2} and so on, then LoadDatabase. The cases cover a new catalogue, the legacy
 * file, one migration step per start, encoding detection, damaged and unreadable files, and the
 * backup and damaged copies kept beside the database.
 */
#include "CatalogueDatabase.h"

#include "CatalogueRecords.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& p) {
  // A missing file yields an empty string.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class DatabaseFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and separate tests from sharing a folder. A
    // folder left behind by an earlier run is removed first.
    dir = fs::temp_directory_path() /
          ("cinedex-db-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string root() const { return dir.string() + "/"; }
  // By default the fixture becomes the database file. overwrite_existing lets a test copy over a
  // file that an earlier step or loop pass left in place.
  void CopyFixture(const char* name, const char* as = kDatabaseFile) {
    fs::copy_file(fs::path(TEST_DATA_DIR) / name, dir / as, fs::copy_options::overwrite_existing);
  }
  // One program start: a fresh store, loaded.
  std::unique_ptr<TDtStorage> Start(RecordingHost& host) {
    // The CatalogueDatabase lives only until return. The returned store holds what was loaded.
    auto store = std::make_unique<TDtStorage>();
    CatalogueDatabase db(*store, root(), host);
    int n = 0;
    // The guid counter starts at zero on each start, so guids are predictable: the first medium
    // given one gets {GUID-1}.
    db.NewGuid = [&n] { return "{GUID-" + std::to_string(++n) + "}"; };
    db.LoadDatabase();
    return store;
  }
  std::string Version(TDtStorage& store) { return RecordValue(MainSection(store), "DBversion"); }

  fs::path dir;
};

TEST_F(DatabaseFolder, NewDatabaseIsCreatedSavedAndNotMigratedAgain) {
  RecordingHost host;
  auto store = Start(host);
  // With no file present, a version 3 database is created. It is stored once and its lists are
  // saved once, with no message shown.
  EXPECT_EQ(Version(*store), "3");
  EXPECT_EQ(host.stored, 1);
  EXPECT_EQ(host.listsSaved, 1);
  EXPECT_TRUE(host.messages.empty());
  const std::string written = ReadBytes(dir / kDatabaseFile);
  // rfind with position 0 matches only at the start, so this checks that the file begins with the
  // Windows-1250 declaration and root line.
  EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>\r\n", 0), 0u)
      << written;

  RecordingHost second;
  auto again = Start(second);
  EXPECT_EQ(Version(*again), "3");
  // The second start applies the file once. It leaves the file byte for byte as written, and the
  // backup holds a copy of it.
  EXPECT_EQ(second.applied, 1);
  EXPECT_EQ(ReadBytes(dir / kDatabaseFile), written);
  EXPECT_EQ(ReadBytes(dir / kBackupFile), written);
}

TEST_F(DatabaseFolder, LegacyFileReplacesTheDatabaseAndDisappears) {
  // The legacy file wins over the existing database file. Both legacy files are removed, and the
  // backup holds the legacy bytes.
  CopyFixture("v1.xml", kLegacyFile);
  WriteBytes(dir / kLegacyBackupFile, "old");
  WriteBytes(dir / kDatabaseFile, "<root/>");
  RecordingHost host;
  auto store = Start(host);
  EXPECT_FALSE(fs::exists(dir / kLegacyFile));
  EXPECT_FALSE(fs::exists(dir / kLegacyBackupFile));
  EXPECT_EQ(MediaOf(*store).size(), 2u);
  EXPECT_EQ(ReadBytes(dir / kBackupFile), ReadBytes(fs::path(TEST_DATA_DIR) / "v1.xml"));
}

TEST_F(DatabaseFolder, UnversionedUtf8FileIsConvertedAndReachesVersionTwoThenThree) {
  CopyFixture("v0_utf8.xml");
  RecordingHost host;
  auto store = Start(host);
  // An unversioned UTF-8 file gets one step only, reaching version 2. Its text is converted to
  // Windows-1250, and each medium is given a guid in order.
  EXPECT_EQ(Version(*store), "2");
  const auto media = MediaOf(*store);
  ASSERT_EQ(media.size(), 2u);
  EXPECT_EQ(MediumName(media[0]), "\x8A\x9D\x61stn\xE9 CD 001");  // Šťastné in Windows-1250
  EXPECT_EQ(FilmName(FilmsOf(media[0])[0]), "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2");
  EXPECT_EQ(RecordValue(media[0], "guid"), "{GUID-1}");
  EXPECT_EQ(RecordValue(media[1], "guid"), "{GUID-2}");
  const std::string onDisk = ReadBytes(dir / kDatabaseFile);
  EXPECT_NE(onDisk.find("encoding=\"Windows-1250\""), std::string::npos);
  EXPECT_NE(onDisk.find("\x8Elu\x9Dou"), std::string::npos);
  // The backup holds the file as it was before this start.
  EXPECT_EQ(ReadBytes(dir / kBackupFile), ReadBytes(fs::path(TEST_DATA_DIR) / "v0_utf8.xml"));

  RecordingHost second;
  auto next = Start(second);
  EXPECT_EQ(Version(*next), "3");
  EXPECT_TRUE(second.messages.empty());
}

TEST_F(DatabaseFolder, EachStartTakesOneMigrationStep) {
  struct Case { const char* fixture; const char* after; };
  // v1 reaches 2 and v2_columns reaches 3. Rereading from disk shows that the step was saved, not
  // only applied in memory.
  for (const Case& c : {Case{"v1.xml", "2"}, Case{"v2_columns.xml", "3"}}) {
    CopyFixture(c.fixture);
    RecordingHost host;
    auto store = Start(host);
    EXPECT_EQ(Version(*store), c.after) << c.fixture;
    TDtStorage reread;
    ASSERT_TRUE(reread.LoadFromFile((dir / kDatabaseFile).string()));
    EXPECT_EQ(Version(reread), c.after) << c.fixture;
  }
  // The version 2 file: columns became Filter, widths separated by "|".
  TDtStorage reread;
  ASSERT_TRUE(reread.LoadFromFile((dir / kDatabaseFile).string()));
  EXPECT_EQ(FindSection(reread.Root(), "columns"), nullptr);
  TDtNode* filter = FindSection(reread.Root(), "Filter");
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(RecordValue(filter, "widths"), "50|60|70");
  EXPECT_EQ(RecordValue(filter, "SortColumn"), "2");
}

TEST_F(DatabaseFolder, VersionTwoWithoutColumnsGetsAnEmptyFilter) {
  WriteBytes(dir / kDatabaseFile, "<root>\r\n  <main DBversion=\"2\"/>\r\n</root>\r\n");
  RecordingHost host;
  auto store = Start(host);
  TDtNode* filter = FindSection(store->Root(), "Filter");
  ASSERT_NE(filter, nullptr);
  // The third argument is a fallback, and the empty result shows that widths is present with an
  // empty value.
  EXPECT_EQ(RecordValue(filter, "widths", "missing"), "");
}

TEST_F(DatabaseFolder, DamagedFileIsReportedKeptAndThenSavedOver) {
  CopyFixture("damaged.xml");
  CopyFixture("v1.xml", kBackupFile);  // the last catalogue that loaded
  const std::string original = ReadBytes(dir / kDatabaseFile);
  RecordingHost host;
  auto store = std::make_unique<TDtStorage>();
  CatalogueDatabase db(*store, root(), host);
  // This uses its own CatalogueDatabase rather than Start, so the test can query LoadFailed,
  // LoadError and DamagedCopy afterwards.
  db.LoadDatabase();
  EXPECT_TRUE(db.LoadFailed());
  // All three keys come from one error message: messages[0] carries the place of the error and the
  // path of the damaged copy as arguments of its lines.
  EXPECT_EQ(host.messageKeys(), (std::vector<std::string>{"Fatalnichyba", "Mistochyby", "Puvodnisouborj"}));
  EXPECT_EQ(host.messages[0].lines[1].argument.toStdString(), "řádek 10, sloupec 1 (soubor končí dřív, než se uzavřou všechny sekce)");
  EXPECT_EQ(host.messages[0].lines[2].argument.toStdString(), root() + kDamagedFile);
  EXPECT_EQ(host.messages[0].kind, DlgKind::Error);
  EXPECT_EQ(host.messages[0].caption.key, "Chyba");
  // Going on with what was read: the first medium and its film.
  ASSERT_FALSE(MediaOf(*store).empty());
  EXPECT_EQ(FilmName(FilmsOf(MediaOf(*store)[0])[0]), "Prvn\xED");
  // The backup still holds the good catalogue; the damaged bytes have a copy of their own.
  EXPECT_EQ(ReadBytes(dir / kBackupFile), ReadBytes(fs::path(TEST_DATA_DIR) / "v1.xml"));
  EXPECT_EQ(ReadBytes(dir / kDamagedFile), original);
  EXPECT_EQ(Version(*store), "3");  // a fragment is never migrated

  // Saving after a damaged load writes the fragment over the damaged database file. The damaged
  // copy keeps the original bytes.
  ASSERT_TRUE(db.SaveDatabase());
  EXPECT_NE(ReadBytes(dir / kDatabaseFile), original);
  // A second damaged start does not overwrite the first copy, nor the backup.
  CopyFixture("damaged.xml");
  RecordingHost again;
  TDtStorage other;
  CatalogueDatabase db2(other, root(), again);
  db2.LoadDatabase();
  // kDamagedFile is already taken, so the second copy gets a numbered name and the first copy
  // keeps the original bytes.
  EXPECT_EQ(db2.DamagedCopy(), root() + "Cinedex.damaged-2.xml");
  EXPECT_EQ(ReadBytes(dir / kDamagedFile), original);
  EXPECT_EQ(ReadBytes(dir / kBackupFile), ReadBytes(fs::path(TEST_DATA_DIR) / "v1.xml"));
}

TEST_F(DatabaseFolder, LoadErrorsNameLineAndColumn) {
  struct Case {
    std::string bytes;
    const char* where;
  } cases[] = {
      {"<root>\r\n  <main DBversion=\"3\"/>\r\n  <Medias>\r\n    <Medium name=\"a>\r\n",
       "řádek 4, sloupec 17 (neukončený text v uvozovkách)"},
      {"<root>\r\n  <main DBversion=\"3\"/>\r\n  </Medias>\r\n</root>\r\n",
       "řádek 3, sloupec 3 (uzavírací značka nepatří k otevřené sekci)"},
      // The mark is no column; the converted letters count one each.
      {"\xEF\xBB\xBF<root>\n  <main x=\"\xC5\xA0\xC5\xA0\" DBversion=3/>\n</root>",
       "řádek 2, sloupec 25 (za \"=\" chybí uvozovka)"},
      {"\xFF\xFE<\0r\0o\0o\0t\0/\0>\0", "řádek 1, sloupec 1 (soubor je v kódování UTF-16; uložte ho jako UTF-8 nebo Windows-1250)"},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / kDatabaseFile, c.bytes);
    RecordingHost host;
    TDtStorage store;
    CatalogueDatabase db(store, root(), host);
    db.LoadDatabase();
    EXPECT_EQ(db.LoadError().toStdString(), c.where) << c.bytes;
    ASSERT_GE(host.messages.size(), 1u);
    ASSERT_GE(host.messages[0].lines.size(), 2u);
    EXPECT_EQ(host.messages[0].lines[1].key, "Mistochyby");
    EXPECT_EQ(host.messages[0].lines[1].argument, db.LoadError());
  }
}

TEST_F(DatabaseFolder, CatalogueSavedByAnotherEditorLoadsInTheCodePage) {
  const std::string body =
      "<root>\n  <main DBversion=\"3\"/>\n  <Medias>\n    <Medium type=\"dvd\" num=\"1\" name=\"001\">\n"
      "      <Movie name=\"No\xC4\x8Dn\xC3\xAD vlak\"/>\n    </Medium>\n  </Medias>\n</root>\n";
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a byte order mark", "\xEF\xBB\xBF" + body},
      {"a byte order mark and a declaration", "\xEF\xBB\xBF" + declaration + body},
      {"UTF-8 declared", declaration + body},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / kDatabaseFile, c.bytes);
    RecordingHost host;
    auto store = Start(host);
    EXPECT_TRUE(host.messages.empty()) << c.what;
    ASSERT_EQ(MediaOf(*store).size(), 1u) << c.what;
    EXPECT_EQ(FilmName(FilmsOf(MediaOf(*store)[0])[0]), "No\xE8n\xED vlak") << c.what;
    // The original bytes are the backup; the next save writes the code page and says so.
    EXPECT_EQ(ReadBytes(dir / kBackupFile), c.bytes) << c.what;
    CatalogueDatabase db(*store, root(), host);
    ASSERT_TRUE(db.SaveDatabase());
    const std::string saved = ReadBytes(dir / kDatabaseFile);
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"", 0), 0u) << c.what << saved;
    EXPECT_NE(saved.find("name=\"No\xE8n\xED vlak\""), std::string::npos) << c.what << saved;
  }
  // Windows-1250 bytes under a UTF-8 declaration are no UTF-8: read as they are.
  WriteBytes(dir / kDatabaseFile, declaration + "<root><main DBversion=\"3\"/><Medias><Medium name=\"\x8A\"/></Medias></root>");
  RecordingHost host;
  auto store = Start(host);
  EXPECT_EQ(MediumName(MediaOf(*store)[0]), "\x8A");
}

TEST_F(DatabaseFolder, FileWithoutAnyRootStartsANewDatabaseAndKeepsTheBytes) {
  // Binary bytes, an empty file and a declaration followed by a lone "<" all lack a root. The
  // damaged copy is removed before each case so that each case's copy is written to kDamagedFile
  // rather than under a numbered name.
  for (const std::string& bytes : {std::string("\x89PNG\r\n\x1a\n\x01\x02 random", 17), std::string(),
                                   std::string("<?xml version=\"1.0\"?>\r\n<")}) {
    fs::remove(dir / kDamagedFile);
    WriteBytes(dir / kDatabaseFile, bytes);
    RecordingHost host;
    TDtStorage store;
    CatalogueDatabase db(store, root(), host);
    db.LoadDatabase();
    EXPECT_EQ(host.messageKeys(), (std::vector<std::string>{"Fatalnichyba", "Mistochyby", "Puvodnisouborj"}));
    EXPECT_EQ(ReadBytes(dir / kDamagedFile), bytes);
    // The new database is on disk already, with its version; saving again reports nothing.
    TDtStorage written;
    ASSERT_TRUE(written.LoadFromFile(root() + kDatabaseFile));
    EXPECT_EQ(Version(written), "3");
    EXPECT_TRUE(db.SaveDatabase());
    EXPECT_EQ(host.messages.size(), 1u);
  }
}

TEST_F(DatabaseFolder, SettingThatIsNotABooleanIsReportedAndLoadingGoesOn) {
  CopyFixture("v1.xml");
  RecordingHost host;
  // The host refuses the settings. That produces one Fatalnichyba message, and the media still
  // load.
  host.rejectSettings = true;
  auto store = Start(host);
  EXPECT_EQ(host.messageKeys(), std::vector<std::string>{"Fatalnichyba"});
  EXPECT_EQ(MediaOf(*store).size(), 2u);
}

TEST_F(DatabaseFolder, FailedBackupIsAWarningOnly) {
  CopyFixture("v1.xml");
  // A folder with the backup's name makes the copy fail. That raises a single warning, and loading
  // continues.
  fs::create_directory(dir / kBackupFile);  // a folder cannot be copied over
  RecordingHost host;
  auto store = Start(host);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].kind, DlgKind::Warning);
  EXPECT_EQ(host.messages[0].caption.key, "Upozorneni");
  EXPECT_EQ(host.messageKeys(), std::vector<std::string>{"Nepodarilosevy"});
  EXPECT_EQ(MediaOf(*store).size(), 2u);
}

TEST_F(DatabaseFolder, UnwritableTargetIsReportedWithBothLines) {
  RecordingHost host;
  TDtStorage store;
  CatalogueDatabase db(store, root() + "missing-folder/", host);
  // An empty root section is enough to save. Writing into a folder that does not exist fails and
  // reports both lines.
  store.OpenSection("root");
  store.CloseAllSections();
  EXPECT_FALSE(db.SaveDatabase());
  EXPECT_EQ(host.messageKeys(), (std::vector<std::string>{"Fatalnichyba0", "VizErrorxmltx"}));
}

}  // namespace
