/*
 * Tests of the medium and film actions of MediaOperations on the fixture's catalogue. Each test
 * queues dialog answers, triggers one QAction or handler, and then checks the store, the browser's
 * tree and selection, the logged questions and messages, and the fixture's counters. Covered are
 * new CDs, DVDs and CD sets with their number questions, the temporary medium, type changes,
 * removal of media and films with their pictures, and the new-film dialog.
 */
#include "MediaOperationsFixture.h"

#include "MediaImages.h"
#include "uAddMovieDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStatusBar>

using namespace cinedex;

namespace {

TEST_F(MediaOperationsTest, NewCdTakesTheProposedOrEnteredNumberAndUsedNumbersAreRefused) {
  ops->Doasnmedium1Click();  // the temporary medium holds no number and is passed over
  dialogs.answerInput(QStringLiteral("2"));      // inside "002 Komedie"
  dialogs.answerInput(QStringLiteral("004"));
  // Both answers are queued before the trigger; the number question is asked again after the
  // refused "2".
  ops->acAddCD->trigger();
  ASSERT_EQ(dialogs.inputs().size(), 2u);
  for (const InputRequest& r : dialogs.inputs()) {
    EXPECT_EQ(r.caption, QStringLiteral("Pořadové číslo"));
    EXPECT_EQ(r.prompt, QStringLiteral("Potvrďte nebo změňte pořadové číslo"));
    // The proposal is derived from "002 Komedie" as "003 Komedie" and is offered unchanged both
    // times.
    EXPECT_EQ(r.initial, QStringLiteral("003 Komedie"));
  }
  // Only the refused number raises a message; the accepted "004" raises none.
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Toto číslo je již použito"));
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Chyba"));
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Warning);

  TDtNode* added = Medium("004");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(RecordValue(added, "type"), "cd");
  // A single CD gets the count 1.
  EXPECT_EQ(RecordValue(added, "num"), "1");
  EXPECT_EQ(browser->SelectedMedium(), added);
  // The numbered media come in order, and the temporary medium follows them at the end.
  EXPECT_EQ(TreeTexts(), (QStringList{"001", "002 Komedie", "004", FromCp1250(kTempBytes)}));
  EXPECT_EQ(C().tvMedia->currentItem()->data(0, ImageRole).toInt(), MediumImageIndex("cd"));
  EXPECT_EQ(saveQuestions, 2);  // the temporary medium and the CD
}

TEST_F(MediaOperationsTest, CancelledNumberAddsNothing) {
  // A cancelled number question adds neither a CD nor a DVD.
  for (QAction* action : {ops->acAddCD, ops->acAddDVD}) {
    dialogs.answerInput(std::nullopt);
    action->trigger();
  }
  // For a set, the count "3" is accepted first; cancelling the number question that follows still
  // adds nothing.
  dialogs.answerInput(QStringLiteral("3"));
  dialogs.answerInput(std::nullopt);
  ops->acAddMultiCD->trigger();
  EXPECT_EQ(MediaOf(store).size(), 2u);
  EXPECT_EQ(TreeTexts().size(), 2);
}

TEST_F(MediaOperationsTest, SetOfCdsAsksForAWholeCountAboveOne) {
  Select("001", 0);
  // "dva" is no number and raises a warning. "1" is refused without a message and asked again. "3"
  // is the count and "005" the medium's number.
  for (const char* answer : {"dva", "1", "3", "005"}) dialogs.answerInput(QString::fromUtf8(answer));
  ops->acAddMultiCD->trigger();
  ASSERT_EQ(dialogs.inputs().size(), 4u);
  EXPECT_EQ(dialogs.inputs()[0].caption, QStringLiteral("Počet CD"));
  EXPECT_EQ(dialogs.inputs()[0].prompt, QStringLiteral("Zadejte počet CD"));
  // The count is asked again after "1" with 2 proposed, the lowest count the set takes.
  EXPECT_EQ(dialogs.inputs()[2].initial, QStringLiteral("2"));
  ASSERT_EQ(dialogs.messages().size(), 1u);  // only the text that is no number
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Musí být zadáno pouze celé číslo"));
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Upozornění"));
  TDtNode* set = Medium("005");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(RecordValue(set, "type"), "cds");
  EXPECT_EQ(RecordValue(set, "num"), "3");
  // This path asks no save question; instead the detail's changes are discarded once.
  EXPECT_EQ(saveQuestions, 0);
  EXPECT_EQ(detail->discards, 1);
}

