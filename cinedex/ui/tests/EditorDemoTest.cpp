// The editor on the demo catalogue: every film shows without a message, and
// an edit survives a save and a fresh load of the file. When
// CINEDEX_EDITOR_SHOTS names a folder, pictures of the editor, the open tick
// list and the star strip are written there for a look by eye.
#include "FilmDetailFixture.h"

#include <QFile>
#include <QMouseEvent>
#include <QScreen>

using namespace cinedex;

namespace {

// The fixture is also the editor's FilmDetailHost. Of the host callbacks, only SaveDatabase does
// any work; the others are left empty.
class EditorDemo : public ::testing::Test, public FilmDetailHost {
 protected:
  // The demo catalogue and its JPGs are copied into a temporary folder, so saves and picture
  // lookups use the copy, never the demo sources.
  void SetUp() override {
    EditorApp();
    ASSERT_TRUE(dir.isValid());
    const QString demo = QStringLiteral(SUITE_SOURCE_DIR "/data/demo");
    QDir(dir.path()).mkpath(QStringLiteral("JPGs"));
    ASSERT_TRUE(QFile::copy(demo + QStringLiteral("/Cinedex.xml"), dir.filePath(QStringLiteral("Cinedex.xml"))));
    for (const QString& jpg : QDir(demo + QStringLiteral("/JPGs")).entryList(QDir::Files))
      QFile::copy(demo + QStringLiteral("/JPGs/") + jpg, dir.filePath(QStringLiteral("JPGs/") + jpg));
    ASSERT_TRUE(store.LoadFromFile(dir.filePath(QStringLiteral("Cinedex.xml")).toStdString()));
    SetRootDir(dir.path().toStdString() + "/");
    editor = std::make_unique<TFilmDetailEditor>(store, *this);
    ui = std::make_unique<EditorControls>(editor.get());
    editor->SetStretchPictures(true);
    editor->resize(820, 560);
    editor->show();
    // Waiting until the window is exposed lets the later grabs, focus changes and mouse events act
    // on a visible editor.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  }
  // The lookup lists go into the store and its sections are closed before the save. The save
  // writes the temporary copy, which the test reloads at the end.
  bool SaveDatabase() override {
    editor->SaveLookupLists(store);
    store.CloseAllSections();
    return store.SaveToFile(dir.filePath(QStringLiteral("Cinedex.xml")).toStdString());
  }
  void ShowFilmTitle(const QString&) override {}
  void FilmSaved() override {}
  void EditGuid() override {}
  void SearchTitle(int, const QString&) override {}

  void Focus(QWidget* w) {
    w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }
  void Shot(QPixmap picture, const char* name) {
    const QByteArray folder = qgetenv("CINEDEX_EDITOR_SHOTS");
    // Pictures are written only when the variable names a folder; otherwise each Shot call does
    // nothing.
    if (!folder.isEmpty()) picture.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name));
  }

  QTemporaryDir dir;
  TDtStorage store;
  ScriptedDialogs dialogs;
  std::unique_ptr<TFilmDetailEditor> editor;
  std::unique_ptr<EditorControls> ui;
};

TEST_F(EditorDemo, EveryFilmShowsAndAnEditIsSavedToTheFile) {
  TDtNode* withCover = nullptr;
  int films = 0;
  // Every film of every medium is loaded. Each load must leave the editor clean, and the first
  // film whose cover shows is kept for the edit.
  for (TDtNode* medium : MediaOf(store))
    for (TDtNode* film : FilmsOf(medium)) {
      editor->LoadFilmDetail(film);
      ++films;
      EXPECT_FALSE(editor->IsDirty());
      if (!withCover && !ui->imFilmCover->pixmap().isNull()) withCover = film;
    }
  ASSERT_GT(films, 0);
  EXPECT_TRUE(dialogs.messages().empty());
  ASSERT_NE(withCover, nullptr);

  editor->LoadFilmDetail(withCover);
  const std::string guid = RecordValue(withCover, "guid");
  Shot(editor->grab(), "editor.png");
  // A mouse move over the cover must bring up pnlInetTools.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), ui->imFilmCover->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(ui->imFilmCover, &move);
  EXPECT_TRUE(ui->pnlInetTools->isVisible());
  Shot(ui->gbFilmCover->grab(), "webpanel.png");
  Focus(ui->edDesc);
  ui->edDesc->selectAll();
  QTest::keyClicks(ui->edDesc, "upraveno");
  Focus(ui->meHodnoceni);
  ui->meHodnoceni->selectAll();
  // Typing "7250" into the rating mask is expected to reach the file as "72,50%".
  QTest::keyClicks(ui->meHodnoceni, "7250");
  ui->cmbHlActors->ShowPopup();
  QApplication::processEvents();
  ui->cmbHlActors->List()->item(0)->setCheckState(Qt::Checked);
  QApplication::processEvents();
  Shot(editor->screen()->grabWindow(0), "ticklist-screen.png");
  Shot(ui->cmbHlActors->Popup()->grab(), "ticklist.png");
  ui->cmbHlActors->HidePopup();
  Shot(QPixmap::fromImage(editor->RatingPicture()).scaled(480, 60), "stars.png");
  Shot(editor->grab(), "editor-dirty.png");
  QTest::keyClick(ui->edDesc, Qt::Key_Escape);
  // After Escape the editor must be clean, and the reload below must find both edits in the saved
  // file.
  EXPECT_FALSE(editor->IsDirty());

  TDtStorage again;
  // A fresh storage reads the saved file, and the edited film is found again by its guid.
  ASSERT_TRUE(again.LoadFromFile(dir.filePath(QStringLiteral("Cinedex.xml")).toStdString()));
  bool found = false;
  for (TDtNode* medium : MediaOf(again))
    for (TDtNode* film : FilmsOf(medium))
      if (RecordValue(film, "guid") == guid) {
        found = true;
        EXPECT_EQ(RecordValue(film, "desc"), "upraveno");
        EXPECT_EQ(RecordValue(film, "ratio"), "72,50%");
      }
  EXPECT_TRUE(found);
}

}  // namespace
