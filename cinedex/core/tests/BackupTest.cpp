/*
 * Tests the backup and extraction path through TMiniZip. RunBackup and CollectBackupFiles gather
 * the catalogue root's files into an ordered list of groups and pack them into an archive, and the
 * result is checked by outside readers (Python's zipfile and unzip) rather than by TMiniZip
 * itself. ZipExtractTest builds a small archive with AddFile in its SetUp, then drives ExtractAll
 * and ListFiles, including against hostile and damaged archives that Python scripts produce. The
 * last tests cover BackupProgress's split of Tag, MatchesMask's case-blind wildcards and which
 * picture files UnusedPictures offers for deletion. gtest builds a fresh fixture for each test, so
 * each BackupTest works in a new QTemporaryDir.
 */
#include "Backup.h"

#include "CatalogueRecords.h"
#include "FileMask.h"
#include "ZipMcpt.h"

#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Runs a command and returns what it printed; the exit status goes to *status.
std::string RunCommand(const std::string& command, int* status = nullptr) {
  std::string out;
  // popen runs the command through the shell. The loop then reads its standard output until fread
  // returns 0, which happens at end of output or on an error.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  // pclose gives the wait status rather than the plain exit code. A clean exit with code 0 still
  // yields 0, which is the only value the tests compare against.
  const int rc = pclose(pipe);
  if (status) *status = rc;
  return out;
}

// The entry names of an archive as Python's zipfile reads them, after it has
// checked every entry's checksum.
std::string PythonListing(const std::string& archive) {
  // testzip returns the first entry whose checksum fails, and the script then prints a BAD line
  // ahead of the listing. The listing itself has one line per entry: its name, its compression
  // method number and the year from its stored date. Because of that extra line, a damaged archive
  // can never equal an expected listing that holds entries only.
  return RunCommand("python3 -c \"import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
             "bad=z.testzip(); print('BAD', bad) if bad else None; "
             "[print(i.filename, i.compress_type, i.date_time[0]) for i in z.infolist()]\" '" +
             archive + "'");
}

int ThisYear() {
  // SetUp writes the files just before the backup, so their modification year is the current local
  // year. That year is what the zip entries carry.
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return 1900 + t.tm_year;
}

void Write(const std::string& path, const std::string& bytes) {
  // Creating the parent folders lets a test write nested paths such as JPGs/{A}.jpg or
  // target/new/short.txt in one call.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file leaves the stream unopened, so this returns an empty string rather than
  // failing.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class BackupTest : public ::testing::Test {
 protected:
  // The root holds the database and its .bak, the program file, two pictures whose extensions
  // differ in case, and notes.txt, which no group collects. The archive goes to out/, beside the
  // root, so it is never among the files being collected.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    Write(root + "Cinedex.xml", "<root/>");
    Write(root + "Cinedex.bak", "<root/>");
    // 20000 bytes read in blocks of kBlockSize 8192 gives 8192 + 8192 + 3616, which is three
    // ptZipping events.
    Write(root + "Cinedex", std::string(20000, 'x'));  // the program file, more than two blocks
    Write(root + "JPGs/{A}.jpg", "picture a");
    Write(root + "JPGs/{B}.JPG", "picture b");
    Write(root + "notes.txt", "not backed up");
    archive = dir.path().toStdString() + "/out/Cinedex.zip";
    fs::create_directory(dir.path().toStdString() + "/out");
  }
  std::string program() const { return root + "Cinedex"; }
  QTemporaryDir dir;
  std::string root, archive;
};

TEST_F(BackupTest, ArchiveHoldsTheFilesInGroupOrderForAnotherReader) {
  // The progress handler records every event kind. On each ptZipStart it also decodes sender.Tag
  // into a (number, count) pair.
  TMiniZip zip;
  std::vector<std::pair<int, int>> progress;
  std::vector<PrgsType> kinds;
  zip.OnProgress = [&](TMiniZip& sender, PrgsType type, const std::string&, uint64_t) {
    kinds.push_back(type);
    if (type == ptZipStart) progress.push_back(BackupProgress(sender.Tag));
  };
  ASSERT_EQ(RunBackup(zip, root, "Cinedex.xml", archive, program()), BackupOutcome::Done);
  // Name, method 8 (deflate) and the year of the files' time.
  std::string expected;
  // The expected order is the .bak first, then the program file, then the database, then the
  // pictures. notes.txt must not appear.
  for (const char* n : {"Cinedex.bak", "Cinedex", "Cinedex.xml", "JPGs/{A}.jpg", "JPGs/{B}.JPG"})
    expected += std::string(n) + " 8 " + std::to_string(ThisYear()) + "\n";
  EXPECT_EQ(PythonListing(archive), expected);
  int status = -1;
  RunCommand("unzip -tq '" + archive + "'", &status);
  EXPECT_EQ(status, 0);
  // One ptZipStart is raised per file, numbered 1 to 5 out of a count of 5.
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
  // The other four files are each smaller than one block, so each adds a single ptZipping event to
  // the program file's three.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ptZipping), 3 + 4);  // the program file in three blocks
}

