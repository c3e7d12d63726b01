// The files of "Langs", how a stored choice finds its file again, and the
// chooser that shows them.

#include "LanguageFiles.h"
#include "ServicesTestApp.h"
#include "uLangs.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>

namespace {

class LanguageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureServicesApp();
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("Langs/sub"));
    Write("Langs/English.xml", "<Language name=\"English\" autor=\"Jan Nov\xE1k\"/>");
    Write("Langs/deutsch.XML", "<Language/>");
    Write("Langs/notes.txt", "");
    Write("Langs/sub/Inner.xml", "<Language name=\"Inner\"/>");
  }
  void Write(const std::string& name, const std::string& body) {
    std::ofstream(dir.path().toStdString() + "/" + name, std::ios::binary) << body;
  }
  QString Path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
  QTemporaryDir dir;
};

TEST_F(LanguageFilesTest, OnlyTheXmlFilesOfTheFolderItselfAreListed) {
  EXPECT_EQ(LanguageFiles(dir.path()), (QStringList{Path("Langs/deutsch.XML"), Path("Langs/English.xml")}));
  EXPECT_EQ(LanguageFiles(Path("nowhere")), QStringList());
}

TEST_F(LanguageFilesTest, TheNameDefaultsToTheFileNameAndTheAuthorIsShownWhenGiven) {
  const LanguageChoice english = ReadLanguageChoice(Path("Langs/English.xml"));
  EXPECT_EQ(english.name, "English");
  EXPECT_EQ(english.author, "(Autor: Jan Novák)");
  const LanguageChoice german = ReadLanguageChoice(Path("Langs/deutsch.XML"));
  EXPECT_EQ(german.name, "deutsch.XML");
  EXPECT_EQ(german.author, QString());
}

TEST_F(LanguageFilesTest, AStoredChoiceFindsItsFileByPathOrElseByFileName) {
  const QStringList files{"/data/Langs/English.xml", "/data/Langs/Deutsch.xml"};
  struct Case {
    const char* stored;
    const char* found;
  };
  const Case cases[] = {
      {"/data/Langs/English.xml", "/data/Langs/English.xml"},
      {"/DATA/langs/english.xml", "/data/Langs/English.xml"},
      {"C:\\Program Files\\Cinedex\\Langs\\Deutsch.xml", "/data/Langs/Deutsch.xml"},
      {"/old/place/english.XML", "/data/Langs/English.xml"},
      {"/data/Langs/Klingon.xml", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindLanguageFile(files, c.stored), c.found) << c.stored;
}

TEST_F(LanguageFilesTest, TheChooserShowsNameAndAuthorAndStartsOnTheCurrentFile) {
  TfLangs chooser(dir.path(), Path("Langs/English.xml"));
  auto* combo = chooser.findChild<QComboBox*>(QStringLiteral("cmbLangs"));
  auto* ok = chooser.findChild<QPushButton*>(QStringLiteral("btnOk"));
  ASSERT_TRUE(combo && ok);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), "deutsch.XML");
  EXPECT_EQ(combo->itemText(1), "English (Autor: Jan Novák)");  // the path is never shown
  EXPECT_EQ(chooser.ChosenFile(), Path("Langs/English.xml"));
  EXPECT_TRUE(ok->isEnabled());

  TfLangs unknown(dir.path(), Path("Langs/english.xml"));  // the chooser compares exactly
  EXPECT_EQ(unknown.ChosenFile(), QString());
  EXPECT_FALSE(unknown.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
}

TEST_F(LanguageFilesTest, WithNoFileInUseTheChooserStartsOnTheCzechFile) {
  TfLangs withoutCzech(dir.path(), QString());
  EXPECT_EQ(withoutCzech.ChosenFile(), QString());
  Write("Langs/Czech.xml", "<Language name=\"\xC8" "e\x9A" "tina\" locale=\"cs\"/>");
  TfLangs chooser(dir.path(), QString());
  EXPECT_EQ(chooser.ChosenFile(), Path("Langs/Czech.xml"));
  EXPECT_TRUE(chooser.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
}

}  // namespace
