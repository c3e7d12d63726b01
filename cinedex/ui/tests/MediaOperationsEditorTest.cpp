// The media operations against the real detail editor: what they put into
// the editor must survive its save.

#include "CatalogueEdit.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "EditorControls.h"
#include "FilmDetailEditor.h"
#include "FilmDetailHost.h"
#include "MediaBrowser.h"
#include "MediaOperations.h"
#include "MediaOperationsFixture.h"
#include "RootDir.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using namespace cinedex;

namespace {

// The test is the window around both parts: the editor's host and the operations'.
class MediaOperationsEditorTest : public ::testing::Test, public MediaOperationsHost, public FilmDetailHost {
 protected:
  // MediaTestApp must run before any widget is made, because widgets need the single QApplication.
  // The root is the temporary folder with a trailing slash so later paths can be joined by plain
  // string concatenation. The lookup lists offer one language (CZ) and one genre (Drama), with the
  // director and actor lists empty.
  void SetUp() override {
    MediaTestApp();
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    SetRootDir(root);
    Build("<Combos><Combo name=\"lang\" data=\"CZ\"/><Combo name=\"rezie\" data=\"\"/>"
          "<Combo name=\"genre\" data=\"Drama\"/><Combo name=\"actors\" data=\"\"/></Combos>");
  }
  // The two media with the lookup lists given; the window made anew.
  void Build(const std::string& combos) {
    // The old window goes first, and with it its children: the editor, browser and operations were
    // all made with the window as parent. Only then is the store they were built on cleared.
    window.reset();
    store.Clear();
    // Medium 0 is a DVD holding Alfa with guid {A}, and medium 1 is an empty CD. The Combos
    // section is appended last, so each call to Build varies only the lookup lists.
    ASSERT_TRUE(store.ParseBuffer(
        "<root><main/><Medias><Medium type=\"dvd\" num=\"1\" name=\"001\">"
        "<Movie guid=\"{A}\" name=\"Alfa\" genre=\"Drama\"/></Medium>"
        "<Medium type=\"cd\" num=\"1\" name=\"002\"/></Medias>" +
        combos + "</root>"));
    // The window owns every widget below; the raw pointers are not owned. The editor comes first
    // because the browser takes it as its detail side, and its lookup boxes are filled from Combos
    // before the tree loads. The operations come last because they need both.
    window = std::make_unique<QWidget>();
    editor = new TFilmDetailEditor(store, *this, window.get());
    editor->LoadLookupLists(store);
    browser = new MediaBrowser(store, *editor, *this, window.get());
    browser->LoadMediaTree();
    ops = new MediaOperations(*this, *browser, *editor);
  }
  // Any dialog raised without a scripted answer counts as unexpected and fails the test.
  void TearDown() override { EXPECT_EQ(dialogs.unexpected(), 0); }

  QWidget* Window() override { return window.get(); }
  TDtStorage& Store() override { return store; }
  QString ProgramName() override { return QStringLiteral("Cinedex"); }
  QString TempMediumCaption() override { return QStringLiteral("Dočasné"); }
  // The operations' save question goes through the real editor, so the editor's own dirty check
  // decides the answer.
  bool AskSaveChanges() override { return editor->AskSaveChanges(); }
  // Writing the editor's lookup lists back into the store is what puts new entries from a paste,
  // such as Sci-Fi, into Combos. No file is written here; the call is only counted.
  bool SaveDatabase() override {
    editor->SaveLookupLists(store);
    ++databaseSaves;
    return true;
  }
  // These callbacks route editor events into the browser and the operations. The shown title goes
  // to the browser, a saved film makes the browser re-sort, and a GUID edit runs the operations'
  // GUID button.
  void ShowFilmTitle(const QString& title) override { browser->SetSelectedFilmText(title); }
  void FilmSaved() override { browser->ResortFilms(); }
  void EditGuid() override { ops->btnGuidClick(); }
  void SearchTitle(int, const QString&) override {}

