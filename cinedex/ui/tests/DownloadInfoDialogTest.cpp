// "Zjištěné údaje": filling from fetched facts, the tick rules, the title
// swap, the preview and what Ok hands to the editor.

#include "FilmWebInfo.h"
#include "MediaOperationsFixture.h"
#include "uDownloadInfoDialog.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace cinedex;

namespace {

// Each test gets a fresh dialog, created after MediaTestApp, and a temporary folder for the
// picture files it writes.
class DownloadInfoDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MediaTestApp();
    ASSERT_TRUE(dir.isValid());
    dialog = std::make_unique<TfDownloadInfoDialog>();
  }
  // Finds a child by object name; a missing control fails the test with that name, and the null
  // still goes back to the caller.
  template <class T>
  T* W(const char* name) {
    T* w = dialog->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QCheckBox* Box(const char* name) { return W<QCheckBox>(name); }
  QLineEdit* Edit(const char* name) { return W<QLineEdit>(name); }
  QString File(const char* name) { return dir.filePath(QLatin1String(name)); }

  QTemporaryDir dir;
  std::unique_ptr<TfDownloadInfoDialog> dialog;
};

// A parsed fetch result with every field set. The title has spaces around it, so the tests can
// check that Fill trims them.
TFilmWebInfo Matrix() {
  TFilmWebInfo info;
  info.Parsed = true;
  info.Title = "  Matrix ";
  info.AltTitle = "The Matrix";
  info.Director = "Lana Wachowski";
  info.Actors = "Keanu Reeves,Carrie-Anne Moss";
  info.Rating = "90";
  info.Genre = "Akční,Sci-Fi";
  info.Year = "1999";
  info.Length = "2:16:00";
  return info;
}

TEST_F(DownloadInfoDialogTest, FillTicksExactlyTheValuesThatCame) {
  TFilmWebInfo info = Matrix();
  // A blank alternative title and an empty genre must leave chkTitle2 and chkGenre unticked.
  info.AltTitle = "   ";
  info.Genre = "";
  dialog->Fill(info, QString());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zjištěné údaje"));
  EXPECT_EQ(Edit("edTitle1")->text(), QStringLiteral("Matrix"));
  EXPECT_EQ(Edit("edActors")->text(), QStringLiteral("Keanu Reeves,Carrie-Anne Moss"));
  // The fetched "90" is shown in the editor's rating mask, as RatingAsMaskedText also does below.
  EXPECT_EQ(Edit("edScore")->text(), QStringLiteral("90,00%"));
  EXPECT_EQ(Edit("edYear")->text(), QStringLiteral("1999"));
  // "2:16:00" is read as hours, minutes and seconds, giving 2:16.
  EXPECT_EQ(W<QTimeEdit>("dtpLength")->time(), QTime(2, 16));
  for (const char* ticked : {"chkTitle1", "chkRezie", "chkActors", "chkScore", "chkYear", "chkLength"})
    EXPECT_TRUE(Box(ticked)->isChecked()) << ticked;
  for (const char* unticked : {"chkTitle2", "chkGenre", "chkPicture"}) EXPECT_FALSE(Box(unticked)->isChecked()) << unticked;
  EXPECT_TRUE(Edit("edTitle2")->text().isEmpty());

  // A second fill with the same texts still sets every box from its value.
  Box("chkTitle1")->setChecked(false);
  dialog->Fill(info, QString());
  EXPECT_TRUE(Box("chkTitle1")->isChecked());

  // Length: blank, or a text that is no time of day, resets the picker and
  // unticks: never the previous film's length.
  info.Length = "";
  dialog->Fill(info, QString());
  EXPECT_EQ(W<QTimeEdit>("dtpLength")->time(), QTime(0, 0));
  EXPECT_FALSE(Box("chkLength")->isChecked());
  // The box is ticked and the picker set to 1:05 first, so the reset in the loop is visible.
  Box("chkLength")->setChecked(true);
  W<QTimeEdit>("dtpLength")->setTime(QTime(1, 5));
  // "dlouhý" is no time at all and "25:0:00" has an hour past 23, so both count as no length.
  for (const char* length : {"dlouhý", "25:0:00"}) {
    info.Length = length;
    dialog->Fill(info, QString());
    EXPECT_EQ(W<QTimeEdit>("dtpLength")->time(), QTime(0, 0)) << length;
    EXPECT_FALSE(Box("chkLength")->isChecked()) << length;
  }
}

TEST_F(DownloadInfoDialogTest, TypingTicksOrUnticksTheBoxBeforeTheEdit) {
  dialog->Fill(Matrix(), QString());
  // For each pair, clearing the edit must untick its box and typing into it must tick the box
  // again.
  for (const auto& [edit, box] : {std::pair{"edTitle1", "chkTitle1"}, {"edTitle2", "chkTitle2"}, {"edRezie", "chkRezie"},
                                  {"edActors", "chkActors"}, {"edGenre", "chkGenre"}, {"edYear", "chkYear"}}) {
    Edit(edit)->clear();
    EXPECT_FALSE(Box(box)->isChecked()) << edit;
    QTest::keyClicks(Edit(edit), QStringLiteral("2001"));
    EXPECT_TRUE(Box(box)->isChecked()) << edit;
  }
}

