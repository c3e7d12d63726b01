#include <gtest/gtest.h>
#include <sys/stat.h>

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
  for (const Case& c : cases) EXPECT_EQ(InsertBeforeExtension(c.name, "~tmp"), c.expected);
}

TEST(FreeBackupName, CountsUpToTheFirstFreeName) {
  ScratchDir dir;
  EXPECT_EQ(FreeBackupName(dir.Path("a.jpg")), dir.Path("a~bak0.jpg"));
  WriteFile(dir.Path("a~bak0.jpg"), "");
  WriteFile(dir.Path("a~bak1.jpg"), "");
  EXPECT_EQ(FreeBackupName(dir.Path("a.jpg")), dir.Path("a~bak2.jpg"));
}

// Captures what SpecRenameFile reports.
std::vector<std::string> gLogged;
void CaptureLog(const std::string& context, const std::string& message) { gLogged.push_back(context + ": " + message); }

class SpecRenameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLogged.clear();
    SetWebErrorLog(CaptureLog);
  }
  void TearDown() override { SetWebErrorLog(nullptr); }
  ScratchDir dir;
};

TEST_F(SpecRenameFileTest, MovesOverAnExistingTarget) {
  WriteFile(dir.Path("new~tmp.jpg"), "new bytes");
  WriteFile(dir.Path("new.jpg"), "old bytes");
  EXPECT_TRUE(SpecRenameFile(dir.Path("new~tmp.jpg"), dir.Path("new.jpg")));
  EXPECT_EQ(ReadFile(dir.Path("new.jpg")), "new bytes");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"new.jpg"});
  EXPECT_TRUE(gLogged.empty());
}

TEST_F(SpecRenameFileTest, FailureIsLoggedAndLeavesBothSidesAlone) {
  EXPECT_FALSE(SpecRenameFile(dir.Path("missing.jpg"), dir.Path("a.jpg")));
  EXPECT_FALSE(FileExists(dir.Path("a.jpg")));

  WriteFile(dir.Path("src.jpg"), "bytes");
  ASSERT_EQ(::mkdir(dir.Path("busy").c_str(), 0700), 0);
  WriteFile(dir.Path("busy/inner"), "x");
  EXPECT_FALSE(SpecRenameFile(dir.Path("src.jpg"), dir.Path("busy")));
  EXPECT_EQ(ReadFile(dir.Path("src.jpg")), "bytes");
  EXPECT_EQ(ReadFile(dir.Path("busy/inner")), "x");

  ASSERT_EQ(gLogged.size(), 2u);
  EXPECT_EQ(gLogged[0].rfind("SpecRenameFile: ", 0), 0u);
  EXPECT_NE(gLogged[0].find("missing.jpg"), std::string::npos);
  EXPECT_NE(gLogged[1].find("busy"), std::string::npos);
}

TEST_F(SpecRenameFileTest, CopiesAcrossFileSystems) {
  // /dev/shm is a memory file system on Linux; the copy path only runs when
  // it differs from the scratch folder's.
  struct stat shm {}, scratch {};
  if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.Path("").c_str(), &scratch) != 0 || shm.st_dev == scratch.st_dev) {
    GTEST_SKIP() << "no second file system to move across";
  }
  const std::string source = "/dev/shm/web-test-" + std::to_string(::getpid()) + ".jpg";
  WriteFile(source, std::string(100000, 'z'));
  EXPECT_TRUE(SpecRenameFile(source, dir.Path("moved.jpg")));
  EXPECT_EQ(ReadFile(dir.Path("moved.jpg")), std::string(100000, 'z'));
  EXPECT_FALSE(FileExists(source));
  EXPECT_TRUE(gLogged.empty());
}

}  // namespace
