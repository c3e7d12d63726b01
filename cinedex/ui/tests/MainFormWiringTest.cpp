// The real main window with the real detail editor and the media operations:
// the hooks between them, the menus, the film list's keys and the Guid button.

#include "BrowserControls.h"
#include "EditorControls.h"
#include "FilmDetailEditor.h"
#include "MediaOperations.h"
#include "MainFormFixture.h"
#include "MediaOperationsFixture.h"
#include "RootDir.h"
#include "Translate.h"
#include "uMainForm.h"
#include "uPrePrint.h"
#include "CatalogueRecords.h"

#include <QClipboard>
#include <QCursor>
#include <QListWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>

using namespace cinedex;

namespace {

// Medium 0 is a CD named 001 holding Beta and Gama, and medium 1 is a DVD named 002 holding Alfa.
// Both indexes are 0, so the window opens on Beta, and the document order Beta, Gama, Alfa is what
// the print test expects.
const char kCatalogue[] =
    "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>\r\n"
    "  <main DBversion=\"3\" mediasindex=\"0\" filmindex=\"0\"/>\r\n  <Medias>\r\n"
    "    <Medium type=\"cd\" num=\"1\" name=\"001\">\r\n"
    "      <Movie guid=\"{B}\" name=\"Beta\"/>\r\n      <Movie guid=\"{G}\" name=\"Gama\"/>\r\n"
    "    </Medium>\r\n"
    "    <Medium type=\"dvd\" num=\"1\" name=\"002\">\r\n      <Movie guid=\"{A}\" name=\"Alfa\"/>\r\n"
    "    </Medium>\r\n  </Medias>\r\n</root>\r\n";

class MainFormWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Key clicks and focus changes in the tests below only land if the window is active.
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    form = StartMainForm(dir, kCatalogue);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Detail() returns the editor through a base pointer. The cast fails the setup if it is not
    // the real detail editor.
    editor = dynamic_cast<TFilmDetailEditor*>(form->Detail());
    ASSERT_NE(editor, nullptr);
    ui = std::make_unique<EditorControls>(editor);
  }
  void TearDown() override {
    // Each test must have had a script for every dialog that appeared and must have used every
    // answer it scripted.
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_TRUE(dialogs.allAnswersUsed());
  }

  MediaBrowser& B() { return *form->Browser(); }
  // Builds a fresh BrowserControls on each call rather than keeping one.
  BrowserControls C() { return BrowserControls(form.get()); }
  QAction* Action(const char* name) { return form->findChild<QAction*>(QLatin1String(name)); }
  QStringList ListTexts() {
    QStringList t;
    for (int i = 0; i < C().lbxFilms->count(); ++i) t << C().lbxFilms->item(i)->text();
    return t;
  }
  QString CurrentFilmText() { return C().lbxFilms->currentItem() ? C().lbxFilms->currentItem()->text() : QString(); }
  void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    // Delivers the focus events before the next key click, so the key goes to `w`.
    QApplication::processEvents();
  }
  // The action with `name` among the entries of the menu `menu` of the menu bar.
  QAction* MenuAction(const char* menu, const char* name) {
    // Looks only at the menu's direct actions. Returns nullptr if either the menu or the action is
    // missing.
    auto* m = form->findChild<QMenu*>(QLatin1String(menu));
    if (!m) return nullptr;
    for (QAction* a : m->actions())
      if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
  }
  std::string SavedFile() {
    std::ifstream in(root + "Cinedex.xml", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  QTemporaryDir dir;
  std::string root;
  ScriptedDialogs dialogs;
  std::unique_ptr<TfMainForm> form;
  TFilmDetailEditor* editor = nullptr;
  std::unique_ptr<EditorControls> ui;
};

TEST_F(MainFormWiringTest, EditedTitleStaysInPlaceUntilEscapeSavesThenTheListResorts) {
  ASSERT_EQ(CurrentFilmText(), "Beta");
  Focus(ui->edTitle);
  ui->edTitle->selectAll();
  QTest::keyClicks(ui->edTitle, "Zeta");
  // After Tab, the edited film keeps its row even though Zeta now sorts after Gama.
  QTest::keyClick(ui->edTitle, Qt::Key_Tab);
  EXPECT_EQ(ListTexts(), (QStringList{"Zeta", "Gama"}));

  // Escape saves. The list resorts with Zeta last and the selection follows Zeta, both in the list
  // and in the browser's selected film.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(ListTexts(), (QStringList{"Gama", "Zeta"}));
  EXPECT_EQ(CurrentFilmText(), "Zeta");
  EXPECT_EQ(FilmName(B().SelectedFilm()), "Zeta");
  EXPECT_NE(SavedFile().find("name=\"Zeta\""), std::string::npos);

  // Saved without leaving the title edit: the list still follows.
  Focus(ui->edTitle);
  ui->edTitle->selectAll();
  QTest::keyClicks(ui->edTitle, "Alef");
  // This time Escape is pressed inside the title edit itself.
  QTest::keyClick(ui->edTitle, Qt::Key_Escape);
  // Alef sorts before Gama, so after the resort it is first.
  EXPECT_EQ(ListTexts(), (QStringList{"Alef", "Gama"}));
  EXPECT_EQ(CurrentFilmText(), "Alef");
}

// The program ends (a signal, the end of the session) while a title is being
// typed: its focus-out still reaches a whole window (a sanitized build tells).
TEST_F(MainFormWiringTest, TheWindowComesDownWhileATitleIsBeingTyped) {
  Focus(ui->edTitle);
  QTest::keyClicks(ui->edTitle, "Zeta");
  ASSERT_TRUE(ui->edTitle->hasFocus());
  // Destroying the form while the edit still has focus must not crash.
  form.reset();
}

TEST_F(MainFormWiringTest, DiscardedTitleComesBackWhenAnotherMediumIsChosen) {
  Focus(ui->edTitle);
  ui->edTitle->selectAll();
  QTest::keyClicks(ui->edTitle, "Zeta");
  QTest::keyClick(ui->edTitle, Qt::Key_Tab);
  // Answers the save question with No, so switching media drops the edit and medium 0 shows Beta
  // again.
  dialogs.answer(DlgNo);
  B().SelectMediumIndex(1);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "Chcete uložit změny?");
  B().SelectMediumIndex(0);
  EXPECT_EQ(ListTexts(), (QStringList{"Beta", "Gama"}));
}

