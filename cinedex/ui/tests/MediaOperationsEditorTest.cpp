// The media operations against the real detail editor: what they put into
// the editor must survive its save.

#include "BrowserMediaHost.h"
#include "CatalogueEdit.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FilmDetailEditor.h"
#include "MediaBrowser.h"
#include "MediaOperations.h"
#include "MediaOperationsFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

class MediaOperationsEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MediaTestApp();
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    ASSERT_TRUE(store.ParseBuffer(
        "<root><main/><Medias><Medium type=\"dvd\" num=\"1\" name=\"001\">"
        "<Movie guid=\"{A}\" name=\"Alfa\" genre=\"Drama\"/></Medium>"
        "<Medium type=\"cd\" num=\"1\" name=\"002\"/></Medias>"
        "<Combos><Combo name=\"lang\" data=\"CZ\"/><Combo name=\"rezie\" data=\"\"/>"
        "<Combo name=\"genre\" data=\"Drama\"/><Combo name=\"actors\" data=\"\"/></Combos></root>"));
    window = std::make_unique<QWidget>();
    editor = new TFilmDetailEditor(store, root, window.get());
    editor->SaveDatabase = [this] {
      editor->SaveLookupLists(store);
      ++databaseSaves;
    };
    editor->LoadLookupLists(store);
    browser = new MediaBrowser(store, *editor, window.get());
    browser->LoadMediaTree();
    BrowserMediaHostParts parts;
    parts.window = window.get();
    parts.store = &store;
    parts.browser = browser;
    parts.detail = editor;
    parts.rootDir = root;
    parts.programName = QStringLiteral("Cinedex");
    parts.tempMediumCaption = [] { return QStringLiteral("Dočasné"); };
    parts.askSaveChanges = [this] { return editor->AskSaveChanges(); };
    parts.saveDatabase = [this] { return editor->SaveDatabase(), true; };
    host = std::make_unique<BrowserMediaHost>(parts);
    ops = std::make_unique<MediaOperations>(*host);
  }
  void TearDown() override { EXPECT_EQ(dialogs.unexpected(), 0); }

  QTemporaryDir dir;
  std::string root;
  TDtStorage store;
  ScriptedDialogs dialogs;
  std::unique_ptr<QWidget> window;
  TFilmDetailEditor* editor = nullptr;
  MediaBrowser* browser = nullptr;
  std::unique_ptr<BrowserMediaHost> host;
  std::unique_ptr<MediaOperations> ops;
  int databaseSaves = 0;
};

TEST_F(MediaOperationsEditorTest, PastedFilmKeepsItsValuesThroughTheEditorsSave) {
  QGuiApplication::clipboard()->setText(
      QStringLiteral("name=Nový\r\ngenre=Akční,Sci-Fi\r\nyear=2001\r\nnum=2\r\nguid={A}\r\n"));
  host->SelectMediumIndex(0);
  ops->Vloit1Click();
  std::vector<TDtNode*> films = FilmsOf(MediaOf(store)[0]);
  ASSERT_EQ(films.size(), 2u);
  TDtNode* pasted = films[1];
  EXPECT_EQ(FilmName(pasted), "Nov\xFD");
  EXPECT_EQ(RecordValue(pasted, "guid"), "{A}");
  EXPECT_EQ(RecordValue(pasted, "genre"), "Ak\xE8n\xED,Sci-Fi");
  EXPECT_EQ(RecordValue(pasted, "year"), "2001");
  EXPECT_EQ(RecordValue(pasted, "num"), "2");
  EXPECT_EQ(RecordValue(films[0], "genre"), "Drama");
  const std::vector<std::string> genres = LookupEntries(store, LookupList::Genre);
  EXPECT_NE(std::find(genres.begin(), genres.end(), "Sci-Fi"), genres.end());
  EXPECT_GE(databaseSaves, 1);
  EXPECT_FALSE(editor->IsDirty());
}

TEST_F(MediaOperationsEditorTest, NewGuidSurvivesTheEditorsSave) {
  host->SelectMediumIndex(0);
  dialogs.answerInput(QStringLiteral("{NEW}"));
  ops->btnGuidClick();
  EXPECT_EQ(RecordValue(FilmsOf(MediaOf(store)[0])[0], "guid"), "{NEW}");
  EXPECT_EQ(databaseSaves, 1);
}

TEST_F(MediaOperationsEditorTest, NamedNewFilmIsStoredByTheNextSave) {
  host->SelectMediumIndex(1);
  WhenModal([](QDialog* d) {
    d->findChild<QLineEdit*>(QStringLiteral("edMovieName"))->setText(QStringLiteral("Třetí"));
    d->accept();
  });
  ops->acAddFilmExecute();
  editor->SaveFilm();
  ASSERT_EQ(FilmsOf(MediaOf(store)[1]).size(), 1u);
  EXPECT_EQ(FilmName(FilmsOf(MediaOf(store)[1])[0]), "T\xF8\x65t\xED");
}

}  // namespace
