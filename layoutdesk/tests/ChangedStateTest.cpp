#include "MainFormFixture.h"

#include <QLabel>

using namespace layoutdesk;

namespace {

class ChangedState : public MainFormFixture {
 protected:
  bool captionMarked() const { return form.windowTitle().endsWith(QStringLiteral(" *")); }
  // Two pages with an element on each, saved.
  QString twoPageTemplate() {
    create(form.acNewLabel, 1, QPoint(10, 10));
    form.acNewPageExecute();
    create(form.acNewLine, 0, QPoint(20, 20));
    dialogs.answerFile(temp("two.ret"));
    EXPECT_TRUE(form.acSaveTemplateExecute());
    return temp("two.ret");
  }
};

TEST_F(ChangedState, CaptionMarksChangesUntilSaved) {
  EXPECT_FALSE(captionMarked());
  create(form.acNewBevel, 1, QPoint(10, 10));
  form.Checkpoint();
  EXPECT_TRUE(captionMarked());
  dialogs.answerFile(temp("a.ret"));
  ASSERT_TRUE(form.acSaveTemplateExecute());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Layoutdesk %1 - a.ret").arg(TfMainForm::Version()));
  // Undoing back to the saved state clears the mark again.
  surface()->Elements().front()->move(200, 200);
  form.Checkpoint();
  EXPECT_TRUE(captionMarked());
  form.acUndo->trigger();
  EXPECT_FALSE(captionMarked());
}

TEST_F(ChangedState, NewOpenAndCloseAskBeforeDroppingChanges) {
  const QString other = copyOfSample("Seznam filmu.ret", "other.ret");
  create(form.acNewBevel, 1, QPoint(10, 10));
  const std::string changed = savedText();
  // Storno keeps everything, for each of the three ways out.
  dialogs.answer(DlgCancel);
  form.acNewReportExecute();
  dialogs.answer(DlgCancel);
  form.OpenTemplate(other);
  dialogs.answer(DlgCancel);
  EXPECT_FALSE(form.close());
  ASSERT_EQ(dialogs.messages().size(), 3u);
  for (const MessageRequest& m : dialogs.messages()) {
    EXPECT_EQ(m.text, QStringLiteral("Uložit změny?"));
    EXPECT_EQ(m.caption, QStringLiteral("Dotaz"));
    EXPECT_EQ(m.buttons, DlgYes | DlgNo | DlgCancel);
  }
  EXPECT_EQ(savedText(), changed);
  EXPECT_TRUE(form.FileName().isEmpty());
  EXPECT_TRUE(captionMarked());
  // Ano saves first, then the command goes on.
  dialogs.answer(DlgYes);
  dialogs.answerFile(temp("kept.ret"));
  dialogs.answer(DlgYes);  // delete the element shown
  dialogs.answer(DlgNo);   // the other file's own layout
  form.OpenTemplate(other);
  EXPECT_EQ(form.FileName(), other);
  EXPECT_NE(ReadAll(temp("kept.ret")).find("T_QvBevel"), std::string::npos);
  EXPECT_FALSE(captionMarked());
  EXPECT_TRUE(dialogs.allAnswersUsed());
  // Nothing changed: no question.
  dialogs.clearLog();
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ChangedState, NewTemplateIsOneEmptyPage) {
  const QString two = twoPageTemplate();
  dialogs.answer(DlgYes);  // delete the element shown
  dialogs.answer(DlgNo);   // the file's own layout
  form.OpenTemplate(two);
  ASSERT_EQ(form.PageCount(), 2);
  dialogs.answer(DlgYes);  // delete the element shown
  dialogs.answer(DlgYes);  // keep the layout
  form.acNewReportExecute();
  EXPECT_EQ(form.PageCount(), 1);
  EXPECT_EQ(form.lblPages->text(), QStringLiteral("1/1"));
  dialogs.answerFile(temp("new.ret"));
  ASSERT_TRUE(form.acSaveTemplateExecute());
  const std::string saved = ReadAll(temp("new.ret"));
  size_t pages = 0;
  for (size_t at = saved.find("<page"); at != std::string::npos; at = saved.find("<page", at + 1)) ++pages;
  EXPECT_EQ(pages, 1u) << saved;
  EXPECT_EQ(saved.find("T_QvLine"), std::string::npos);
  EXPECT_EQ(saved.find("TLabel"), std::string::npos);
}

}  // namespace