// "Ne" clicked with the mouse: the pointer has moved to the dialog's button.
class NoClickedWithTheMouse : public DialogAnswerer {
 public:
  // Installs itself as the dialog answerer and restores the previous answerer on destruction, so
  // it only applies inside the test's inner block.
  NoClickedWithTheMouse() : previous_(SetDialogAnswerer(this)) {}
  ~NoClickedWithTheMouse() override { SetDialogAnswerer(previous_); }
  DlgButton message(QWidget*, const MessageRequest& request) override {
    asked << request.text;
    // Moves the pointer off the list, as a real click on the dialog's button would. The test then
    // checks that the click still selects Gama rather than whatever is now under the pointer.
    QCursor::setPos(1, 1);
    return DlgNo;
  }
  std::optional<QString> input(QWidget*, const InputRequest&) override { return std::nullopt; }
  std::optional<QString> file(QWidget*, const FileRequest&) override { return std::nullopt; }
  QStringList asked;

 private:
  DialogAnswerer* previous_;
};

TEST_F(MainFormWiringTest, NoClickedWithTheMouseDropsTheEditAndShowsTheClickedFilm) {
  ASSERT_EQ(CurrentFilmText(), "Beta");
  Focus(ui->edDesc);
  QTest::keyClicks(ui->edDesc, "note");
  ASSERT_TRUE(editor->IsDirty());
  QListWidget* list = C().lbxFilms;
  // The centre of Gama's row in viewport coordinates. The pointer is placed over it before the
  // click.
  const QPoint gama = list->visualItemRect(list->item(1)).center();
  QCursor::setPos(list->viewport()->mapToGlobal(gama));
  {
    NoClickedWithTheMouse answerer;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, gama);
    EXPECT_EQ(answerer.asked, QStringList{"Chcete uložit změny?"});
  }
  EXPECT_EQ(CurrentFilmText(), "Gama");
  EXPECT_EQ(ui->edTitle->text(), "Gama");
  EXPECT_FALSE(editor->IsDirty());
  // Nothing of the dropped note is left to be saved later.
  B().SelectFilmIndex(0);
  B().lbxFilmsClick();
  EXPECT_EQ(ui->edDesc->text(), "");
  QTest::keyClick(ui->edTitle, Qt::Key_Escape);
  EXPECT_EQ(SavedFile().find("note"), std::string::npos);
}

