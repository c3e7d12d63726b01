// Saving to files: the target is replaced only by a complete document, and
// failures leave it as it was.

#include "XmlDsq4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Tests saving a storage to a file through a replace stream, which writes under a temporary name
// beside the target and renames it over the target only once the document is complete. The
// SaveTest fixture gives each test a fresh directory named after the process and the test. It also
// supplies a target path with its temporary name, and a storage holding one section with one
// value; Files lists what is left in the directory. The tests cover the temporary name rule, modes
// kept on replace, read-only and folder targets, failing writers, symbolic links, and a stream
// dropped without a commit.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class SaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and test name keep the directories of concurrent or repeated runs apart, and
    // remove_all clears anything an aborted earlier run left behind.
    dir_ = fs::temp_directory_path() / ("xmlstore-save-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    target_ = (dir_ / "Cinedex.xml").string();
    temp_ = (dir_ / "Cinedex.~xml").string();
    // Closing all sections leaves nothing open, so the tree is complete before any test saves it.
    TDtNode* r = store_.OpenSection("Cinedex");
    store_.AddValue(r, "v", "new");
    store_.CloseAllSections();
  }
  // Gives the target a writable mode again after tests that made it read-only; chmod's result is
  // ignored because the target may be missing or be a folder.
  void TearDown() override {
    ::chmod(target_.c_str(), 0644);
    fs::remove_all(dir_);
  }
  // Sorted, so comparisons against a Names list do not depend on the order the directory returns
  // entries in.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  std::string target_, temp_;
  TDtStorage store_;
};

using Names = std::vector<std::string>;

// The tilde goes after the last dot of the file name itself; a dot only in a directory, as in
// /a.b/noext, does not count, so there the tilde is appended.
TEST(ReplaceStreamName, TemporaryNameHasTildeAfterTheDot) {
  struct Case {
    const char* target;
    const char* temp;
  } cases[] = {{"Cinedex.xml", "Cinedex.~xml"},
               {"/data/Layoutdesk.ret", "/data/Layoutdesk.~ret"},
               {"/a.b/noext", "/a.b/noext~"},
               {"two.dots.xml", "two.dots.~xml"}};
  for (const Case& c : cases) EXPECT_EQ(TReplaceStream::TempNameFor(c.target), c.temp);
}

TEST_F(SaveTest, NewTargetIsWrittenDirectly) {
  ASSERT_TRUE(store_.SaveToFile(target_));
  EXPECT_EQ(ReadFile(target_), store_.SaveToString());
  EXPECT_EQ(Files(), Names{"Cinedex.xml"});
  EXPECT_EQ(store_.FileName, target_);
  // After a successful save the storage records the file name and the file's modification time.
  EXPECT_EQ(store_.FileDate, fs::last_write_time(target_));
  EXPECT_FALSE(store_.Header.empty()) << "the default header is set for a save";
}

TEST_F(SaveTest, ExistingTargetIsReplacedAndKeepsItsMode) {
  WriteFile(target_, "old");
  ::chmod(target_.c_str(), 0640);
  ASSERT_TRUE(store_.SaveToFile(target_));
  EXPECT_EQ(ReadFile(target_), store_.SaveToString());
  EXPECT_EQ(Files(), Names{"Cinedex.xml"}) << "no temporary file left";
  struct stat st {};
  ::stat(target_.c_str(), &st);
  // The replaced file keeps the old target's permission bits, 0640 here.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  TDtStorage back;
  ASSERT_TRUE(back.LoadFromFile(target_));
  EXPECT_EQ(back.SaveToString(), store_.SaveToString());
}

// A read-only target makes SaveToFile throw rather than return false. The target keeps its old
// text, the complete new document stays under the temporary name, and FileName is not set.
TEST_F(SaveTest, ReadOnlyTargetRaisesAndKeepsTheTemporaryFile) {
  WriteFile(target_, "old");
  ::chmod(target_.c_str(), 0444);
  try {
    store_.SaveToFile(target_);
    FAIL() << "no exception";
  } catch (const EReplaceStreamError& e) {
    EXPECT_EQ(std::string(e.what()), "File " + target_ + " is read-only!");
  }
  EXPECT_EQ(ReadFile(target_), "old");
  EXPECT_EQ(ReadFile(temp_), store_.SaveToString());
  EXPECT_TRUE(store_.FileName.empty());

  // The value form returns what SaveToFile throws.
  TDtResult r = store_.Save(target_);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.Message, "File " + target_ + " is read-only!");
  EXPECT_EQ(ReadFile(target_), "old");
}

