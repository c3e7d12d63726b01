/*
 * Tests the backup and unused-picture commands through the MediaOperationsTest fixture. The
 * fixture's dialogs object takes answers to file and message questions in advance and records
 * every request. Each test writes its files under root, triggers an action or calls a click
 * handler, then checks the recorded dialogs and the files on disk.
 */
#include "MediaOperationsFixture.h"

#include "BackupCommands.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using namespace cinedex;

namespace {

using BackupCommandsTest = MediaOperationsTest;

TEST_F(BackupCommandsTest, BackupAsksForTheArchiveAndReportsWhereItWent) {
  // The catalogue file must exist before a backup is made.
  std::ofstream(root + "Cinedex.xml") << "<root/>";
  const auto labels = window->findChildren<QLabel*>().size();
  const std::string archive = root + "zaloha";
  dialogs.answerFile(QString::fromStdString(archive));  // no extension: ".zip" is added
  ops->Provstzlohu1->trigger();
  ASSERT_EQ(dialogs.files().size(), 1u);
  EXPECT_EQ(dialogs.files()[0].caption, QStringLiteral("Vyberte cílový soubor zálohy..."));
  // The file question starts at Cinedex.zip in the root.
  EXPECT_EQ(dialogs.files()[0].directory, QString::fromStdString(root + "Cinedex.zip"));
  EXPECT_TRUE(dialogs.files()[0].filter.startsWith(QStringLiteral("*.zip (*.zip);;")));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text,
            QStringLiteral("Záloha úspěšně provedena do \n") + QString::fromStdString(archive + ".zip"));
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Information);
  EXPECT_TRUE(std::filesystem::exists(archive + ".zip"));
  // Comparing the label count before and after shows the progress panel was taken down.
  EXPECT_EQ(window->findChildren<QLabel*>().size(), labels);  // the busy panel is gone
}

TEST_F(BackupCommandsTest, BackupEndsQuietlyWithoutDatabaseAndReportsAFailedArchive) {
  // Without the catalogue file, neither a declined file question nor a chosen name gives a message
  // or an archive.
  dialogs.answerFile(std::nullopt);
  ops->Backup()->Provstzlohu1Click();
  dialogs.answerFile(QString::fromStdString(root + "a.zip"));
  ops->Backup()->Provstzlohu1Click();
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_FALSE(std::filesystem::exists(root + "a.zip"));

  std::ofstream(root + "Cinedex.xml") << "<root/>";
  // A target inside missing folders makes the archive fail, which is reported as an error.
  dialogs.answerFile(QString::fromStdString(root + "missing/folder/a.zip"));
  ops->Backup()->Provstzlohu1Click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Záloha se nezdařila !"));
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Informace"));
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Error);
}

// Records the text of every label painted with one.
class PaintedLabels : public QObject {
 public:
  QStringList texts;
  // Returning false lets every paint through; only labels with text are recorded.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      if (auto* label = qobject_cast<QLabel*>(watched); label && !label->text().isEmpty()) texts << label->text();
    return false;
  }
};

TEST_F(BackupCommandsTest, ProgressPanelShowsTheFileNumberAndCount) {
  std::ofstream(root + "Cinedex.xml") << "<root/>";
  // Two catalogue files give two progress steps, so the panel shows 1/2 and 2/2.
  std::ofstream(root + "Cinedex.bak") << "<root/>";
  window->resize(400, 300);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  PaintedLabels painted;
  // Installed on the application, the filter sees every widget's paint events.
  qApp->installEventFilter(&painted);
  dialogs.answerFile(QString::fromStdString(root + "b.zip"));
  ops->Backup()->Provstzlohu1Click();
  qApp->removeEventFilter(&painted);
  // A label may be painted many times, so only distinct texts are compared.
  painted.texts.removeDuplicates();
  EXPECT_EQ(painted.texts, (QStringList{QStringLiteral("Provádí se záloha..."), QStringLiteral("Provádí se záloha... 1/2"),
                                        QStringLiteral("Provádí se záloha... 2/2")}));
}

TEST_F(BackupCommandsTest, CleanupOffersToDeleteUnusedPictures) {
  // With no pictures at all, only an information box comes and nothing is asked.
  ops->V2->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Žádné nevyužité obrázky"));
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Dotaz"));
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Information);
  dialogs.clearLog();

  // Of the three pictures, the test expects the review copy and {Z} to count as unused, while {A}
  // stays.
  const std::string used = Picture("{A}"), review = Picture("{A}.bak"), orphan = Picture("{Z}");
  // No keeps the files, as the existing orphan shows.
  dialogs.answer(DlgNo);
  ops->Backup()->V2Click();
  EXPECT_EQ(dialogs.messages()[0].text,
            QStringLiteral("Bylo nalezeno 2 nepoužitých obrázků.\n\nMají se tyto soubory určitě smazat ?"));
  EXPECT_TRUE(std::filesystem::exists(orphan));
  dialogs.clearLog();

  dialogs.answer(DlgYes);
  ops->Backup()->V2Click();
  // After Yes come two messages: the question, then the completion notice.
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("Mazání dokončeno."));
  EXPECT_TRUE(std::filesystem::exists(used));
  EXPECT_FALSE(std::filesystem::exists(review));
  EXPECT_FALSE(std::filesystem::exists(orphan));
}

}  // namespace
