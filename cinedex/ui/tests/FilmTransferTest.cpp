/*
 * Tests for copying, cutting, pasting and dragging films and for the guid prompt, run on the media
 * operations fixture. The clipboard format is key=value lines ended by CRLF. Each test selects a
 * medium and film, triggers an action or calls its click handler directly, then checks the store,
 * the browser selection, the detail part's counters and the recorded dialogs.
 */
#include "MediaOperationsFixture.h"

#include "CatalogueEdit.h"
#include "XmlUtil.h"

#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>

using namespace cinedex;

namespace {

using FilmTransferTest = MediaOperationsTest;

// Copy writes only the non-empty values, each as key=value followed by CRLF.
TEST_F(FilmTransferTest, CopyPutsTheNonEmptyValuesOnTheClipboard) {
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  Select("001", 0);
  ops->Koprovat1->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("name=Alfa\r\ngenre=Drama\r\nyear=1999\r\nguid={A}\r\n"));

  browser->ClearFilms();  // no film selected: the clipboard keeps its text
  ops->Koprovat1Click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("name=Alfa\r\ngenre=Drama\r\nyear=1999\r\nguid={A}\r\n"));
}

// The pasted film keeps guid {A} even though Alfa already has it. Genre entries missing from the
// lookup list are appended, while EN is already in the language list and is not added again. The
// pasted film ends up selected, shown and saved once, and no message appears.
TEST_F(FilmTransferTest, PasteMakesAFilmWithTheSameGuidAndANewGenreEntry) {
  QGuiApplication::clipboard()->setText(
      QStringLiteral("name=Nový\r\ngenre=Akční,Sci-Fi\r\nlang1=EN\r\ncas=nic\r\nguid={A}\r\n"));
  Select("002 Komedie", 0);
  ops->Vloit1->trigger();
  TDtNode* pasted = Film("Nov\xFD");
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Parent(), Medium("002 Komedie"));
  EXPECT_EQ(RecordValue(pasted, "guid"), "{A}");
  EXPECT_EQ(RecordValue(pasted, "genre"), "Ak\xE8n\xED,Sci-Fi");
  // The default "none" tells an absent key from a stored empty value, so desc must exist and be
  // empty.
  EXPECT_EQ(RecordValue(pasted, "desc", "none"), "");
  // When the clipboard time does not parse, the pasted film gets 1:30:00.
  EXPECT_EQ(RecordValue(pasted, "cas", "none"), "1:30:00");  // "nic" is no time
  EXPECT_EQ(LookupEntries(store, LookupList::Genre), (std::vector<std::string>{"Drama", "Ak\xE8n\xED", "Sci-Fi"}));
  EXPECT_EQ(LookupEntries(store, LookupList::Lang), (std::vector<std::string>{"CZ", "EN"}));
  EXPECT_EQ(browser->SelectedFilm(), pasted);
  EXPECT_EQ(browser->SelectedFilmText(), QStringLiteral("Nový"));
  EXPECT_EQ(detail->shown, pasted);
  EXPECT_EQ(detail->saves, 1);
  EXPECT_TRUE(dialogs.messages().empty());
}

// An empty clipboard, a text without a name key and a name of blanks add no film to 001, which
// keeps its two. Each of the three pastes still saves, so saves reaches 3.
TEST_F(FilmTransferTest, PasteWithoutANameAddsNothingButStillSaves) {
  for (const char* text : {"", "desc=x\r\nguid={A}", "name=  \r\n"}) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    Select("001", 0);
    ops->Vloit1Click();
    EXPECT_EQ(FilmsOf(Medium("001")).size(), 2u) << text;
  }
  EXPECT_EQ(detail->saves, 3);
}

// Beta is renamed to the placeholder name so the test can check that a paste with no medium
// selected does not overwrite a film of that name.
TEST_F(FilmTransferTest, PasteWithNoMediumSelectedChangesNoFilm) {
  store.SetValue(Film("Beta"), "name", "- NoName -");
  C().tvMedia->setCurrentItem(nullptr);
  QGuiApplication::clipboard()->setText(QStringLiteral("name=Nový\r\nguid={A}\r\n"));
  ops->Vloit1Click();
  EXPECT_EQ(FilmsOf(Medium("001")).size(), 2u);
  EXPECT_NE(Film("- NoName -"), nullptr);
  EXPECT_EQ(Film("Nov\xFD"), nullptr);
}

