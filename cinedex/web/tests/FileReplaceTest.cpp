/*
 * Tests the file helpers behind downloads. InsertBeforeExtension builds a marked name, and
 * CreateTemporaryBeside opens a new file under the first free such name. SpecRenameFile moves a
 * file, copying it when the source is on another file system, and reports failures through the web
 * error log. ReplaceWithCompleteFile puts a finished temporary file in place of its target. The
 * FileMoveTest fixture sends that log into gLogged for each test and detaches it afterwards, so a
 * test can count and read every message.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FetchTestSupport.h"
#include "FileReplace.h"

namespace {

TEST(InsertBeforeExtension, PutsTheMarkBeforeTheLastExtension) {
  struct Case {
    const char* name;
    const char* expected;
  } const cases[] = {
      {"cover.jpg", "cover~tmp.jpg"},
      {"JPGs/a.b.jpg", "JPGs/a.b~tmp.jpg"},
      {"dir.v2/cover", "dir.v2/cover~tmp"},
      {"Temp.tmp", "Temp~tmp.tmp"},
      {"noext", "noext~tmp"},
  };
  // Only a dot after the last slash starts an extension: "dir.v2/cover" has none and gets the mark
  // at its end, while "JPGs/a.b.jpg" gets it before ".jpg".
  for (const Case& c : cases) EXPECT_EQ(InsertBeforeExtension(c.name, "~tmp"), c.expected);
}

// Each file stays in place, so each later call must skip it: the bare mark is taken first, then
// numbers from 1.
TEST(CreateTemporaryBeside, TakesTheFirstFreeNameAndNeverALink) {
  ScratchDir dir;
  const std::string target = dir.Path("a.jpg");
  std::string names[3];
  std::string error;
  for (std::string& name : names) {
    std::FILE* file = CreateTemporaryBeside(target, name, error);
    ASSERT_NE(file, nullptr) << error;
    std::fclose(file);
  }
  EXPECT_EQ(names[0], dir.Path("a~tmp.jpg"));
  EXPECT_EQ(names[1], dir.Path("a~tmp1.jpg"));
  EXPECT_EQ(names[2], dir.Path("a~tmp2.jpg"));

  // A dangling link is a taken name too: nothing is created at its far end.
  const std::string other = dir.Path("b.jpg");
  // The link points at a name that does not exist, so it takes up b~tmp.jpg without any file
  // behind it.
  ASSERT_EQ(::symlink(dir.Path("elsewhere").c_str(), dir.Path("b~tmp.jpg").c_str()), 0);
  std::string name;
  std::FILE* file = CreateTemporaryBeside(other, name, error);
  ASSERT_NE(file, nullptr) << error;
  std::fclose(file);
  EXPECT_EQ(name, dir.Path("b~tmp1.jpg"));
  // Nothing appeared at the link's target, so the creation did not go through the link.
  EXPECT_FALSE(FileExists(dir.Path("elsewhere")));

  // On failure the result is null, the name is cleared and the error text begins with "Cannot
  // create".
  EXPECT_EQ(CreateTemporaryBeside(dir.Path("no/such/folder/a.jpg"), name, error), nullptr);
  EXPECT_EQ(name, "");
  EXPECT_EQ(error.rfind("Cannot create", 0), 0u) << error;
}

// Captures what SpecRenameFile reports.
std::vector<std::string> gLogged;
// Joins the parts as "context: message", which is why the tests check for the prefix
// "SpecRenameFile: ".
void CaptureLog(const std::string& context, const std::string& message) { gLogged.push_back(context + ": " + message); }

class FileMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLogged.clear();
    SetWebErrorLog(CaptureLog);
  }
  // Detached so that later tests do not write into gLogged.
  void TearDown() override { SetWebErrorLog(nullptr); }
  ScratchDir dir;
};

TEST_F(FileMoveTest, SpecRenameFileMovesOverAnExistingTarget) {
  WriteFile(dir.Path("new~tmp.jpg"), "new bytes");
  WriteFile(dir.Path("new.jpg"), "old bytes");
  EXPECT_TRUE(SpecRenameFile(dir.Path("new~tmp.jpg"), dir.Path("new.jpg")));
  EXPECT_EQ(ReadFile(dir.Path("new.jpg")), "new bytes");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"new.jpg"});
  EXPECT_TRUE(gLogged.empty());
}

TEST_F(FileMoveTest, SpecRenameFileLogsFailuresAndLeavesBothSidesAlone) {
  EXPECT_FALSE(SpecRenameFile(dir.Path("missing.jpg"), dir.Path("a.jpg")));
  EXPECT_FALSE(FileExists(dir.Path("a.jpg")));

  WriteFile(dir.Path("src.jpg"), "bytes");
  ASSERT_EQ(::mkdir(dir.Path("busy").c_str(), 0700), 0);
  WriteFile(dir.Path("busy/inner"), "x");
  // A file cannot replace a non-empty folder, and neither side may change when it fails.
  EXPECT_FALSE(SpecRenameFile(dir.Path("src.jpg"), dir.Path("busy")));
  EXPECT_EQ(ReadFile(dir.Path("src.jpg")), "bytes");
  EXPECT_EQ(ReadFile(dir.Path("busy/inner")), "x");

  ASSERT_EQ(gLogged.size(), 2u);
  EXPECT_EQ(gLogged[0].rfind("SpecRenameFile: ", 0), 0u);
  EXPECT_NE(gLogged[0].find("missing.jpg"), std::string::npos);
  EXPECT_NE(gLogged[1].find("busy"), std::string::npos);
}

TEST_F(FileMoveTest, SpecRenameFileCopiesAcrossFileSystems) {
  // /dev/shm is a memory file system on Linux; the copy path only runs when
  // it differs from the scratch folder's.
  struct stat shm {}, scratch {};
  // Compares device numbers; on the same device a plain rename would do, so the copy path would
  // never be reached.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.Path("").c_str(), &scratch) != 0 || shm.st_dev == scratch.st_dev) {
    GTEST_SKIP() << "no second file system to move across";
  }
  // The process id keeps separate runs of this test from sharing one file.
  const std::string source = "/dev/shm/web-test-" + std::to_string(::getpid()) + ".jpg";
  WriteFile(source, std::string(100000, 'z'));
  EXPECT_TRUE(SpecRenameFile(source, dir.Path("moved.jpg")));
  EXPECT_EQ(ReadFile(dir.Path("moved.jpg")), std::string(100000, 'z'));
  EXPECT_FALSE(FileExists(source));
  EXPECT_TRUE(gLogged.empty());
}

// The immutable flag makes a rename fail even for root; false where the file
// system or the process cannot set it.
bool SetImmutable(const std::string& path, bool on) {
  // Reads the inode flags, sets or clears the immutable bit and writes the flags back. If either
  // ioctl fails the result is false, and the descriptor is closed in both cases.
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

TEST_F(FileMoveTest, ReplaceWithCompleteFileKeepsTheOldFileUntilTheNewOneIsIn) {
  const std::string target = dir.Path("a.jpg");
  WriteFile(dir.Path("a~tmp.jpg"), "first");
  EXPECT_EQ(ReplaceWithCompleteFile(dir.Path("a~tmp.jpg"), target), "");
  EXPECT_EQ(ReadFile(target), "first");

  // An unrelated file named like a numbered variant of the target must stay untouched; the final
  // listing shows nothing else was left beside the target.
  WriteFile(dir.Path("a~bak0.jpg"), "unrelated");
  WriteFile(dir.Path("a~tmp.jpg"), "second");
  EXPECT_EQ(ReplaceWithCompleteFile(dir.Path("a~tmp.jpg"), target), "");
  EXPECT_EQ(ReadFile(target), "second");
  EXPECT_EQ(ReadFile(dir.Path("a~bak0.jpg")), "unrelated");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.jpg", "a~bak0.jpg"}));
  EXPECT_TRUE(gLogged.empty());
}

TEST_F(FileMoveTest, ReplaceWithCompleteFileLeavesTheOldFileWhenTheMoveFails) {
  const std::string target = dir.Path("a.jpg");
  const std::string temp = dir.Path("a~tmp.jpg");
  WriteFile(target, "old");
  WriteFile(temp, "new");
  if (!SetImmutable(temp, true)) GTEST_SKIP() << "cannot make a file immutable here";
  const std::string reason = ReplaceWithCompleteFile(temp, target);
  // Cleared right after the call, before any assertion can end the test, so the file is not left
  // immutable.
  SetImmutable(temp, false);
  EXPECT_EQ(reason.rfind("Cannot put", 0), 0u) << reason;
  EXPECT_EQ(ReadFile(target), "old");
  // The immutable temporary file could not be deleted either; nothing else is left.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.jpg", "a~tmp.jpg"}));
  ASSERT_EQ(gLogged.size(), 1u);
  EXPECT_EQ(gLogged[0].rfind("SpecRenameFile: ", 0), 0u);
}

TEST_F(FileMoveTest, ReplaceWithCompleteFileRefusesAFolder) {
  ASSERT_EQ(::mkdir(dir.Path("a.jpg").c_str(), 0700), 0);
  WriteFile(dir.Path("a~tmp.jpg"), "new");
  // When a folder sits in the target's place, the call gives a reason and the folder stays as it
  // is; the listing shows the temporary file is gone.
  EXPECT_NE(ReplaceWithCompleteFile(dir.Path("a~tmp.jpg"), dir.Path("a.jpg")), "");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.jpg"});
}

}  // namespace