TEST_F(DownloadInfoDialogTest, SwapExchangesTitlesAndTheirTicks) {
  TFilmWebInfo info = Matrix();
  info.AltTitle = "";
  dialog->Fill(info, QString());
  // With an empty alternative title, the swap leaves edTitle1 empty, and each tick follows its
  // text.
  W<QToolButton>("sbChange1")->click();
  EXPECT_EQ(W<QToolButton>("sbChange1")->toolTip(), QStringLiteral("Prohodit názvy"));
  EXPECT_TRUE(Edit("edTitle1")->text().isEmpty());
  EXPECT_EQ(Edit("edTitle2")->text(), QStringLiteral("Matrix"));
  EXPECT_FALSE(Box("chkTitle1")->isChecked());
  EXPECT_TRUE(Box("chkTitle2")->isChecked());
}

TEST_F(DownloadInfoDialogTest, PreviewFitsThePictureKeepingItsAspect) {
  const QString picture = File("f.bak.jpg");
  // The picture is 400 by 100, an aspect of 4, so a preview fitted to the label's width must keep
  // a width-to-height ratio near 4.
  QImage wide(400, 100, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  ASSERT_TRUE(wide.save(picture, "JPG"));
  dialog->Fill(Matrix(), picture);
  auto* preview = W<QLabel>("imPreview");
  const QSize shown = preview->pixmap().size();
  EXPECT_EQ(shown.width(), preview->width());
  EXPECT_NEAR(double(shown.width()) / shown.height(), 4.0, 0.1);
  EXPECT_TRUE(Box("chkPicture")->isChecked());
  EXPECT_EQ(dialog->PreviewFile(), picture);

  // A fill without a picture forgets the earlier one.
  dialog->Fill(Matrix(), File("missing.bak.jpg"));
  // The named file does not exist, so the preview is cleared, PreviewFile is empty and chkPicture
  // is unticked.
  EXPECT_TRUE(preview->pixmap().isNull());
  EXPECT_TRUE(dialog->PreviewFile().isEmpty());
  EXPECT_FALSE(Box("chkPicture")->isChecked());
}

TEST_F(DownloadInfoDialogTest, AFileThatIsNoPictureCannotBeTakenOver) {
  const QString notPicture = File("f.bak.jpg");
  QFile f(notPicture);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Text saved under a .jpg name does not load as an image, so chkPicture is unticked and also
  // disabled.
  f.write("<html>Not found</html>");
  f.close();
  dialog->Fill(Matrix(), notPicture);
  EXPECT_FALSE(Box("chkPicture")->isChecked());
  EXPECT_FALSE(Box("chkPicture")->isEnabled());
  // Still the file to clean up whatever the answer.
  EXPECT_EQ(dialog->PreviewFile(), notPicture);
  // Result reports no picture to take over even though PreviewFile still names the file.
  EXPECT_FALSE(dialog->Result().chkPicture);
}

TEST_F(DownloadInfoDialogTest, ResultCarriesEditedTextsAndTicks) {
  const QString picture = File("f.bak.jpg");
  QImage cover(50, 70, QImage::Format_RGB32);
  cover.fill(Qt::red);
  ASSERT_TRUE(cover.save(picture, "JPG"));
  dialog->Fill(Matrix(), picture);
  Edit("edRezie")->setText(QStringLiteral("Lilly Wachowská"));
  Box("chkActors")->setChecked(false);
  const DownloadedInfo r = dialog->Result();
  // Fill ticked every box that had a value and the cover loaded, so only the box unticked by hand
  // is false.
  EXPECT_TRUE(r.chkTitle1 && r.chkTitle2 && r.chkRezie && r.chkGenre && r.chkScore && r.chkYear && r.chkLength &&
              r.chkPicture);
  EXPECT_FALSE(r.chkActors);
  EXPECT_EQ(r.rezie, "Lilly Wachowsk\xE1");  // Windows-1250, as the editor takes it
  EXPECT_EQ(r.score, "90,00%");
  EXPECT_EQ(r.length, "2:16:00");
  EXPECT_EQ(r.year, "1999");
  EXPECT_EQ(QString::fromStdString(r.pictureFile), picture);
}

TEST_F(DownloadInfoDialogTest, ButtonsCloseWithTheirResults) {
  dialog->Fill(Matrix(), QString());
  EXPECT_EQ(W<QPushButton>("btnAdd")->text(), QStringLiteral("Ok"));
  EXPECT_EQ(W<QPushButton>("btnCancel")->text(), QStringLiteral("Storno"));
  // With the dialog as its context, the click is queued to run inside exec's loop; exec then
  // returns the button's result.
  QTimer::singleShot(0, dialog.get(), [this] { W<QPushButton>("btnAdd")->click(); });
  EXPECT_EQ(dialog->exec(), QDialog::Accepted);
  QTimer::singleShot(0, dialog.get(), [this] { W<QPushButton>("btnCancel")->click(); });
  EXPECT_EQ(dialog->exec(), QDialog::Rejected);
}

TEST(RatingAsMaskedText, FetchedRatingsInTheEditorsMask) {
  // Each pair is a fetched rating and its masked text. "7" is padded to two digits, "100" is
  // capped at "99,99%", "85,5" gains a second decimal, and empty or non-numeric input passes
  // through unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"78", "78,00%"}, {" 85", "85,00%"}, {"7", " 7,00%"}, {"85,5", "85,50%"},
      {"100", "99,99%"}, {"", ""},           {"n/a", "n/a"},
  };
  for (auto [fetched, masked] : cases) EXPECT_EQ(RatingAsMaskedText(QString::fromLatin1(fetched)), QString::fromLatin1(masked)) << fetched;
}

}  // namespace