TEST_F(BackupTest, ASecondBackupIntoTheSameFileHoldsEachFileOnce) {
  // AddFile replaces an existing archive of the same name when it opens it. A second backup
  // therefore lists the same entries rather than appending them again.
  TMiniZip zip;
  ASSERT_EQ(RunBackup(zip, root, "Cinedex.xml", archive, program()), BackupOutcome::Done);
  const std::string first = PythonListing(archive);
  ASSERT_EQ(RunBackup(zip, root, "Cinedex.xml", archive, program()), BackupOutcome::Done);
  EXPECT_EQ(PythonListing(archive), first);
}

TEST_F(BackupTest, ArchiveInsideTheRootIsNotPackedIntoItself) {
  // Here the archive is created inside the root itself, and the listing must not contain it as one
  // of its own entries.
  TMiniZip zip;
  ASSERT_EQ(RunBackup(zip, root, "Cinedex.xml", root + "old.bak", program()), BackupOutcome::Done);
  EXPECT_EQ(PythonListing(root + "old.bak").find("old.bak"), std::string::npos);
}

TEST_F(BackupTest, OutcomesWithoutDatabaseAndWithAnUnwritableArchive) {
  // With the named database missing, the outcome is NoDatabase and no archive file is created. An
  // archive path in a folder that does not exist cannot be opened, and the outcome is Failed.
  TMiniZip zip;
  EXPECT_EQ(RunBackup(zip, root, "Missing.xml", archive, program()), BackupOutcome::NoDatabase);
  EXPECT_FALSE(fs::exists(archive));
  EXPECT_EQ(RunBackup(zip, root, "Cinedex.xml", root + "no/such/folder/x.zip", program()), BackupOutcome::Failed);
}

