/*
 * Drives the text viewer dialog. WhenViewerOpens queues an action that runs once the modal viewer
 * is up and then rejects it, and ScriptedDialogs answers any save question. The tests cover an
 * edited Windows-1250 file with CRLF lines that is saved or left alone, a plain text source that
 * asks nothing, and a modeless viewer left open under its owner.
 */
#include "TextViewer.h"

#include "DialogService.h"
#include "TestApp.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The file's raw bytes; a file that cannot be opened reads as empty.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Acts on the modal viewer once it is up, then closes it.
void WhenViewerOpens(std::function<void(QDialog*, QTextEdit*)> act) {
  // The zero-delay timer runs after ShowTextViewer has started the dialog's loop. The editor is
  // found by its object name, "TextArea".
  QTimer::singleShot(0, [act] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    act(dlg, dlg->findChild<QTextEdit*>("TextArea"));
    dlg->reject();
  });
}

TEST(TextViewer, EditedFileIsOfferedForSavingAndYesWritesIt) {
  EnsureTestApp();
  QTemporaryDir dir;
  const QString path = dir.filePath("notes.txt");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Windows-1250 bytes with CRLF line ends; í and á are one byte each.
    f.write("prvn\xed\r\ndruh\xe1\r\n");
  }
  // One pass for each answer: No must leave the bytes as they were, and Yes must append the new
  // line encoded back to Windows-1250 with CRLF.
  for (DlgButton answer : {DlgNo, DlgYes}) {
    ScriptedDialogs dialogs;
    dialogs.answer(answer);
    QString title, shownText;
    WhenViewerOpens([&](QDialog* dlg, QTextEdit* area) {
      title = dlg->windowTitle();
      shownText = area->toPlainText();
      area->append("třetí");
    });
    ShowTextViewer(path, {}, "stav");
    EXPECT_EQ(title, "Prohlížeč zdroje: " + path);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Přejete si uložit změny?");
    EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Question);
    if (answer == DlgNo) {
      // The viewer shows the CRLF ends as plain newlines, with no empty line after the last one.
      EXPECT_EQ(shownText, "první\ndruhá");
      EXPECT_EQ(ReadAll(path), QByteArray("prvn\xed\r\ndruh\xe1\r\n"));
    } else {
      // The 'e' is written as \x65 because a hex escape is greedy: a plain 'e' after \xf8 would be
      // read as part of it.
      EXPECT_EQ(ReadAll(path), QByteArray("prvn\xed\r\ndruh\xe1\r\nt\xf8\x65t\xed\r\n"));
    }
  }
}

TEST(TextViewer, UneditedOrNonFileSourceAsksNothing) {
  EnsureTestApp();
  ScriptedDialogs dialogs;
  WhenViewerOpens([](QDialog*, QTextEdit* area) { area->append("změna"); });
  // A title and text with no file behind them: the edited text is returned, but no save question
  // is asked, nor for the read-only call below.
  const QString result = ShowTextViewer("Titulek", "řádek", "stav");
  EXPECT_EQ(result, "řádek\nzměna");
  WhenViewerOpens([](QDialog*, QTextEdit*) {});
  ShowTextViewer("Titulek", "řádek", "stav", {.readOnly = true});
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST(TextViewer, ModelessViewerStaysOpenWithItsOwner) {
  EnsureTestApp();
  ScriptedDialogs dialogs;
  auto* owner = new QWidget;
  // A modeless viewer returns at once with its text, leaving the dialog shown as a child of owner
  // named "TextViewer".
  const QString text = ShowTextViewer("Novinky", "a\nb", "Novinky v programu",
                                      {.height = 300, .modal = false, .readOnly = true, .owner = owner});
  EXPECT_EQ(text, "a\nb");
  auto* dlg = owner->findChild<QDialog*>("TextViewer");
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->height(), 300);
  EXPECT_EQ(dlg->findChild<QStatusBar*>()->currentMessage(), "Novinky v programu");
  // Deleting the owner deletes the viewer with it as a Qt child, and no question was raised.
  delete owner;
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