TEST_F(MediaOperationsTest, TemporaryMediumIsMadeOnceAndSelectedTheSecondTime) {
  ops->Doasnmedium1->trigger();
  // No number is asked for, and the medium gets the temporary caption as its name.
  TDtNode* temp = Medium(kTempBytes);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(RecordValue(temp, "type"), "temporary");
  EXPECT_TRUE(dialogs.inputs().empty());
  Select("001");
  ops->Doasnmedium1->trigger();
  EXPECT_EQ(browser->SelectedMedium(), temp);
  EXPECT_EQ(MediaOf(store).size(), 3u);
  // The second trigger only selects the existing medium: the count stays at three media and no new
  // question is asked.
  EXPECT_EQ(saveQuestions, 1);
}

TEST_F(MediaOperationsTest, TypeChangeRetypesTheSelectedMediumAndSavesAlways) {
  Select("001");
  ops->VceCD2->trigger();
  // Only the checked type action follows the change; the others are unchecked.
  EXPECT_EQ(RecordValue(Medium("001"), "type"), "cds");
  EXPECT_TRUE(ops->VceCD2->isChecked());
  EXPECT_FALSE(ops->JednoCD2->isChecked());
  EXPECT_EQ(C().tvMedia->currentItem()->data(0, ImageRole).toInt(), MediumImageIndex("cds"));
  EXPECT_EQ(databaseSaves, 1);
  ops->JednoDVD1->trigger();
  // With 001 retyped to DVD, both media count as DVDs in the status bar.
  EXPECT_EQ(C().sbMedia->currentMessage(), QStringLiteral("Celk.: 0 CD/2 DVD"));
  EXPECT_EQ(databaseSaves, 2);

  ops->Doasnmedium1->trigger();
  ops->JednoCD2->trigger();
  // The temporary medium keeps its type and the CD action stays unchecked, yet the database is
  // still saved.
  EXPECT_EQ(RecordValue(Medium(kTempBytes), "type"), "temporary");
  EXPECT_FALSE(ops->JednoCD2->isChecked());
  EXPECT_EQ(databaseSaves, 3);
}

TEST_F(MediaOperationsTest, RemovingAMediumAsksAndDeletesItsUnsharedPictures) {
  const std::string a = Picture("{A}"), c = Picture("{C}");
  // Gama now shares Beta's guid, so {B}.jpg is used by a film on another medium.
  store.SetValue(FilmsOf(Medium("002 Komedie"))[0], "guid", "{B}");  // a pasted copy of Beta
  const std::string b = Picture("{B}");
  Select("001", 0);
  // The first removal is answered No, and the medium count stays 2.
  dialogs.answer(DlgNo);
  ops->acRemoveMedium->trigger();
  EXPECT_EQ(MediaOf(store).size(), 2u);
  dialogs.answer(DlgYes);
  ops->acRemoveMedium->trigger();
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("Přejete si označené medium \"001\" smazat ze seznamu ?"));
  EXPECT_EQ(dialogs.messages()[1].kind, DlgKind::Warning);
  EXPECT_EQ(dialogs.messages()[1].caption, QStringLiteral("Dotaz"));
  // Only the picture no remaining film uses is deleted. {B} survives through Gama, and {C} belongs
  // to the other medium.
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_TRUE(std::filesystem::exists(b));
  EXPECT_TRUE(std::filesystem::exists(c));
  EXPECT_EQ(Medium("001"), nullptr);
  EXPECT_EQ(TreeTexts(), QStringList{"002 Komedie"});
  // After removal, the remaining medium is selected with its single film.
  EXPECT_EQ(browser->SelectedMedium(), Medium("002 Komedie"));
  EXPECT_EQ(browser->FilmCount(), 1);
}

