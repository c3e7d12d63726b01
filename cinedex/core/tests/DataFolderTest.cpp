/*
 * Exercises choosing the data root and seeding it from shipped files. ChooseRootDir weighs an
 * argument, the environment, the program folder with its portable flag, and the user data folder.
 * It reports the winning source and adds a trailing slash. The DataFolderSeed fixture lays out a
 * shipped tree under share/cinedex holding a template, a language, a word list and a demo
 * catalogue, and seeds home/Cinedex, which does not exist beforehand.
 */
#include "DataFolderSeed.h"
#include "RootDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RootDir, ChoiceOrder) {
  struct Case {
    std::optional<std::string> arg, env;
    bool portable;
    std::string expected;
    RootDirSource source;
  };
  // Priority runs argument, environment, portable program folder, then user data. Empty strings
  // count as absent.
  const Case cases[] = {
      {"/data/a", "/env", true, "/data/a/", RootDirSource::Argument},
      {std::nullopt, "/env/", true, "/env/", RootDirSource::Environment},
      {std::nullopt, std::nullopt, true, "/opt/cinedex/", RootDirSource::Portable},
      // An installed program: its folder may well be writable (a prefix in the
      // user's home), but without a catalogue beside it the data goes home.
      {std::nullopt, std::nullopt, false, "/home/u/.local/share/Cinedex/", RootDirSource::UserData},
      {std::string(), std::string(), false, "/home/u/.local/share/Cinedex/", RootDirSource::UserData},
  };
  for (const Case& c : cases) {
    const ChosenRootDir chosen =
        ChooseRootDir({c.arg, c.env, "/opt/cinedex", c.portable, "/home/u/.local/share/Cinedex"});
    EXPECT_EQ(chosen.dir, c.expected);
    EXPECT_EQ(chosen.source, c.source) << c.expected;
  }
  // Both "--data-dir value" and "--data-dir=value" are accepted and other arguments are skipped.
  // The flag without a value gives nothing.
  EXPECT_EQ(DataDirArgument({"--data-dir", "/x"}), "/x");
  EXPECT_EQ(DataDirArgument({"/NoDelVersion", "--data-dir=/y"}), "/y");
  EXPECT_FALSE(DataDirArgument({"--data-dir"}));
}

class DataFolderSeed : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    Write(Shipped("Reports/Seznam.ret"), "shipped template");
    Write(Shipped("Langs/English.xml"), "shipped language");
    Write(Shipped("Cinedex.dic"), "shipped words");
    Write(Shipped("demo/Cinedex.xml"), "demo catalogue");
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    // Parent folders are made first, so nested shipped files can be written.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    // A marker text makes a missing file visible in comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  QString Shipped(const QString& name) const { return temp.filePath(QStringLiteral("share/cinedex/") + name); }
  QString Data(const QString& name) const { return temp.filePath(QStringLiteral("home/Cinedex/") + name); }
  // Passing an empty name gives the shipped and data folders themselves.
  SeedOutcome Seed() const { return SeedDataFolder(Shipped({}).toStdString(), Data({}).toStdString()); }

  QTemporaryDir temp;
};

TEST_F(DataFolderSeed, FirstStartGetsTemplatesLanguagesAndWordListsButNoCatalogue) {
  const SeedOutcome outcome = Seed();
  EXPECT_TRUE(outcome.failures.empty());
  // The demo folder and its catalogue are not copied. Added files are listed as relative paths
  // with the word list first, then Reports, then Langs.
  EXPECT_EQ(outcome.added, (std::vector<std::string>{"Cinedex.dic", "Reports/Seznam.ret", "Langs/English.xml"}));
  EXPECT_EQ(Read(Data("Reports/Seznam.ret")), "shipped template");
  EXPECT_EQ(Read(Data("Langs/English.xml")), "shipped language");
  EXPECT_EQ(Read(Data("Cinedex.dic")), "shipped words");
  EXPECT_FALSE(QFileInfo::exists(Data("Cinedex.xml")));
  EXPECT_FALSE(QFileInfo::exists(Data("demo")));
}

TEST_F(DataFolderSeed, LaterStartKeepsTheUsersFilesAndAddsNewShippedOnes) {
  Seed();
  // Existing user files are never overwritten, a deleted shipped file is restored, and new shipped
  // files are added.
  Write(Data("Reports/Seznam.ret"), "user's template");
  QFile::remove(Data("Langs/English.xml"));
  Write(Shipped("Reports/Nova.ret"), "new template");
  Write(Shipped("Langs/Czech.xml"), "new language");
  // A dangling link at a shipped name is neither followed, nor listed as added, nor reported as a
  // failure.
  ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("nowhere")), Data("Langs/Czech.xml")));

  const SeedOutcome outcome = Seed();
  EXPECT_TRUE(outcome.failures.empty());
  EXPECT_EQ(outcome.added, (std::vector<std::string>{"Reports/Nova.ret", "Langs/English.xml"}));
  EXPECT_EQ(Read(Data("Reports/Seznam.ret")), "user's template");
  EXPECT_EQ(Read(Data("Reports/Nova.ret")), "new template");
  EXPECT_EQ(Read(Data("Langs/English.xml")), "shipped language");
  // A name the user holds with a link is theirs: nothing is written through it.
  EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("nowhere"))));
}

TEST_F(DataFolderSeed, AFolderInTheWayIsReportedAndTheRestStillArrives) {
  // A file where the Langs folder belongs gives one failure naming Langs. The file stays
  // untouched, and other files are still copied.
  Write(Data("Langs"), "a file named like the folder");
  const SeedOutcome outcome = Seed();
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_NE(outcome.failures[0].find("Langs"), std::string::npos) << outcome.failures[0];
  EXPECT_EQ(Read(Data("Reports/Seznam.ret")), "shipped template");
  EXPECT_EQ(Read(Data("Langs")), "a file named like the folder");
}

TEST_F(DataFolderSeed, WithoutShippedFilesTheFolderIsStillMade) {
  // With no shipped folder nothing is added and nothing fails, but the data folder is still
  // created.
  const SeedOutcome outcome =
      SeedDataFolder(temp.filePath(QStringLiteral("no-share")).toStdString(), Data({}).toStdString());
  EXPECT_TRUE(outcome.added.empty());
  EXPECT_TRUE(outcome.failures.empty());
  EXPECT_TRUE(QFileInfo(Data({})).isDir());
}

}  // namespace