TEST_F(BackupTest, TheProgramFileJoinsTheProgramGroupOnlyFromTheRoot) {
  Write(root + "Old.exe", "a Windows program");
  Write(dir.path().toStdString() + "/bin/Cinedex", "installed elsewhere");
  struct Case {
    std::string programFile;
    std::vector<std::string> programGroup;  // the stored names after Cinedex.bak
  };
  // Each case gives the program path and the stored names expected after Cinedex.bak. "./Cinedex"
  // resolves to the root's own file and joins the group. A program in another folder, a missing
  // file or an empty path adds nothing beyond what the mask already matches (Old.exe). Naming
  // Old.exe itself still stores it only once.
  const Case cases[] = {
      {root + "Cinedex", {"Cinedex", "Old.exe"}},
      {root + "./Cinedex", {"Cinedex", "Old.exe"}},
      {root + "Old.exe", {"Old.exe"}},  // named by the mask already: once
      {dir.path().toStdString() + "/bin/Cinedex", {"Old.exe"}},
      {root + "missing", {"Old.exe"}},
      {"", {"Old.exe"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected = {"Cinedex.bak"};
    expected.insert(expected.end(), c.programGroup.begin(), c.programGroup.end());
    expected.insert(expected.end(), {"Cinedex.xml", "JPGs/{A}.jpg", "JPGs/{B}.JPG"});
    std::vector<std::string> stored;
    for (const BackupFile& f : CollectBackupFiles(root, c.programFile)) stored.push_back(f.storedName);
    EXPECT_EQ(stored, expected) << c.programFile;
  }
}

TEST(BackupProgressTest, SplitsTheTagIntoNumberAndCount) {
  // The tag is count × 1000000 + number. For example, 40000003 splits into number 3 and count 40,
  // and 5000004999 into number 4999 and count 5000.
  EXPECT_EQ(BackupProgress(40 * 1000000LL + 3), std::make_pair(3, 40));
  EXPECT_EQ(BackupProgress(5000 * 1000000LL + 4999), std::make_pair(4999, 5000));
}

TEST(FileMaskTest, MatchesRegardlessOfCase) {
  // "*" can match nothing, as with ".jpg", while "?" matches exactly one character. A bare "jpg"
  // fails because it lacks the dot. Case is ignored on both the name and the mask.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"a.jpg", "*.jpg", true},      {"A.JPG", "*.jpg", true},   {"{G}.bak.jpg", "*.jpg", true},
      {"a.jpeg", "*.jpg", false},    {"jpg", "*.jpg", false},    {".jpg", "*.jpg", true},
      {"a.b", "?.b", true},          {"ab.b", "?.b", false},     {"Cinedex.xml", "*.XML", true}};
  for (const auto& [name, mask, match] : cases) EXPECT_EQ(MatchesMask(name, mask), match) << name << " " << mask;
}

class ZipExtractTest : public BackupTest {
 protected:
  // The archive holds two entries. The picture is stored under a backslash name, and the next two
  // AddFile calls fail on a missing source and on an empty stored name. Those failures must leave
  // the archive usable, since CloseZip still succeeds afterwards.
  void SetUp() override {
    BackupTest::SetUp();
    TMiniZip zip;
    zip.SetZipFileName(archive);
    ASSERT_EQ(zip.AddFile(program(), "Cinedex.exe"), kZipOk);
    ASSERT_EQ(zip.AddFile(root + "JPGs/{A}.jpg", "JPGs\\{A}.jpg"), kZipOk);  // as an old backup stored it
    EXPECT_EQ(zip.AddFile(root + "missing", "missing"), kZipSourceFailed);
    EXPECT_EQ(zip.AddFile(root + "Cinedex.xml", ""), kZipSourceFailed);
    ASSERT_TRUE(zip.CloseZip());
    target = dir.path().toStdString() + "/target/";
  }
  std::string target;
};

TEST_F(ZipExtractTest, ExtractsWithFoldersAndFileTimes) {
  TMiniZip zip;
  std::vector<std::string> asked;
  // The handler records each destination, its uncompressed size and the canOverwrite value it
  // receives. That value starts as UzOverwrite, which is true here.
  zip.OnUnzipFile = [&](TMiniZip&, std::time_t, uint64_t size, uint64_t, const std::string& dest, bool& overwrite) {
    asked.push_back(dest + " " + std::to_string(size) + (overwrite ? " y" : " n"));
  };
  zip.SetUnzipFileName(archive);
  ASSERT_TRUE(zip.ExtractAll(target));
  // The stored name JPGs\{A}.jpg is extracted as the folder path JPGs/{A}.jpg.
  EXPECT_EQ(asked, (std::vector<std::string>{target + "Cinedex.exe 20000 y", target + "JPGs/{A}.jpg 9 y"}));
  EXPECT_EQ(Read(target + "Cinedex.exe"), Read(program()));
  EXPECT_EQ(Read(target + "JPGs/{A}.jpg"), "picture a");
  struct stat src {}, dst {};
  ::stat(program().c_str(), &src);
  ::stat((target + "Cinedex.exe").c_str(), &dst);
  // DOS times count in two-second steps, so the restored time may differ from the source's by up
  // to 2 seconds.
  EXPECT_LE(std::abs(long(src.st_mtime - dst.st_mtime)), 2);  // DOS times count in two seconds
}

TEST_F(ZipExtractTest, WithoutPathAndWithoutOverwriting) {
  Write(target + "{A}.jpg", "kept");
  TMiniZip zip;
  // UzWithoutPath drops the folder part of JPGs\{A}.jpg, placing the file at target/{A}.jpg. With
  // UzOverwrite false, the file already there keeps its contents.
  zip.UzWithoutPath = true;
  zip.UzOverwrite = false;
  zip.SetUnzipFileName(archive);
  ASSERT_TRUE(zip.ExtractAll(target));
  EXPECT_EQ(Read(target + "{A}.jpg"), "kept");
  EXPECT_TRUE(fs::exists(target + "Cinedex.exe"));
  EXPECT_FALSE(fs::exists(target + "JPGs"));
}

TEST_F(ZipExtractTest, ExtractsIntoMemory) {
  TMiniZip zip;
  zip.SetUnzipFileName(archive);
  // The entries are appended to MemStream in archive order: the 20000-byte program file first,
  // then the picture. No folder with the marker's name is created.
  ASSERT_TRUE(zip.ExtractAll(kWriteToMemStream));
  EXPECT_EQ(zip.MemStream, Read(program()) + "picture a");
  EXPECT_FALSE(fs::exists(kWriteToMemStream));
}

TEST_F(ZipExtractTest, RefusesArchivesWithEntriesOutsideTheTarget) {
  const std::string hostile = dir.path().toStdString() + "/hostile.zip";
  for (const char* entry : {"../escape.txt", "/tmp/absolute.txt", "a/../../escape.txt", "..\\\\escape.txt"}) {
    int status = -1;
    // Each hostile archive holds ok.txt followed by one entry whose name is set on the ZipInfo
    // exactly as passed. The last case uses backslashes as separators.
    RunCommand("python3 -c \"import sys,zipfile; z=zipfile.ZipFile(sys.argv[1],'w'); z.writestr('ok.txt','fine'); "
        "i=zipfile.ZipInfo('x'); i.filename=sys.argv[2]; z.writestr(i,'bad'); z.close()\" '" + hostile + "' '" +
            entry + "'",
        &status);
    ASSERT_EQ(status, 0);
    TMiniZip zip;
    zip.SetUnzipFileName(hostile);
    EXPECT_FALSE(zip.ExtractAll(target)) << entry;
    EXPECT_NE(zip.LastError.find("outside the target"), std::string::npos) << entry;
    // ok.txt comes before the bad entry yet is absent, so every name is checked before anything is
    // written.
    EXPECT_FALSE(fs::exists(target + "ok.txt")) << entry;
    EXPECT_FALSE(fs::exists(dir.path().toStdString() + "/escape.txt")) << entry;
  }
}

// An archive whose entry new/short.txt was damaged (see the script).
std::string DamagedArchive(const std::string& path, const char* method, int sizeChange, int crcChange) {
  // An empty return tells the caller the script failed. The caller's ASSERT then stops the test
  // before any extraction.
  int status = -1;
  RunCommand("python3 '" TEST_DATA_DIR "/damaged_zip.py' '" + path + "' " + method + " " +
                 std::to_string(sizeChange) + " " + std::to_string(crcChange),
             &status);
  return status == 0 ? path : std::string();
}

TEST_F(ZipExtractTest, AnEntryWhoseDataDoesNotMatchItsHeaderFailsAndLeavesNothing) {
  struct Case {
    const char* method;
    int sizeChange, crcChange;
  };
  const Case cases[] = {
      {"stored", +5, 0},    // the header claims more bytes than the data holds
      {"deflated", +5, 0},  // the inflated data ends before the claimed size
      {"deflated", -1, 0},  // the claimed size cuts the data short
      {"stored", 0, 1},     // right size, wrong checksum
      {"deflated", 0, 1},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.method) + " " + std::to_string(c.sizeChange) + " " +
                              std::to_string(c.crcChange);
    // The target is cleared so each case starts from an empty folder, unaffected by files a
    // previous case extracted.
    fs::remove_all(target);
    const std::string damaged = DamagedArchive(dir.path().toStdString() + "/damaged.zip", c.method, c.sizeChange,
                                               c.crcChange);
    ASSERT_FALSE(damaged.empty()) << where;
    // Every damage case is run twice: once extracting into the folder and once into MemStream.
    for (const std::string& folder : {target, std::string(kWriteToMemStream)}) {
      TMiniZip zip;
      zip.SetUnzipFileName(damaged);
      EXPECT_FALSE(zip.ExtractAll(folder)) << where;
      EXPECT_EQ(zip.LastError, "Damaged archive entry new/short.txt") << where;
      if (folder == kWriteToMemStream) {
        // MemStream keeps only the bytes of the entry before the damaged one.
        EXPECT_EQ(zip.MemStream, "fine") << where;
      } else {
        // The entry before it stays; nothing of the damaged one, not even its folder.
        EXPECT_EQ(FilesByMask(target, "*"), std::vector<std::string>{"good.txt"}) << where;
        EXPECT_FALSE(fs::exists(target + "new")) << where;
      }
    }
  }
}