// Cutting removes the film from the catalogue but keeps its cover file, and the selection moves on
// to Beta. Pasting into Komedie then recreates the film with its guid and values.
TEST_F(FilmTransferTest, CutAndPasteMovesTheFilmWithItsGuidAndPicture) {
  const std::string picture = Picture("{A}");
  Select("001", 0);
  ops->V1->trigger();
  EXPECT_EQ(Film("Alfa"), nullptr);
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_EQ(browser->SelectedFilm(), Film("Beta"));
  Select("002 Komedie");
  ops->Vloit1->trigger();
  TDtNode* moved = Film("Alfa");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Parent(), Medium("002 Komedie"));
  EXPECT_EQ(RecordValue(moved, "guid"), "{A}");
  EXPECT_EQ(RecordValue(moved, "year"), "1999");
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FilmTransferTest, DroppingTheSelectedFilmOnAMediumMovesIt) {
  Select("001", 1);
  TDtNode* beta = Film("Beta");
  QTreeWidget* tree = C().tvMedia;
  window->resize(400, 300);
  window->show();
  const QPoint onKomedie = tree->visualItemRect(tree->topLevelItem(1)).center();
  // This point lies near the bottom-left of the viewport, below both medium rows, so a drop there
  // hits no medium.
  const QPoint nowhere(5, tree->viewport()->height() - 2);

  // A drag from another program (no source here) is refused at every step,
  // so that program deletes nothing, and moves nothing.
  QMimeData mime;
  mime.setText(QStringLiteral("name=x"));
  QDragEnterEvent enter(onKomedie, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::ShiftModifier);
  QCoreApplication::sendEvent(tree->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  QDragMoveEvent over(onKomedie, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree->viewport(), &over);
  EXPECT_FALSE(over.isAccepted());
  QDropEvent drop(QPointF(onKomedie), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree->viewport(), &drop);
  EXPECT_FALSE(drop.isAccepted());
  EXPECT_EQ(beta->Parent(), Medium("001"));
  ops->tvMediaDragDrop(C().lbxFilms, nowhere);
  EXPECT_EQ(beta->Parent(), Medium("001"));

  // A drop on Komedie appends Beta as its last film and selects that medium, whose list then shows
  // two films, while 001 keeps one.
  ops->tvMediaDragDrop(C().lbxFilms, onKomedie);
  EXPECT_EQ(beta->Parent(), Medium("002 Komedie"));
  EXPECT_EQ(FilmsOf(Medium("002 Komedie")).back(), beta);
  EXPECT_EQ(browser->SelectedMedium(), Medium("002 Komedie"));
  EXPECT_EQ(browser->FilmCount(), 2);
  EXPECT_EQ(FilmsOf(Medium("001")).size(), 1u);
}

TEST_F(FilmTransferTest, OwnFilmDragIsAnsweredAsACopySoTheListKeepsItsRows) {
  Select("001", 0);
  QMimeData mime;
  const QPoint at(5, 5);
  // Qt removes the dragged row from the list when the drop answers a move;
  // Shift proposes one, Ctrl and no key propose a copy.
  struct Case { QObject* source; Qt::KeyboardModifiers keys; Qt::DropActions possible; bool taken; };
  const Case cases[] = {
      {C().lbxFilms, Qt::ShiftModifier, Qt::CopyAction | Qt::MoveAction, true},
      {C().lbxFilms, Qt::NoModifier, Qt::CopyAction | Qt::MoveAction, true},
      {C().lbxFilms, Qt::ControlModifier, Qt::CopyAction | Qt::MoveAction, true},
      {C().lbxFilms, Qt::NoModifier, Qt::MoveAction, false},  // no copy to answer with
      {C().tvMedia, Qt::ShiftModifier, Qt::CopyAction | Qt::MoveAction, false},
      {nullptr, Qt::ShiftModifier, Qt::CopyAction | Qt::MoveAction, false},  // another program
  };
  for (const Case& c : cases) {
    QDragMoveEvent over(at, c.possible, &mime, Qt::LeftButton, c.keys);
    // tvMediaDragOver reports whether it took the drag. Only drags from the film list that can be
    // answered with a copy are taken, and the answer is always a copy.
    EXPECT_EQ(ops->tvMediaDragOver(&over, c.source), c.taken) << int(c.keys);
    EXPECT_EQ(over.isAccepted(), c.taken) << int(c.keys);
    if (c.taken) {
      EXPECT_EQ(over.dropAction(), Qt::CopyAction) << int(c.keys);
    }
  }
}

// With no film selected, only an error message appears and no prompt is shown. The scripted
// answers are then used in turn: a cancel leaves {A} in place, and the second prompt, prefilled
// with the current guid, stores {NEW}. Only that accepted change saves, so saves is 1.
TEST_F(FilmTransferTest, GuidIsAskedStoredAndTheFilmSaved) {
  browser->ClearFilms();
  ops->btnGuidClick();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Není vybrán žádný film !"));
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Error);

  Select("001", 0);
  dialogs.answerInput(std::nullopt);
  dialogs.answerInput(QStringLiteral("{NEW}"));
  ops->btnGuidClick();
  EXPECT_EQ(RecordValue(Film("Alfa"), "guid"), "{A}");
  ops->btnGuidClick();
  ASSERT_EQ(dialogs.inputs().size(), 2u);
  EXPECT_EQ(dialogs.inputs()[1].caption, QStringLiteral("Guid"));
  EXPECT_EQ(dialogs.inputs()[1].prompt, QStringLiteral("Guid filmu \"Alfa\""));
  EXPECT_EQ(dialogs.inputs()[1].initial, QStringLiteral("{A}"));
  EXPECT_EQ(RecordValue(Film("Alfa"), "guid"), "{NEW}");
  EXPECT_EQ(detail->saves, 1);
  EXPECT_EQ(detail->shown, Film("Alfa"));
}

}  // namespace