  QTemporaryDir dir;
  std::string root;
  TDtStorage store;
  ScriptedDialogs dialogs;
  std::unique_ptr<QWidget> window;
  TFilmDetailEditor* editor = nullptr;
  MediaBrowser* browser = nullptr;
  MediaOperations* ops = nullptr;  // a child of the window
  int databaseSaves = 0;
  void StartFilmSearch(const QString&, bool, bool, bool) override {}
};

// The clipboard holds one key=value pair per CRLF-ended line, in the same form the paste reads.
TEST_F(MediaOperationsEditorTest, PastedFilmKeepsItsValuesThroughTheEditorsSave) {
  QGuiApplication::clipboard()->setText(
      QStringLiteral("name=Nový\r\ngenre=Akční,Sci-Fi\r\nyear=2001\r\nnum=2\r\nguid={A}\r\n"));
  browser->SelectMediumIndex(0);
  ops->Vloit1Click();
  // After the paste, medium 0 holds Alfa first and the pasted film second.
  std::vector<TDtNode*> films = FilmsOf(MediaOf(store)[0]);
  ASSERT_EQ(films.size(), 2u);
  TDtNode* pasted = films[1];
  // RecordValue returns the store's byte string, so the expected texts are written as bytes rather
  // than as QStrings.
  EXPECT_EQ(FilmName(pasted), "Nov\xFD");
  // The pasted guid equals Alfa's: the paste keeps the given guid and does not make a new one.
  EXPECT_EQ(RecordValue(pasted, "guid"), "{A}");
  EXPECT_EQ(RecordValue(pasted, "genre"), "Ak\xE8n\xED,Sci-Fi");
  EXPECT_EQ(RecordValue(pasted, "year"), "2001");
  EXPECT_EQ(RecordValue(pasted, "num"), "2");
  // Alfa's genre is unchanged, so the editor's save touched only the pasted film.
  EXPECT_EQ(RecordValue(films[0], "genre"), "Drama");
  const std::vector<std::string> genres = LookupEntries(store, LookupList::Genre);
  // Sci-Fi was not in the genre list before the paste, and the database save added it.
  EXPECT_NE(std::find(genres.begin(), genres.end(), "Sci-Fi"), genres.end());
  EXPECT_GE(databaseSaves, 1);
  // Nothing is left unsaved: the paste's own save leaves the editor clean.
  EXPECT_FALSE(editor->IsDirty());
}

TEST_F(MediaOperationsEditorTest, NewGuidSurvivesTheEditorsSave) {
  browser->SelectMediumIndex(0);
  // The answer is queued before the button is clicked, because the operation asks for the new GUID
  // through the scripted input dialog.
  dialogs.answerInput(QStringLiteral("{NEW}"));
  ops->btnGuidClick();
  EXPECT_EQ(RecordValue(FilmsOf(MediaOf(store)[0])[0], "guid"), "{NEW}");
  EXPECT_EQ(databaseSaves, 1);
}

TEST_F(MediaOperationsEditorTest, NamedNewFilmIsStoredByTheNextSave) {
  browser->SelectMediumIndex(1);
  // The handler is queued before the action, so it runs inside the naming dialog's event loop: it
  // types the name and accepts.
  WhenModal([](QDialog* d) {
    d->findChild<QLineEdit*>(QStringLiteral("edMovieName"))->setText(QStringLiteral("Třetí"));
    d->accept();
  });
  ops->acAddFilmExecute();
  editor->SaveFilm();
  // Medium 1 was empty, so the named film is its only one, and it is stored only after SaveFilm.
  ASSERT_EQ(FilmsOf(MediaOf(store)[1]).size(), 1u);
  EXPECT_EQ(FilmName(FilmsOf(MediaOf(store)[1])[0]), "T\xF8\x65t\xED");
}

// What paste puts into the lookup lists and the film equals what typing the
// same text into the box gives.
TEST_F(MediaOperationsEditorTest, PasteTakesLookupTextsAsTypingThemDoes) {
  // Two languages, one director and two genres, so a case can match an existing entry.
  const std::string combos =
      "<Combos><Combo name=\"lang\" data=\"CZ,EN\"/><Combo name=\"rezie\" data=\"Re\x9Eis\xE9r 1\"/>"
      "<Combo name=\"genre\" data=\"Drama,Komedie\"/><Combo name=\"actors\" data=\"\"/></Combos>";
  struct Case {
    const char* key;
    const char* box;
    QString text;
    std::string value;  // the film's value afterwards; the lists stay as they were
  };
  // Each case gives a paste key, the editor box for the same field, the text, and the value the
  // film ends with. For example, "cz" becomes "CZ", " EN" loses its leading space, and
  // "komedie,Drama" becomes "Komedie,Drama"; no list gains an entry.
  const Case cases[] = {
      {"rezie", "cmbRezie", QStringLiteral("režisér 1"), "Re\x9Eis\xE9r 1"},
      {"lang2", "cmbLang2", QStringLiteral("cz"), "CZ"},
      {"lang1", "cmbLang1", QStringLiteral(" EN"), "EN"},
      {"genre", "cmbGenre", QStringLiteral("komedie,Drama"), "Komedie,Drama"},
  };
  struct Outcome {
    std::string value, lists;
  };
  // Reads the first film of medium 1 and joins every Combo's data with a trailing '|'. With four
  // combos and empty actors this ends in "||".
  auto outcome = [this](const char* key) {
    Outcome o{RecordValue(FilmsOf(MediaOf(store)[1]).at(0), key), {}};
    for (const TDtNode* c : FindSection(store.Root(), "Combos")->Sections()) o.lists += RecordValue(c, "data") + "|";
    return o;
  };
  // Both runs of a case start from a fresh Build, so neither the paste nor the typing sees the
  // other's changes.
  for (const Case& c : cases) {
    Build(combos);
    browser->SelectMediumIndex(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("name=Nový\r\n%1=%2\r\n").arg(QLatin1String(c.key), c.text));
    ops->Vloit1Click();
    const Outcome pasted = outcome(c.key);

    Build(combos);
    browser->SelectMediumIndex(1);
    // No modal handler is queued here, so this run relies on the call adding the film without
    // showing its naming dialog.
    ops->acAddFilmExecute(false);
    QWidget* box = editor->findChild<QWidget*>(QLatin1String(c.box));
    ASSERT_NE(box, nullptr) << c.box;
    // The tick-list's add command works on the focused box, so the window is shown, the box's edit
    // is activated and events are processed before PopCombosAdd asks for the text.
    if (auto* ticks = qobject_cast<TCheckedComboBox*>(box)) {
      // A tick-list box takes a typed text through "Přidat...".
      window->show();
      ticks->Edit()->activateWindow();
      ticks->Edit()->setFocus();
      QApplication::processEvents();
      dialogs.answerInput(c.text);
      editor->PopCombosAdd();
    } else {
      // Typed (keyClicks knows no "ž"), then Enter, which does what leaving does.
      qobject_cast<QComboBox*>(box)->setEditText(c.text);
      QTest::keyClick(box, Qt::Key_Return);
    }
    // SaveFilm moves the editor's values into the film so that outcome reads what was typed.
    editor->SaveFilm();
    const Outcome typed = outcome(c.key);

    EXPECT_EQ(pasted.value, c.value) << c.key;
    EXPECT_EQ(typed.value, c.value) << c.key;
    // Paste and typing must leave identical lists, and these equal the lists given to Build: no
    // case adds an entry.
    EXPECT_EQ(pasted.lists, typed.lists) << c.key;
    EXPECT_EQ(pasted.lists, "CZ,EN|Re\x9Eis\xE9r 1|Drama,Komedie||") << c.key;
  }
}

// The pasted film's line in the catalogue is the line the editor writes for
// the same film typed in.
TEST_F(MediaOperationsEditorTest, PastedFilmIsWrittenAsTheEditorWritesIt) {
  browser->SelectMediumIndex(0);
  QGuiApplication::clipboard()->setText(QStringLiteral(
      "name=Noční vlak\r\nlang1=CZ\r\ngenre=Drama\r\ncas=1:52:00\r\nratio=85,50%\r\nyear=1999\r\n"
      "url_csfd=http://x\r\nsource=1\r\nguid={P}\r\n"));
  ops->Vloit1Click();
  TDtNode* pasted = FilmsOf(MediaOf(store)[0]).at(1);

  // The typed twin gets the same guid {P}, so the guid attribute cannot differ. RefreshFilms puts
  // it into the browser's list and ShowFilm loads it into the editor; the assert makes sure the
  // edits below land on it.
  TDtNode* typed = ::AddFilm(store, MediaOf(store)[0], "- NoName -", "{P}");
  browser->RefreshFilms();
  browser->ShowFilm(typed);
  ASSERT_EQ(editor->Film(), typed);
  EditorControls ui(editor);
  ui.edTitle->setText(QStringLiteral("Noční vlak"));
  // The index is found by text; CZ is in the language list from SetUp.
  ui.cmbLang1->setCurrentIndex(ui.cmbLang1->findText(QStringLiteral("CZ")));
  ui.cmbGenre->SetChecked(ui.cmbGenre->IndexOf(QStringLiteral("Drama")), true);
  ui.dtpTime->setTime(QTime(1, 52, 0));
  ui.meHodnoceni->setText(QStringLiteral("85,50%"));
  ui.edYear->setText(QStringLiteral("1999"));
  ui.edURL->setText(QStringLiteral("http://x"));
  // The second radio button is the one whose saved value matches the pasted "source=1".
  ui.rgSource->findChildren<QRadioButton*>().at(1)->setChecked(true);
  editor->SaveFilm();

  // Copies the film's values in order into a one-section storage and serialises it, so the
  // comparison covers attribute order as well as values.
  auto line = [](const TDtNode* film) {
    TDtStorage one;
    one.OpenSection("Movie");
    for (const TDtNode* v : film->Children()) one.SetCurrentValue(v->Name(), v->Value());
    one.CloseAllSections();
    return one.SaveToString();
  };
  EXPECT_EQ(line(pasted), line(typed));
  // The name must be followed directly by altr_title1, so the pasted film also writes that
  // attribute in the editor's position.
  EXPECT_NE(line(pasted).find("name=\"No\xE8n\xED vlak\" altr_title1"), std::string::npos) << line(pasted);
}

}  // namespace
