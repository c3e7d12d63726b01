#include "DialogService.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogService, StandardCaptionsByKind) {
  ScriptedDialogs dialogs;
  ShowMessage(nullptr, DlgKind::Question, "q", DlgYes | DlgNo);
  ShowMessage(nullptr, DlgKind::Error, "e");
  ShowMessage(nullptr, DlgKind::Warning, "w");
  ShowMessage(nullptr, DlgKind::Information, "i");
  ShowMessage(nullptr, DlgKind::Error, "own", DlgOk, "Vlastní");
  const QStringList expected = {"Dotaz", "Chyba", "Upozornění", "Informace", "Vlastní"};
  ASSERT_EQ(dialogs.messages().size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dialogs.messages()[size_t(i)].caption, expected[i]);
}

TEST(DialogService, ScriptedAnswersInOrderAndUnscriptedQuestionsCounted) {
  ScriptedDialogs dialogs;
  dialogs.answer(DlgNo);
  dialogs.answerInput(QString("abc"));
  dialogs.answerFile(std::nullopt);
  EXPECT_EQ(ShowMessage(nullptr, DlgKind::Question, "?", DlgYes | DlgNo | DlgCancel), DlgNo);
  EXPECT_EQ(AskText(nullptr, "c", "p").value_or("x"), "abc");
  EXPECT_FALSE(AskOpenFile(nullptr, "c", "/tmp", "*.xml").has_value());
  EXPECT_TRUE(dialogs.allAnswersUsed());
  EXPECT_EQ(dialogs.unexpected(), 0);

  // Unscripted: a question gets its most cautious button and is flagged; a notice is not.
  EXPECT_EQ(ShowMessage(nullptr, DlgKind::Question, "?", DlgYes | DlgNo | DlgCancel), DlgCancel);
  EXPECT_EQ(ShowMessage(nullptr, DlgKind::Information, "!"), DlgOk);
  EXPECT_EQ(dialogs.unexpected(), 1);
  // Unscripted text and file requests are cancelled and flagged.
  EXPECT_FALSE(AskText(nullptr, "c", "p").has_value());
  EXPECT_FALSE(AskSaveFile(nullptr, "c", "/tmp", "*.xml").has_value());
  EXPECT_EQ(dialogs.unexpected(), 3);
  EXPECT_EQ(dialogs.files()[0].mode, FileDialogMode::Open);
  EXPECT_EQ(dialogs.files()[1].mode, FileDialogMode::Save);
}

TEST(DialogService, NestedAnswerersRestoreThePreviousOne) {
  ScriptedDialogs outer;
  {
    ScriptedDialogs inner;
    ShowMessage(nullptr, DlgKind::Information, "inner");
    EXPECT_EQ(inner.messages().size(), 1u);
  }
  ShowMessage(nullptr, DlgKind::Information, "outer");
  ASSERT_EQ(outer.messages().size(), 1u);
  EXPECT_EQ(outer.messages()[0].text, "outer");
}

}  // namespace