TEST_F(MainFormWiringTest, SavingADiscCountShowsTheNewCdCountAtOnce) {
  struct Case {
    int medium;  // 0: a CD, whose films share its count; 1: a DVD, whose films have their own
    int discs;
    const char* status;
  };
  // Medium 0 holds two CD films sharing one count, so 3 discs gives 3 CDs. Setting the DVD film to
  // 2 leaves CDs at 3 and DVDs at 1. Setting medium 0 back to 1 gives 1 CD.
  const Case cases[] = {{0, 3, "Celk.: 3 CD/1 DVD"}, {1, 2, "Celk.: 3 CD/1 DVD"}, {0, 1, "Celk.: 1 CD/1 DVD"}};
  for (const Case& c : cases) {
    B().SelectMediumIndex(c.medium);
    ui->seNumOfCD->setValue(c.discs);
    ui->btnSaveChanges->click();
    EXPECT_EQ(C().sbMedia->currentMessage(), c.status) << c.medium << " " << c.discs;
  }
}

TEST_F(MainFormWiringTest, MediaMenuAddsACdAndTicksTheShownMediumsType) {
  QAction* addCd = MenuAction("Funkce1", "acAddCD");
  ASSERT_NE(addCd, nullptr);
  // The scripted answer matches the name the dialog proposes. After the add there are two CD media
  // and one DVD medium.
  dialogs.answerInput(QStringLiteral("003"));
  addCd->trigger();
  ASSERT_EQ(dialogs.inputs().size(), 1u);
  EXPECT_EQ(dialogs.inputs()[0].initial, "003");
  EXPECT_EQ(C().tvMedia->currentItem()->text(0), "003");
  EXPECT_EQ(RecordValue(B().SelectedMedium(), "type"), "cd");
  EXPECT_EQ(C().sbMedia->currentMessage(), "Celk.: 2 CD/1 DVD");

  MediaOperations& ops = form->Operations();
  B().SelectMediumIndex(1);
  // The type item that is ticked follows the shown medium: JednoDVD1 for the DVD and JednoCD2 for
  // a CD.
  EXPECT_TRUE(ops.JednoDVD1->isChecked());
  B().SelectMediumIndex(0);
  EXPECT_TRUE(ops.JednoCD2->isChecked());
  for (const char* name : {"acAddMultiCD", "acAddDVD", "Doasnmedium1", "acRemoveMedium", "acAddFilm", "acRemoveFilm"})
    EXPECT_NE(MenuAction("Funkce1", name), nullptr) << name;
  for (const char* name : {"Provstzlohu1", "V2"}) EXPECT_NE(MenuAction("Spravovat1", name), nullptr) << name;
}

TEST_F(MainFormWiringTest, CtrlQEndsTheProgramSavingTheCatalogue) {
  B().SelectMediumIndex(1);
  Focus(C().lbxFilms);
  // Ctrl+Q hides the window and saves. mediasindex 1 records the DVD medium that was shown.
  QTest::keyClick(C().lbxFilms, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form->isVisible());
  TDtStorage saved;
  ASSERT_TRUE(saved.LoadFromFile(root + "Cinedex.xml"));
  EXPECT_EQ(RecordValue(MainSection(saved), "mediasindex"), "1");
}

TEST_F(MainFormWiringTest, FilmListKeysCopyPasteAndRemoveFilms) {
  Focus(C().lbxFilms);
  // Ctrl+C copies the selected film as text whose first line is name=Beta.
  QTest::keyClick(C().lbxFilms, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("name=Beta\r\n"));

  B().SelectMediumIndex(1);
  Focus(C().lbxFilms);
  // Pasting into the DVD medium adds Beta after Alfa and makes it the current film shown in the
  // editor.
  QTest::keyClick(C().lbxFilms, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ListTexts(), (QStringList{"Alfa", "Beta"}));
  EXPECT_EQ(CurrentFilmText(), "Beta");
  EXPECT_EQ(ui->edTitle->text(), "Beta");

  // Answering No to the delete question keeps both films.
  dialogs.answer(DlgNo);
  QTest::keyClick(C().lbxFilms, Qt::Key_Delete);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "Určitě si přejete film \"Beta\" smazat ze seznamu ?");
  EXPECT_EQ(B().FilmCount(), 2);

  // The keys belong to the list: in the title edit Ctrl+V pastes text, not a film.
  Focus(ui->edTitle);
  QTest::keyClick(ui->edTitle, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(B().FilmCount(), 2);
}