TEST_F(SaveTest, FailuresLeaveEveryFileAsItWas) {
  // A writer that emits some output and then throws stands for a tree walk failing halfway.
  const TDtWriter failing = {[](TOutput& o, const TDtNode*, int) {
    o.Put("partial");
    throw std::runtime_error("walk failed");
  }};
  // A target that did not exist stays absent.
  EXPECT_FALSE(store_.SaveToFile(target_, failing));
  // The failure is reported by a false return with the exception's text in the global LastError,
  // and no temporary file remains.
  EXPECT_EQ(LastError, "walk failed");
  EXPECT_TRUE(Files().empty());

  WriteFile(target_, "old");
  EXPECT_FALSE(store_.SaveToFile(target_, failing));
  EXPECT_EQ(ReadFile(target_), "old");
  EXPECT_EQ(Files(), Names{"Cinedex.xml"});

  TDtStorage empty;
  // An empty storage is refused before the target is touched.
  EXPECT_FALSE(empty.SaveToFile(target_));
  EXPECT_EQ(LastError, "File is empty");
  EXPECT_EQ(ReadFile(target_), "old");
  EXPECT_EQ(Files(), Names{"Cinedex.xml"});
}

// A folder at the target name makes the final rename fail; the message names both paths and the
// temporary file is removed.
TEST_F(SaveTest, FolderTargetCannotBeReplaced) {
  fs::create_directory(target_);
  try {
    store_.SaveToFile(target_);
    FAIL() << "no exception";
  } catch (const EReplaceStreamError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot rename " + temp_ + " to " + target_ + "!");
  }
  EXPECT_TRUE(fs::is_directory(target_));
  EXPECT_FALSE(fs::exists(temp_)) << "a failed rename leaves nothing beside the target";
}

// Each case plants one symbolic link, at the target or at the temporary name. The save must
// replace the link with a regular file, never write through it into the file it points to, and
// never create a missing one.
TEST_F(SaveTest, LinksAreReplacedNeverWrittenThrough) {
  const fs::path victim = dir_ / "victim.txt";
  const fs::path elsewhere = dir_ / "elsewhere.txt";
  struct Case {
    const char* what;
    fs::path linkAt;    // the link that must not lead the save anywhere
    fs::path pointsTo;  // a file that must stay as it was (or absent)
  } cases[] = {
      {"the target, to an existing file", target_, victim},
      {"the target, to a missing file", target_, elsewhere},
      {"the temporary name", temp_, victim},
  };
  for (const Case& c : cases) {
    fs::remove(target_);
    fs::remove(temp_);
    fs::remove(elsewhere);
    WriteFile(victim, "keep");
    fs::create_symlink(c.pointsTo, c.linkAt);
    ASSERT_TRUE(store_.SaveToFile(target_)) << c.what;
    EXPECT_FALSE(fs::is_symlink(target_)) << c.what;
    EXPECT_EQ(ReadFile(target_), store_.SaveToString()) << c.what;
    EXPECT_EQ(ReadFile(victim), "keep") << c.what;
    EXPECT_FALSE(fs::exists(elsewhere)) << c.what;
    // symlink_status is used so that a dangling link left at the temporary name would also count
    // as present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp_))) << c.what;
  }
}

// A TReplaceStream destroyed without a commit deletes its temporary file: with no target nothing
// is left, and an existing target is untouched.
TEST_F(SaveTest, UncommittedStreamRemovesWhatItWrote) {
  {
    TReplaceStream s(target_);
    EXPECT_TRUE(s.Write("abc", 3));
  }
  EXPECT_TRUE(Files().empty());

  WriteFile(target_, "old");
  {
    TReplaceStream s(target_);
    EXPECT_EQ(s.TempName(), temp_);
    s.Write("abc", 3);
  }
  EXPECT_EQ(Files(), Names{"Cinedex.xml"});
  EXPECT_EQ(ReadFile(target_), "old");

  // The constructor throws when the target's folder does not exist.
  EXPECT_THROW(TReplaceStream((dir_ / "missing" / "x.xml").string()), EReplaceStreamError);
}

}  // namespace