TEST_F(ZipExtractTest, AFailedEntryKeepsTheFileItWouldHaveReplaced) {
  const std::string damaged = DamagedArchive(dir.path().toStdString() + "/damaged.zip", "deflated", +5, 0);
  ASSERT_FALSE(damaged.empty());
  // An older version of the damaged entry's file already exists in the target.
  Write(target + "new/short.txt", "old version");
  TMiniZip zip;
  zip.SetUnzipFileName(damaged);
  EXPECT_FALSE(zip.ExtractAll(target));
  EXPECT_EQ(Read(target + "new/short.txt"), "old version");
  // The failed entry leaves the old file untouched and writes nothing beside it.
  EXPECT_EQ(FilesByMask(target + "new", "*"), std::vector<std::string>{"short.txt"});
}

TEST_F(ZipExtractTest, MissingOrDamagedArchivesFail) {
  TMiniZip zip;
  zip.SetUnzipFileName(root + "none.zip");
  EXPECT_FALSE(zip.ExtractAll(target));
  // The program file is 20000 'x' bytes, not a zip archive, so extraction must fail just as it
  // does for a missing file.
  zip.SetUnzipFileName(program());
  EXPECT_FALSE(zip.ExtractAll(target));
}

TEST_F(ZipExtractTest, ListsEveryEntry) {
  TMiniZip zip;
  std::vector<std::string> names;
  zip.OnListFile = [&](TMiniZip&, const std::string& name, std::time_t, uint64_t size, uint64_t) {
    names.push_back(name + " " + std::to_string(size));
  };
  zip.SetUnzipFileName(archive);
  ASSERT_TRUE(zip.ListFiles());
  // ListFiles reports names exactly as stored, backslash included, in archive order with their
  // uncompressed sizes.
  EXPECT_EQ(names, (std::vector<std::string>{"Cinedex.exe 20000", "JPGs\\{A}.jpg 9"}));
}

