/*
 * Exercises the dialog service in two ways. Real Qt dialogs are answered by a zero-delay timer
 * that fires once the modal loop runs. ScriptedDialogs records each message, text request and file
 * request and returns queued answers. The scripted tests show captions chosen by kind, answers
 * used in order, defaults for unscripted calls counted as unexpected, and nested answerers handing
 * back to the outer one.
 */
#include "DialogService.h"
#include "TestApp.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(DialogService, InputBoxShowsTheWholeProposal) {
  EnsureTestApp();
  const QString guid = QStringLiteral("{3A2B1C4D-5E6F-4071-8293-A4B5C6D7E8F9}");
  int visible = -1, needed = 0;
  QString entered;
  // The timer fires only after AskText has entered the dialog's event loop, so the active modal
  // widget is the input dialog. An ASSERT here returns only from the lambda.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    visible = edit->width();
    needed = edit->fontMetrics().horizontalAdvance(guid);
    // The text is changed before accepting, so the answer checked below must come from the edit,
    // not from the proposal.
    edit->setText(guid + QStringLiteral("x"));
    dialog->accept();
  });
  const std::optional<QString> answer = AskText(nullptr, QStringLiteral("Guid"), QStringLiteral("Guid filmu"), guid);
  // The edit must be wider than the pixel advance of the whole GUID, so none of it is scrolled out
  // of view.
  EXPECT_GT(visible, needed);
  EXPECT_EQ(answer, guid + QStringLiteral("x"));
}

TEST(DialogService, EnterTakesTheNamedDefaultButton) {
  EnsureTestApp();
  const struct {
    DlgButton named;
    DlgButton answer;
  } cases[] = {{DlgNo, DlgNo}, {DlgNone, DlgYes}};
  for (const auto& c : cases) {
    // A single-shot timer fires once, so it is armed again for each case.
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessage(nullptr, DlgKind::Question, "?", DlgYes | DlgNo, {}, c.named), c.answer) << c.named;
  }
}

TEST(DialogService, StandardCaptionsByKind) {
  ScriptedDialogs dialogs;
  ShowMessage(nullptr, DlgKind::Question, "q", DlgYes | DlgNo);
  ShowMessage(nullptr, DlgKind::Error, "e");
  ShowMessage(nullptr, DlgKind::Warning, "w");
  ShowMessage(nullptr, DlgKind::Information, "i");
  ShowMessage(nullptr, DlgKind::Error, "own", DlgOk, "Vlastní");
  const QStringList expected = {"Dotaz", "Chyba", "Upozornění", "Informace", "Vlastní"};
  // There is one record per call. The last call's own caption replaces the standard one for its
  // kind.
  ASSERT_EQ(dialogs.messages().size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dialogs.messages()[size_t(i)].caption, expected[i]);
}

TEST(DialogService, ScriptedAnswersInOrderAndUnscriptedQuestionsCounted) {
  ScriptedDialogs dialogs;
  dialogs.answer(DlgNo);
  dialogs.answerInput(QString("abc"));
  dialogs.answerFile(std::nullopt);
  // The queued answers are taken in order across kinds: the button, then the text, then an empty
  // file answer, which makes AskOpenFile return nothing.
  EXPECT_EQ(ShowMessage(nullptr, DlgKind::Question, "?", DlgYes | DlgNo | DlgCancel), DlgNo);
  EXPECT_EQ(AskText(nullptr, "c", "p").value_or("x"), "abc");
  EXPECT_FALSE(AskOpenFile(nullptr, "c", "/tmp", "*.xml").has_value());
  EXPECT_TRUE(dialogs.allAnswersUsed());
  EXPECT_EQ(dialogs.unexpected(), 0);

  // Unscripted: a question gets its most cautious button and is flagged; a notice is not.
  EXPECT_EQ(ShowMessage(nullptr, DlgKind::Question, "?", DlgYes | DlgNo | DlgCancel), DlgCancel);
  EXPECT_EQ(ShowMessage(nullptr, DlgKind::Information, "!"), DlgOk);
  // Only the question counted; the information notice got its Ok without being flagged.
  EXPECT_EQ(dialogs.unexpected(), 1);
  // Unscripted text and file requests are cancelled and flagged.
  EXPECT_FALSE(AskText(nullptr, "c", "p").has_value());
  EXPECT_FALSE(AskSaveFile(nullptr, "c", "/tmp", "*.xml").has_value());
  // The text and save requests raise the count by two. files() keeps both file requests in order,
  // the scripted open and the unscripted save, each with its mode.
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
  // Once inner is destroyed, messages reach outer again, and it saw none of inner's.
  ShowMessage(nullptr, DlgKind::Information, "outer");
  ASSERT_EQ(outer.messages().size(), 1u);
  EXPECT_EQ(outer.messages()[0].text, "outer");
}

}  // namespace