TEST_F(MediaOperationsTest, RemovingAFilmAsksAboutItAndItsPicture) {
  struct Case {
    std::vector<DlgButton> answers;
    bool filmGone, pictureGone;
  };
  // No stops at the film question. Yes then No removes the film but keeps its picture. Yes then
  // Yes removes both.
  const Case cases[] = {{{DlgNo}, false, false}, {{DlgYes, DlgNo}, true, false}, {{DlgYes, DlgYes}, true, true}};
  for (const Case& c : cases) {
    // Each case starts again from SetUp.
    SetUp();
    const std::string picture = Picture("{A}");
    Select("001", 0);
    for (DlgButton b : c.answers) dialogs.answer(b);
    ops->acRemoveFilm->trigger();
    EXPECT_EQ(Film("Alfa") == nullptr, c.filmGone);
    EXPECT_EQ(!std::filesystem::exists(picture), c.pictureGone);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Určitě si přejete film \"Alfa\" smazat ze seznamu ?"));
    if (c.answers.size() > 1) {
      EXPECT_TRUE(dialogs.messages()[1].text.startsWith(QStringLiteral("Přejete si smazat i obrázek?\n\n")));
      EXPECT_EQ(dialogs.messages()[1].defaultButton, DlgNo);  // Enter keeps a picture others may share
    }
    if (c.filmGone) {
      EXPECT_EQ(browser->SelectedFilm(), Film("Beta"));  // the next film takes the place
    }
    // The log is cleared so the next case reads its messages from index 0.
    dialogs.clearLog();
  }
}

TEST_F(MediaOperationsTest, RemovingAFilmWithoutPictureAsksOnce) {
  // Beta has no picture file, so only the film question is asked.
  Select("001", 1);
  dialogs.answer(DlgYes);
  ops->acRemoveFilm->trigger();
  EXPECT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(Film("Beta"), nullptr);
  EXPECT_EQ(browser->SelectedFilm(), Film("Alfa"));  // no item at the old index: the first stays
}

TEST_F(MediaOperationsTest, NewFilmDialogNamesTheFilmOrRemovesItOnCancel) {
  Select("002 Komedie", 0);
  WhenModal([](QDialog* d) {
    d->findChild<QLineEdit*>(QStringLiteral("edMovieName"))->setText(QStringLiteral(" Nový film"));
    d->accept();
  });
  ops->acAddFilm->trigger();
  // The leading space of the typed name is kept in the stored name.
  TDtNode* named = Film(" Nov\xFD film");
  ASSERT_NE(named, nullptr);
  // 38 characters is the length of a braced GUID: 36 characters plus the two braces.
  EXPECT_EQ(RecordValue(named, "guid").size(), 38u);
  EXPECT_EQ(browser->SelectedFilmText(), QStringLiteral(" Nový film"));
  EXPECT_EQ(detail->shown, named);
  EXPECT_EQ(searches, QStringList{QStringLiteral(" Nový film 111")});  // "search now" is ticked by default

  // Accepting without a name stores "- NoName -" and starts no search.
  WhenModal([](QDialog* d) { d->accept(); });
  ops->acAddFilm->trigger();
  EXPECT_NE(Film("- NoName -"), nullptr);
  WhenModal([](QDialog* d) {
    d->findChild<QLineEdit*>(QStringLiteral("edMovieName"))->setText(QStringLiteral("Bez hledání"));
    // Unticking FDB leaves "101" in the search record.
    d->findChild<QCheckBox*>(QStringLiteral("chkFDB"))->click();
    d->accept();
  });
  ops->acAddFilm->trigger();
  WhenModal([](QDialog* d) {
    d->findChild<QLineEdit*>(QStringLiteral("edMovieName"))->setText(QStringLiteral("Ani teď"));
    d->findChild<QCheckBox*>(QStringLiteral("chkDownloadInfoNow"))->click();
    d->accept();
  });
  ops->acAddFilm->trigger();
  // No search for a film without a name, nor without "search now"; the sites as ticked.
  EXPECT_EQ(searches, (QStringList{QStringLiteral(" Nový film 111"), QStringLiteral("Bez hledání 101")}));

  Select("001");
  dialogs.answer(DlgYes);
  // On reject the film just added is removed again, through the usual removal question answered
  // Yes, so 001 keeps its two films.
  WhenModal([](QDialog* d) { d->reject(); });
  ops->acAddFilm->trigger();
  EXPECT_EQ(FilmsOf(Medium("001")).size(), 2u);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Určitě si přejete film \"- NoName -\" smazat ze seznamu ?"));
}

}  // namespace
