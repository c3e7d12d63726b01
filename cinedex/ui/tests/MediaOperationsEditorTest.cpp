// The media operations against the real detail editor: what they put into
// the editor must survive its save.

#include "CatalogueEdit.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FilmDetailEditor.h"
#include "FilmDetailHost.h"
#include "MediaBrowser.h"
#include "MediaOperations.h"
#include "MediaOperationsFixture.h"
#include "RootDir.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

using namespace cinedex;

namespace {

// The test is the window around both parts: the editor's host and the operations'.
class MediaOperationsEditorTest : public ::testing::Test, public MediaOperationsHost, public FilmDetailHost {
 protected:
  void SetUp() override {
    MediaTestApp();
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    SetRootDir(root);
    ASSERT_TRUE(store.ParseBuffer(
        "<root><main/><Medias><Medium type=\"dvd\" num=\"1\" name=\"001\">"
        "<Movie guid=\"{A}\" name=\"Alfa\" genre=\"Drama\"/></Medium>"
        "<Medium type=\"cd\" num=\"1\" name=\"002\"/></Medias>"
        "<Combos><Combo name=\"lang\" data=\"CZ\"/><Combo name=\"rezie\" data=\"\"/>"
        "<Combo name=\"genre\" data=\"Drama\"/><Combo name=\"actors\" data=\"\"/></Combos></root>"));
    window = std::make_unique<QWidget>();
    editor = new TFilmDetailEditor(store, *this, window.get());
    editor->LoadLookupLists(store);
    browser = new MediaBrowser(store, *editor, *this, window.get());
    browser->LoadMediaTree();
    ops = new MediaOperations(*this, *browser, *editor);
  }
  void TearDown() override { EXPECT_EQ(dialogs.unexpected(), 0); }

  QWidget* Window() override { return window.get(); }
  TDtStorage& Store() override { return store; }
  QString ProgramName() override { return QStringLiteral("Cinedex"); }
  QString TempMediumCaption() override { return QStringLiteral("Dočasné"); }
  bool AskSaveChanges() override { return editor->AskSaveChanges(); }
  bool SaveDatabase() override {
    editor->SaveLookupLists(store);
    ++databaseSaves;
    return true;
  }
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
};

TEST_F(MediaOperationsEditorTest, PastedFilmKeepsItsValuesThroughTheEditorsSave) {
  QGuiApplication::clipboard()->setText(
      QStringLiteral("name=Nový\r\ngenre=Akční,Sci-Fi\r\nyear=2001\r\nnum=2\r\nguid={A}\r\n"));
  browser->SelectMediumIndex(0);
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
  browser->SelectMediumIndex(0);
  dialogs.answerInput(QStringLiteral("{NEW}"));
  ops->btnGuidClick();
  EXPECT_EQ(RecordValue(FilmsOf(MediaOf(store)[0])[0], "guid"), "{NEW}");
  EXPECT_EQ(databaseSaves, 1);
}

TEST_F(MediaOperationsEditorTest, NamedNewFilmIsStoredByTheNextSave) {
  browser->SelectMediumIndex(1);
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