TEST(UnusedPicturesTest, FindsPicturesNoFilmNames) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString() + "/";
  TDtStorage store;
  // With no JPGs folder there is nothing to offer.
  EXPECT_TRUE(UnusedPictures(store, root).empty());  // no picture folder
  for (const char* name : {"{A}.jpg", "{a}.bak.jpg", "{B}.JPG", "{C}.jpg", "{D}.png"}) Write(root + "JPGs/" + name, "j");
  // {b} uses {B}.JPG despite the case difference, and {A} uses {A}.jpg. The guid ../JPGs/{C} does
  // not claim {C}.jpg. {a}.bak.jpg is named by no guid, and the .png file is never offered.
  ASSERT_TRUE(store.ParseBuffer(
      "<root><Medias><Medium name=\"1\"><Movie guid=\"{A}\"/><Movie guid=\"{b}\"/></Medium>"
      "<Medium name=\"2\"><Movie guid=\"{A}\"/><Movie guid=\"../JPGs/{C}\"/></Medium></Medias></root>"));
  const std::vector<std::string> unused = UnusedPictures(store, root);
  // The result is in byte order, so {C} (0x43) comes before {a} (0x61).
  EXPECT_EQ(unused, (std::vector<std::string>{root + "JPGs/{C}.jpg", root + "JPGs/{a}.bak.jpg"}));
  EXPECT_EQ(DeleteFiles(unused), 2);
  EXPECT_EQ(FilesByMask(root + "JPGs", "*"), (std::vector<std::string>{"{A}.jpg", "{B}.JPG", "{D}.png"}));
  // The second call deletes nothing because both files are already gone, so it returns 0.
  EXPECT_EQ(DeleteFiles(unused), 0);
}

TEST(UnusedPicturesTest, NeverOffersThePictureAFilmLoads) {
  struct Case {
    std::vector<const char*> files, guids, unused;
  };
  // When several files differ only in case, the one matching a guid exactly is kept. A single file
  // matches its guid without regard to case. Where no file matches exactly, {AB12}.jpg, the first
  // in byte order, is the one kept.
  const Case cases[] = {
      {{"{AB12}.jpg", "{ab12}.jpg"}, {"{ab12}"}, {"{AB12}.jpg"}},
      {{"{AB12}.jpg", "{ab12}.jpg"}, {"{AB12}"}, {"{ab12}.jpg"}},
      {{"{AB12}.jpg", "{ab12}.jpg"}, {"{ab12}", "{AB12}"}, {}},
      {{"{AB12}.jpg", "{ab12}.JPG"}, {"{ab12}", "{AB12}"}, {}},
      {{"{AB12}.jpg"}, {"{ab12}"}, {}},  // a catalogue from a disk that ignores case
      {{"{AB12}.jpg", "{Ab12}.jpg", "{aB12}.jpg"}, {"{ab12}"}, {"{Ab12}.jpg", "{aB12}.jpg"}},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    std::string xml = "<root><Medias><Medium name=\"1\">";
    for (const char* guid : c.guids) xml += std::string("<Movie guid=\"") + guid + "\"/>";
    xml += "</Medium></Medias></root>";
    TDtStorage store;
    ASSERT_TRUE(store.ParseBuffer(xml));
    for (const char* name : c.files) Write(root + "JPGs/" + name, "j");
    std::vector<std::string> expected;
    for (const char* name : c.unused) expected.push_back(root + "JPGs/" + name);
    EXPECT_EQ(UnusedPictures(store, root), expected) << xml;
  }
}

}  // namespace