TEST_F(MainFormWiringTest, GuidButtonAsksWithTheTitleAndSaves) {
  dialogs.answerInput(QStringLiteral("{NEW}"));
  // The prompt names the film's title, the proposed value is its current guid {B}, and the new
  // guid is saved to the file at once.
  QTest::mouseClick(ui->btnGuid, Qt::LeftButton);
  ASSERT_EQ(dialogs.inputs().size(), 1u);
  EXPECT_EQ(dialogs.inputs()[0].prompt, "Guid filmu \"Beta\"");
  EXPECT_EQ(dialogs.inputs()[0].initial, "{B}");
  EXPECT_EQ(RecordValue(B().SelectedFilm(), "guid"), "{NEW}");
  EXPECT_NE(SavedFile().find("guid=\"{NEW}\""), std::string::npos);
}

TEST_F(MainFormWiringTest, RenamingAMediumTakesEnterFromTheSaveButtonAndOutlivesTheIconTurns) {
  ASSERT_TRUE(editor->SaveIsDefault());
  // While a medium name is being edited, Save is no longer the default button, so Return goes to
  // the name edit. Rotating the icon in the middle of the edit must not lose the typed text.
  C().tvMedia->editItem(C().tvMedia->currentItem());
  QApplication::processEvents();
  EXPECT_FALSE(editor->SaveIsDefault());
  auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(name, nullptr);
  QTest::keyClick(name, Qt::Key_End);
  QTest::keyClicks(name, " Akce");
  B().RotateSelectedIcon();
  QTest::keyClick(name, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(editor->SaveIsDefault());
  EXPECT_EQ(C().tvMedia->topLevelItem(0)->text(0), "001 Akce");
  EXPECT_EQ(MediumName(MediaOf(form->CatalogueStore)[0]), "001 Akce");
}

TEST_F(MainFormWiringTest, PrintListOpensThePrintDialogOverEveryFilmInCatalogueOrder) {
  QAction* print = Action("acPrintAllMovies");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text(), QStringLiteral("&Tisk seznamu filmů..."));
  EXPECT_TRUE(form->findChild<QMenu*>(QStringLiteral("Soubor1"))->actions().contains(print));
  std::vector<std::string> names;
  // The timer fires inside the print dialog's modal loop. It collects the dialog's films and
  // rejects the dialog, so trigger() returns.
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<TfPrePrint*>(QApplication::activeModalWidget())) {
      for (const TDtNode* film : dialog->Films) names.push_back(FilmName(film));
      dialog->reject();
    }
  });
  print->trigger();
  // The films come in catalogue order, not the list's sorted order.
  EXPECT_EQ(names, (std::vector<std::string>{"Beta", "Gama", "Alfa"}));
}

// A language chosen while the window is open reaches the frame's menus, the
// browser's buttons and the editor's; going back to the built-in texts too.
class TwoWords : public TranslationSource {
 public:
  // Only these three keys are translated. Every other key falls back to the built-in text.
  std::optional<QString> find(std::string_view key) const override {
    if (key == "Funkce") return QStringLiteral("&Functions");
    if (key == "Hledatmedium") return QStringLiteral("Find medium");
    if (key == "Ulozit") return QStringLiteral("&Save");
    return std::nullopt;
  }
};

TEST_F(MainFormWiringTest, TextsFollowALanguageChosenLater) {
  const TwoWords english;
  // Clears the translation source when the test leaves, even if an assertion returns early.
  struct Restore {
    ~Restore() { SetTranslationSource(nullptr); }
  } restore;
  auto texts = [this] {
    return QStringList{form->findChild<QMenu*>(QStringLiteral("Funkce1"))->title(),
                       form->findChild<QToolButton*>(QStringLiteral("btnFindMedium"))->text(),
                       ui->btnSaveChanges->text()};
  };
  auto changeLanguage = [this](const TranslationSource* source) {
    SetTranslationSource(source);
    // The LanguageChange event is sent only to the form. The test checks that it still reaches the
    // menus, the browser's button and the editor's button.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(form.get(), &change);
  };
  changeLanguage(&english);
  EXPECT_EQ(texts(), (QStringList{"&Functions", "Find medium", "&Save"}));
  changeLanguage(nullptr);
  EXPECT_EQ(texts(), (QStringList{"&Funkce", "Hledat médium", "&Uložit"}));
}

}  // namespace
