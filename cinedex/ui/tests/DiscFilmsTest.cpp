/*
 * Tests DiscFilms' action that adds a disc's films as a new DVD medium, built on
 * MediaOperationsTest. A folder is picked in the "Výběr mechaniky" selector via "Jiná složka...",
 * each top-level subfolder becomes a film, and the medium takes the number typed into an input
 * box. Cancel, Ok with nothing selected, and a folder removed before Ok all leave the tree
 * unchanged; the last also reports an error.
 */
#include "MediaOperationsFixture.h"

#include "DiscFilms.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

using namespace cinedex;

namespace {

class DiscFilmsTest : public MediaOperationsTest {
 protected:
  // The disc folder gets two subfolders, A with a VIDEO_TS inside and B, plus a plain file. Only
  // the two folders are expected as films.
  void SetUp() override {
    MediaOperationsTest::SetUp();
    disc = new DiscFilms(*ops, window.get());
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("disc/B"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("disc/A/VIDEO_TS"))));
    std::ofstream(dir.filePath(QStringLiteral("disc/readme.txt")).toStdString()) << "not a film";
  }

  // Picks folder through "Jiná složka..." and confirms with "Ok".
  void ChooseFolder(const QString& folder, const std::function<void()>& beforeOk = {}) {
    // The folder answer is queued first, because the "Jiná složka..." click inside the selector
    // asks for it.
    dialogs.answerFile(folder);
    // Runs against the selector dialog once it is shown and checks its title. beforeOk runs
    // between picking the folder and pressing Ok.
    WhenModal([beforeOk](QDialog* selector) {
      EXPECT_EQ(selector->windowTitle(), QStringLiteral("Výběr mechaniky"));
      selector->findChild<QPushButton*>(QStringLiteral("btnOtherFolder"))->click();
      if (beforeOk) beforeOk();
      selector->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
  }

  QStringList FilmNames(TDtNode* medium) {
    QStringList names;
    // FilmName gives the stored name, and FromCp1250 turns it into a QString for comparison.
    for (TDtNode* film : FilmsOf(medium)) names << FromCp1250(FilmName(film));
    return names;
  }

  DiscFilms* disc = nullptr;
};

TEST_F(DiscFilmsTest, EachTopLevelFolderBecomesAFilmOfANewDvd) {
  const QString folder = dir.filePath(QStringLiteral("disc"));
  // Picked twice: listed once.
  ChooseFolder(folder, [this, folder] {
    dialogs.answerFile(folder);
    auto* selector = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    selector->findChild<QPushButton*>(QStringLiteral("btnOtherFolder"))->click();
    EXPECT_EQ(selector->findChild<QListWidget*>(QStringLiteral("lbxDrivers"))->count(), 1);
  });
  // The typed number names the new medium, which Medium("007") then finds.
  dialogs.answerInput(QStringLiteral("007"));
  disc->Pidatfilmyzmedia1->trigger();

  TDtNode* dvd = Medium("007");
  ASSERT_NE(dvd, nullptr);
  EXPECT_EQ(RecordValue(dvd, "type"), "dvd");
  // Films come only from folders and in name order, so readme.txt is skipped and A precedes B.
  EXPECT_EQ(FilmNames(dvd), (QStringList{"A", "B"}));
  EXPECT_EQ(browser->SelectedMedium(), dvd);
}

TEST_F(DiscFilmsTest, EmptyDiscGivesAnEmptyDvdAndCancelAddsNothing) {
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("empty"))));
  ChooseFolder(dir.filePath(QStringLiteral("empty")));
  dialogs.answerInput(QStringLiteral("008"));
  disc->Pidatfilmyzmedia1->trigger();
  ASSERT_NE(Medium("008"), nullptr);
  EXPECT_TRUE(FilmNames(Medium("008")).isEmpty());

  const QStringList before = TreeTexts();
  WhenModal([](QDialog* selector) { selector->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
  disc->Pidatfilmyzmedia1->trigger();
  WhenModal([](QDialog* selector) { selector->findChild<QPushButton*>(QStringLiteral("btnOk"))->click(); });
  disc->Pidatfilmyzmedia1->trigger();  // "Ok" with nothing selected
  EXPECT_EQ(TreeTexts(), before);
}

TEST_F(DiscFilmsTest, DiscTakenOutWhileListedIsReportedAndAddsNothing) {
  const QString folder = dir.filePath(QStringLiteral("disc"));
  // Deleting the folder after it is listed but before Ok makes reading fail, and the message names
  // the path with native separators.
  ChooseFolder(folder, [folder] { QDir(folder).removeRecursively(); });
  const QStringList before = TreeTexts();
  disc->Pidatfilmyzmedia1->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Error);
  EXPECT_EQ(dialogs.messages()[0].text,
            QStringLiteral("Obsah média %1 nelze přečíst. Není disk vyjmut?").arg(QDir::toNativeSeparators(folder)));
  EXPECT_EQ(TreeTexts(), before);
}

}  // namespace
