/*
 * Tests the main window on Windows-1250 catalogue files written into a temporary data folder. They
 * cover start-up (sorted tree, status texts, restored selection, one migration step per start,
 * damaged files), closing and ending the session by signal, and the settings kept between starts.
 * They also cover menus, keyboard searches and renaming media. The fixture's Start builds a fresh
 * TfMainForm with a DirtyDetail right half, whose unsaved state the test sets, and an endProcess
 * that only records the exit code. ScriptedDialogs logs every message and supplies the queued
 * answers. Calling Start again on the same file acts as a restart.
 */
#include "uMainForm.h"

#include "BrowserControls.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FilmTitlePanel.h"
#include "MediaImages.h"
#include "MediaOperations.h"
#include "Mnemonics.h"
#include "QtText.h"
#include "RootDir.h"
#include "TerminationSignals.h"
#include "XmlUtil.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

using namespace cinedex;

namespace {

}  // namespace

// The printers are declared in Qt's namespace so that argument-dependent lookup finds them, and
// gtest then prints QStrings readably in failures.
QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }
QT_END_NAMESPACE

namespace {

QApplication* App() {
  // An application made earlier, for example by MediaTestApp, is reused. Otherwise one is created
  // and lives until the process ends.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  // argc and argv are static because QApplication keeps references to them for its whole life.
  static int argc = 1;
  static char name[] = "cinedex_ui_tests";
  static char* argv[] = {name, nullptr};
  return new QApplication(argc, argv);
}

// A right half whose unsaved state the test sets.
class DirtyDetail : public FilmTitlePanel {
 public:
  using FilmTitlePanel::FilmTitlePanel;
  // saved and discarded count how often the form saved or dropped the film edits.
  bool dirty = false;
  int saved = 0, discarded = 0;
  bool IsDirty() const override { return dirty; }
  void SaveFilm() override { ++saved, dirty = false; }
  void DiscardChanges() override { ++discarded, dirty = false; }
};

// Windows-1250 catalogue text; "\x8A" is Š.
std::string Catalogue(const std::string& main, const std::string& media) {
  // Lines end in CRLF, and main and media are inserted as raw bytes.
  return "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>\r\n  <main " + main +
         "/>\r\n  <Medias>\r\n" + media + "  </Medias>\r\n</root>\r\n";
}

// The media and films are deliberately out of order, so the tests can check the sorted tree and
// list. The set also includes a medium with no num and one of type temporary.
const std::string kMedia =
    "    <Medium type=\"dvd\" num=\"1\" name=\"DVD 002\">\r\n"
    "      <Movie name=\"Zeta\"/>\r\n      <Movie name=\"alfa\"/>\r\n      <Movie name=\"Beta\" num=\"2\"/>\r\n"
    "    </Medium>\r\n"
    "    <Medium type=\"cds\" num=\"3\" name=\"CDS 001 \x8Avestka\">\r\n"
    "      <Movie name=\"\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2\"/>\r\n"
    "    </Medium>\r\n"
    "    <Medium type=\"cd\" name=\"CD 003\"/>\r\n"
    "    <Medium type=\"dvd\" num=\"1\" name=\"DVD 003 \x8Avec\"/>\r\n"
    "    <Medium type=\"temporary\" num=\"1\" name=\"P\xF8\x65\x63hodn\xE9\"/>\r\n";

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    SetRootDir(root);
  }
  void TearDown() override { form.reset(); }

  void WriteDatabase(const std::string& bytes) {
    QFile f(dir.filePath("Cinedex.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
  }
  void Start(QStringList parameters = {}, QString version = {}) {
    MainFormOptions o;
    o.parameters = parameters;
    o.version = version;
    // The pointer to the panel the form builds is kept so that tests can set dirty and read the
    // counters.
    o.makeDetail = [this](TDtStorage&, FilmDetailHost&) { return detail = new DirtyDetail; };
    // exitCode stays -1 until the form asks to end the process.
    o.endProcess = [this](int code) { exitCode = code; };
    form = std::make_unique<TfMainForm>(std::move(o));
    form->InitializeCatalogue();
  }
  // A shown window with a medium added since the last save and unsaved film edits.
  void StartWithUnsavedWork() {
    WriteDatabase(Catalogue("DBversion=\"3\"", kMedia));
    Start();
    form->show();
    // The queued text answers the input dialog that adding a medium opens.
    dialogs.answerInput(QStringLiteral("CD 009"));
    form->Operations().acAddCDExecute();
    detail->dirty = true;
  }
  std::string Stored(const char* name) {
    TDtStorage store;
    EXPECT_TRUE(store.LoadFromFile(root + "Cinedex.xml"));
    return RecordValue(MainSection(store), name, "<none>");
  }
  MediaBrowser& B() { return *form->Browser(); }
  BrowserControls C() { return BrowserControls(form.get()); }
  QAction* Action(const char* name) { return form->findChild<QAction*>(QLatin1String(name)); }
  QStringList TreeTexts() {
    QStringList t;
    for (int i = 0; i < C().tvMedia->topLevelItemCount(); ++i) t << C().tvMedia->topLevelItem(i)->text(0);
    return t;
  }
  QStringList ListTexts() {
    QStringList t;
    for (int i = 0; i < C().lbxFilms->count(); ++i) t << C().lbxFilms->item(i)->text();
    return t;
  }
  QString ShownTitle() { return detail->ShownTitle(); }

  QTemporaryDir dir;
  std::string root;
  ScriptedDialogs dialogs;
  std::unique_ptr<TfMainForm> form;
  DirtyDetail* detail = nullptr;
  int exitCode = -1;
};

TEST_F(MainFormTest, StartBuildsSortedTreeStatusTextsAndRestoresSelection) {
  WriteDatabase(Catalogue("DBversion=\"3\" mediasindex=\"3\" filmindex=\"1\"", kMedia));
  Start({}, "2.1.0.15");
  EXPECT_EQ(form->windowTitle(), "Cinedex 2.1.0.15");
  EXPECT_EQ(TreeTexts(), (QStringList{"CD 003", "CDS 001 Švestka", "DVD 002", "DVD 003 Švec", "Přechodné"}));
  // mediasindex 3 is the fourth row of the sorted tree, "DVD 003 Švec".
  EXPECT_EQ(B().SelectedMediumIndex(), 3);
  // The restored medium is DVD 003, which holds no film.
  EXPECT_EQ(B().FilmCount(), 0);
  EXPECT_EQ(C().sbMedia->currentMessage(), "Celk.: 3 CD/2 DVD");
  // The total of 4 counts the three films of DVD 002 and the one of CDS 001.
  EXPECT_EQ(C().sbFilms->currentMessage(), "Filmů na mediu: 0 / celkem: 4");

  B().SelectMediumIndex(2);
  // Films are listed without regard to case, and the first one is shown.
  EXPECT_EQ(ListTexts(), (QStringList{"alfa", "Beta", "Zeta"}));
  EXPECT_EQ(C().sbFilms->currentMessage(), "Filmů na mediu: 3 / celkem: 4");
  EXPECT_EQ(ShownTitle(), "alfa");
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MainFormTest, StoredIndexesOutsideTreeOrListAreIgnored) {
  struct Case { const char* main; int medium; QString title; };
  // filmindex 2 on DVD 002 is the third film, Zeta. A medium index past the five rows, or -1,
  // leaves nothing selected and an empty title.
  const Case cases[] = {
      {"DBversion=\"3\" mediasindex=\"2\" filmindex=\"2\"", 2, "Zeta"},
      {"DBversion=\"3\" mediasindex=\"2\" filmindex=\"5\"", 2, "alfa"},  // film out of range: the first
      {"DBversion=\"3\" mediasindex=\"9\" filmindex=\"0\"", -1, ""},
      {"DBversion=\"3\" mediasindex=\"-1\"", -1, ""},
  };
  for (const Case& c : cases) {
    WriteDatabase(Catalogue(c.main, kMedia));
    Start();
    EXPECT_EQ(B().SelectedMediumIndex(), c.medium) << c.main;
    EXPECT_EQ(ShownTitle(), c.title) << c.main;
  }
}

TEST_F(MainFormTest, OlderDatabasesMigrateOneStepPerStart) {
  struct Case { std::string main; const char* first; const char* second; };
  // A file with top but no DBversion reaches 2 on the first start. The second start reads what the
  // first one stored and takes one more step. Version 3 stays 3.
  const Case cases[] = {{"top=\"0.1\"", "2", "3"}, {"DBversion=\"1\"", "2", "3"}, {"DBversion=\"2\"", "3", "3"}};
  for (const Case& c : cases) {
    WriteDatabase(Catalogue(c.main, ""));
    Start();
    EXPECT_EQ(RecordValue(MainSection(form->CatalogueStore), "DBversion"), c.first) << c.main;
    Start();
    EXPECT_EQ(RecordValue(MainSection(form->CatalogueStore), "DBversion"), c.second) << c.main;
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MainFormTest, DamagedDatabaseAndBadBooleanAreReported) {
  // The damaged file is kept under this name, and each case removes it first so the path in the
  // message is known.
  const QString kept = QStringLiteral("\nPůvodní soubor je uschován jako ") + dir.filePath("Cinedex.damaged.xml");
  struct Case { std::string bytes; QString message; };
  const Case cases[] = {
      {"<root><main DBversion=\"3\"/><Medias><Medium name=\"001\"><Movie name=\"Alfa\"/>",  // cut in half
       "\nMísto chyby: řádek 1, sloupec 75 (soubor končí dřív, než se uzavřou všechny sekce)" + kept},
      {std::string("\x01\xFFrandom bytes"), "\nMísto chyby: řádek 1, sloupec 1 (chybná hlavička souboru)" + kept},  // no root at all
      {Catalogue("DBversion=\"3\" showadvancedpanel=\"abc\"", kMedia), QString()},
  };
  for (const Case& c : cases) {
    QFile::remove(dir.filePath("Cinedex.damaged.xml"));
    dialogs.clearLog();
    WriteDatabase(c.bytes);
    Start();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Fatální chyba - nevalidní XML soubor" + c.message);
    EXPECT_EQ(dialogs.messages()[0].caption, "Chyba");
    EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Error);
    // Closing saves what was read without a word, and the next start finds a sound catalogue.
    dialogs.clearLog();
    form->show();
    // Closing saves what was read without a word, and the next start on the saved file raises no
    // message.
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs.messages().empty());
    Start();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(Stored("DBversion"), "3");
  }
  // After the last case the catalogue read from the file is intact, so its tree is the full sorted
  // list.
  EXPECT_EQ(TreeTexts(), (QStringList{"CD 003", "CDS 001 Švestka", "DVD 002", "DVD 003 Švec", "Přechodné"}));
}

TEST_F(MainFormTest, ClosingAsksAboutUnsavedFilmAndAlwaysWritesTheDatabase) {
  struct Case { DlgButton answer; bool closes; int saved, discarded; };
  // "Konec", and the update that ends the program to run its installer.
  for (const bool byUpdate : {false, true})
  for (const Case& c : {Case{DlgCancel, false, 0, 0}, Case{DlgNo, true, 0, 1}, Case{DlgYes, true, 1, 0}}) {
    WriteDatabase(Catalogue("DBversion=\"3\" showadvancedpanel=\"1\"", kMedia));
    QFile(dir.filePath("Temp.tmp")).open(QIODevice::WriteOnly);
    Start();
    form->show();
    B().SelectMediumIndex(1);
    // Toggling this action flips showadvancedpanel from 1 to 0 in memory. The stored value
    // therefore shows whether the catalogue was written.
    Action("Rozennstrojovlita1")->trigger();  // an unsaved setting shows whether the database was written
    detail->dirty = true;
    dialogs.clearLog();
    exitCode = -1;
    dialogs.answer(c.answer);
    // The cast picks the UpdateHost path, which returns whether the program may end without
    // calling endProcess. This is why exitCode stays -1 there.
    EXPECT_EQ(byUpdate ? static_cast<UpdateHost&>(*form).SaveBeforeEnd() : form->close(), c.closes);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Chcete uložit změny?");
    EXPECT_EQ(dialogs.messages()[0].buttons, DlgButtons(DlgYes | DlgNo | DlgCancel));
    EXPECT_EQ(detail->saved, c.saved);
    EXPECT_EQ(detail->discarded, c.discarded);
    EXPECT_EQ(exitCode, c.closes && !byUpdate ? 0 : -1);
    EXPECT_EQ(Stored("showadvancedpanel"), c.closes ? "0" : "1");
    EXPECT_EQ(Stored("mediasindex"), c.closes ? "1" : "<none>");
    // Temp.tmp is removed only when the window really closes.
    EXPECT_EQ(QFile::exists(dir.filePath("Temp.tmp")), !c.closes);
    EXPECT_EQ(dialogs.unexpected(), 0);
  }
}

TEST_F(MainFormTest, EndOfSessionSavesFilmAndDatabaseWithoutQuestions) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    StartWithUnsavedWork();
    // Received is connected to EndSession so that a raised signal reaches the window through the
    // event loop.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::Received, form.get(), &TfMainForm::EndSession);
    dialogs.clearLog();
    exitCode = -1;
    std::raise(signalNumber);
    // The loop processes events in 20 ms slices, at most 100 of them, until endProcess has been
    // called.
    for (int i = 0; i < 100 && exitCode < 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(exitCode, 0) << signalNumber;
    EXPECT_EQ(detail->saved, 1) << signalNumber;
    EXPECT_TRUE(dialogs.messages().empty()) << signalNumber;
    TDtStorage stored;
    ASSERT_TRUE(stored.LoadFromFile(root + "Cinedex.xml"));
    std::vector<std::string> names;
    for (const TDtNode* medium : MediaOf(stored)) names.push_back(MediumName(medium));
    // The medium added before the signal must be in the file, proving the catalogue was written.
    EXPECT_NE(std::find(names.begin(), names.end(), "CD 009"), names.end()) << signalNumber;
    // A second signal while the program ends changes nothing.
    std::raise(signalNumber);
    QCoreApplication::processEvents();
    EXPECT_EQ(detail->saved, 1) << signalNumber;
  }
}

// A question that waits in its own loop, as a real dialog does, while a
// termination signal arrives.
class SignalDuringQuestion : public DialogAnswerer {
 public:
  // The answerer installs itself and keeps the previous one, which the destructor restores.
  explicit SignalDuringQuestion(const int& exitCode) : exitCode_(exitCode), previous_(SetDialogAnswerer(this)) {}
  ~SignalDuringQuestion() override { SetDialogAnswerer(previous_); }
  DlgButton message(QWidget*, const MessageRequest& request) override {
    questions << request.text;
    // The signal arrives while the question is open. The answerer then keeps processing events, as
    // a modal dialog would, until the session has ended or the slices run out.
    std::raise(SIGTERM);
    QEventLoop loop;
    for (int i = 0; i < 100 && exitCode_ < 0; ++i) loop.processEvents(QEventLoop::AllEvents, 20);
    return DlgCancel;
  }
  std::optional<QString> input(QWidget*, const InputRequest&) override { return std::nullopt; }
  std::optional<QString> file(QWidget*, const FileRequest&) override { return std::nullopt; }
  QStringList questions;

 private:
  const int& exitCode_;
  DialogAnswerer* previous_;
};

TEST_F(MainFormTest, SignalWhileAQuestionIsOpenSavesAndEnds) {
  StartWithUnsavedWork();
  TerminationSignals termination;
  QObject::connect(&termination, &TerminationSignals::Received, form.get(), &TfMainForm::EndSession);
  exitCode = -1;
  {
    SignalDuringQuestion answerer(exitCode);
    form->close();
    // Only one question was asked, even though it was answered with Cancel.
    EXPECT_EQ(answerer.questions, QStringList{"Chcete uložit změny?"});
  }
  EXPECT_EQ(exitCode, 0);
  // Ending the session saved the film and the catalogue, overriding the Cancel.
  EXPECT_EQ(detail->saved, 1);
  TDtStorage stored;
  ASSERT_TRUE(stored.LoadFromFile(root + "Cinedex.xml"));
  EXPECT_EQ(MediumName(MediaOf(stored).back()), "CD 009");
}

TEST_F(MainFormTest, CatalogueThatCannotBeWrittenAtSessionEndIsReportedWithoutWaiting) {
  WriteDatabase(Catalogue("DBversion=\"3\"", kMedia));
  Start();
  form->show();
  QFile file(dir.filePath("Cinedex.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  // The temporary file cannot be made: a folder holds its name.
  ASSERT_TRUE(QDir().mkpath(dir.filePath("Cinedex.~xml/inside")));
  dialogs.clearLog();
  exitCode = -1;
  testing::internal::CaptureStderr();
  form->EndSession();
  const std::string err = testing::internal::GetCapturedStderr();
  // The session ends with code 1 and a message on stderr naming the temporary file; no dialog
  // waits for an answer.
  EXPECT_EQ(exitCode, 1);
  EXPECT_TRUE(dialogs.messages().empty()) << "no dialog waits for an answer";
  EXPECT_NE(err.find("Katalog nebyl uložen"), std::string::npos) << err;
  EXPECT_NE(err.find("Cinedex.~xml"), std::string::npos) << err;
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // A failed save must leave the existing catalogue byte for byte as it was.
  EXPECT_EQ(file.readAll(), before);
}

TEST_F(MainFormTest, SavedSettingsComeBackAtTheNextStart) {
  WriteDatabase(Catalogue("DBversion=\"3\"", kMedia));
  Start();
  B().SelectMediumIndex(2);
  B().SelectFilmIndex(2);
  Action("Rozennstrojovlita1")->trigger();
  Action("Roztahovatobrzky1")->setChecked(true);
  form->close();
  // filmindex 2 is Zeta, the third film of DVD 002.
  EXPECT_EQ(Stored("filmindex"), "2");
  EXPECT_EQ(Stored("stretchpictures"), "1");
  EXPECT_EQ(Stored("findingdia"), "0");
  EXPECT_EQ(Stored("mediaslevel"), "0");
  Start();
  EXPECT_EQ(B().SelectedMediumIndex(), 2);
  EXPECT_EQ(ShownTitle(), "Zeta");
  // After the restart the toggled action is unchecked and pnlLeftTop is hidden.
  EXPECT_FALSE(Action("Rozennstrojovlita1")->isChecked());
  EXPECT_TRUE(C().pnlLeftTop->isHidden());
  EXPECT_TRUE(Action("Roztahovatobrzky1")->isChecked());
}

TEST_F(MainFormTest, UpperToolbarOffersInformationTheAdministratorsBackupAndFind) {
  WriteDatabase(Catalogue("DBversion=\"3\"", kMedia));
  Start();
  QStringList names;
  // Actions without a name, such as separators, are skipped so that only the order of the named
  // ones is compared.
  for (const QAction* action : qobject_cast<QToolBar*>(C().pnlLeftTop)->actions())
    if (!action->objectName().isEmpty()) names << action->objectName();
  EXPECT_EQ(names, (QStringList{"acInformation", "acLangAdmin", "acDirectorAdmin", "acGenreAdmin", "acActorAdmin",
                                "Provstzlohu1", "acFind"}));
}

TEST_F(MainFormTest, EveryMenuItemHasAMnemonicOfItsOwn) {
  WriteDatabase(Catalogue("DBversion=\"3\"", kMedia));
  Start();
  QStringList faults = MenuMnemonicFaults(*form);
  // The film list's context actions are checked along with the menus.
  faults += MnemonicFaults(QStringLiteral("lbxFilms"), C().lbxFilms->actions());
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainFormTest, ShiftF10OpensTheFilmListsMenu) {
  WriteDatabase(Catalogue("DBversion=\"3\" mediasindex=\"2\"", kMedia));
  Start();
  form->show();
  QApplication::setActiveWindow(form.get());
  C().lbxFilms->setFocus();
  QStringList shown;
  // The zero timer fires while the menu is open. It records the menu's actions and closes it,
  // which lets the key click return.
  QTimer::singleShot(0, [&shown] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (const QAction* action : menu->actions()) shown << action->objectName();
      menu->close();
    }
  });
  QTest::keyClick(C().lbxFilms, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(shown, (QStringList{"Koprovat1", "V1", "Vloit1"}));
}

TEST_F(MainFormTest, AnEmptyTreeSaysWhereToBegin) {
  for (const bool empty : {true, false}) {
    WriteDatabase(Catalogue("DBversion=\"3\"", empty ? "" : kMedia));
    Start();
    const auto* hint = form->findChild<QLabel*>(QStringLiteral("lblEmptyHint"));
    ASSERT_NE(hint, nullptr);
    // The hint is hidden whenever the catalogue holds media; its text is the same either way.
    EXPECT_EQ(hint->isHidden(), !empty);
    EXPECT_EQ(hint->text(), QStringLiteral("Katalog je prázdný. Začněte: Funkce → Přidat CD/DVD"));
  }
}

TEST_F(MainFormTest, APositionStoredNearTheScreensCornerStartsTheWindowInsideTheScreen) {
  WriteDatabase(Catalogue("DBversion=\"3\" top=\"0.9\" left=\"0.9\"", kMedia));
  Start();
  form->show();
  const QRect available = form->screen()->availableGeometry();
  const QRect frame = form->frameGeometry();
  // The window's top-left corner lies inside the available area. Each far edge fits inside too, or
  // the window is pinned to the near edge.
  EXPECT_TRUE(available.contains(frame.topLeft()));
  EXPECT_TRUE(frame.right() <= available.right() || frame.left() == available.left()) << frame.left();
  EXPECT_TRUE(frame.bottom() <= available.bottom() || frame.top() == available.top()) << frame.top();
}

// With no Cinedex.xml, starting writes a new catalogue at version 3 with no medium selected.
TEST_F(MainFormTest, NewDatabaseWhenNoneExists) {
  Start();
  EXPECT_EQ(Stored("DBversion"), "3");
  EXPECT_EQ(Stored("mediasindex"), "-1");
  EXPECT_EQ(C().sbMedia->currentMessage(), "Celk.: 0 CD/0 DVD");
  EXPECT_EQ(C().sbFilms->currentMessage(), "Filmů na mediu: 0 / celkem: 0");
}

TEST_F(MainFormTest, WhatsNewIsShownAndVersionMarkerRemovedUnlessAsked) {
  struct Case { QStringList parameters; bool markerStays; };
  // Only the exact spelling "/NoDelVersion" keeps the marker; "/nodelversion" removes it like no
  // parameter.
  for (const Case& c : {Case{{"/NoDelVersion"}, true}, Case{{}, false}, Case{{"/nodelversion"}, false}}) {
    WriteDatabase(Catalogue("DBversion=\"3\"", ""));
    QFile(dir.filePath("Version")).open(QIODevice::WriteOnly);
    Start(c.parameters);
    // FirstIdle shows the TextViewer because the Version marker exists.
    form->FirstIdle();
    auto* viewer = form->findChild<QDialog*>("TextViewer");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(QFile::exists(dir.filePath("Version")), c.markerStays);
  }
}

TEST_F(MainFormTest, RenamingRefusesBlankAndTakenNamesAndSortsTheTree) {
  WriteDatabase(Catalogue("DBversion=\"3\"", kMedia));
  Start();
  form->show();
  QTreeWidget* tree = C().tvMedia;
  auto rename = [&](int row, const QString& text) {
    QTreeWidgetItem* item = tree->topLevelItem(row);
    tree->setCurrentItem(item);
    tree->editItem(item);
    QLineEdit* editor = nullptr;
    // The line editor is looked up among the tree's children because editItem creates it when
    // editing starts.
    for (QLineEdit* e : tree->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  };
  // A name of only spaces is refused, and the medium keeps its old name.
  rename(3, "   ");
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "Neplatný název");
  EXPECT_EQ(dialogs.messages()[0].caption, "Chyba");
  EXPECT_EQ(tree->topLevelItem(3)->text(0), "DVD 003 Švec");
  EXPECT_EQ(MediumName(B().SelectedMedium()), ToCp1250("DVD 003 Švec"));

  // A valid name is stored exactly as typed, with its leading and trailing spaces.
  rename(3, " Nové DVD ");
  EXPECT_EQ(MediumName(B().SelectedMedium()), ToCp1250(" Nové DVD "));
  EXPECT_EQ(B().SelectedMediumText(), " Nové DVD ");
  EXPECT_EQ(dialogs.messages().size(), 1u);

  // Another medium's label is refused as when adding one.
  const int renamed = tree->indexOfTopLevelItem(tree->currentItem());
  // "DVD 002 " is refused as a name already in use, even though its trailing space differs from
  // "DVD 002".
  rename(renamed, "DVD 002 ");
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].text, "Toto číslo je již použito");
  EXPECT_EQ(MediumName(B().SelectedMedium()), ToCp1250(" Nové DVD "));

  // The tree sorts again; the renamed medium stays selected.
  rename(0, "XX 001");
  const int last = tree->topLevelItemCount() - 1;
  EXPECT_EQ(tree->topLevelItem(last)->text(0), "XX 001");
  EXPECT_EQ(B().SelectedMediumIndex(), last);
  EXPECT_EQ(MediumName(B().SelectedMedium()), "XX 001");
}

TEST_F(MainFormTest, ArrowKeysMoveBetweenTreeAndList) {
  WriteDatabase(Catalogue("DBversion=\"3\" mediasindex=\"2\"", kMedia));
  Start();
  form->show();
  QApplication::setActiveWindow(form.get());
  C().tvMedia->setFocus();
  QTest::keyClick(C().tvMedia, Qt::Key_Right);
  EXPECT_TRUE(C().lbxFilms->hasFocus());
  QTest::keyClick(C().lbxFilms, Qt::Key_Left);
  EXPECT_TRUE(C().tvMedia->hasFocus());
  EXPECT_EQ(B().SelectedMediumIndex(), 2);
}

TEST_F(MainFormTest, TypingInTheTreeSearchesMediaAndFilms) {
  WriteDatabase(Catalogue("DBversion=\"3\"", kMedia));
  Start();
  form->show();
  QApplication::setActiveWindow(form.get());
  QTreeWidget* tree = C().tvMedia;
  tree->setFocus();
  // The first letter typed into the tree opens the search, and the rest goes to its editor.
  QTest::keyClicks(tree, "s");
  QLineEdit* editor = C().GenIncSearch->Editor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "v");
  // Typing ignores diacritics: "sv" finds "Švestka".
  EXPECT_EQ(B().SelectedMediumIndex(), 1);
  QTest::keyClick(editor, Qt::Key_Down);
  // Down compares as typed: "Švec" further down does not hold "sv".
  EXPECT_EQ(B().SelectedMediumIndex(), 1);
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_FALSE(C().GenIncSearch->IsOpen());

  tree->setFocus();
  QTest::keyClicks(tree, "z");
  // The tree search also looks through films. "zlutou" selects CDS 001 and highlights its film.
  QTest::keyClicks(C().GenIncSearch->Editor(), "lutou");
  EXPECT_EQ(B().SelectedMediumIndex(), 1);
  EXPECT_EQ(C().lbxFilms->currentItem()->text(), "Žluťoučký kůň");
  QTest::keyClick(C().GenIncSearch->Editor(), Qt::Key_Return);
  EXPECT_FALSE(C().GenIncSearch->IsOpen());

  tree->setFocus();
  QTest::keyClicks(tree, "q");
  // A search with no match reports it and leaves the search open.
  QTest::keyClick(C().GenIncSearch->Editor(), Qt::Key_Return);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "\"q\" - nenalezeno!");
  EXPECT_TRUE(C().GenIncSearch->IsOpen());
}

TEST_F(MainFormTest, TypingOverTheFilmListSearchesItAndF7DoesNothing) {
  WriteDatabase(Catalogue("DBversion=\"3\" mediasindex=\"2\"", kMedia));
  Start();
  form->show();
  QApplication::setActiveWindow(form.get());
  QListWidget* list = C().lbxFilms;
  list->setFocus();
  // F7 does not open the film list's search; typing over the list does.
  QTest::keyClick(list, Qt::Key_F7);
  EXPECT_FALSE(C().ListIncSearch->IsOpen());

  QTest::keyClicks(list, "z");
  ASSERT_TRUE(C().ListIncSearch->IsOpen());
  EXPECT_EQ(C().ListIncSearch->Editor()->text(), "z");
  EXPECT_EQ(list->currentItem()->text(), "Zeta");
  // The film shown follows only when the search closes.
  EXPECT_EQ(ShownTitle(), "alfa");
  QTest::keyClick(C().ListIncSearch->Editor(), Qt::Key_Escape);
  EXPECT_FALSE(C().ListIncSearch->IsOpen());
  EXPECT_EQ(ShownTitle(), "Zeta");
  EXPECT_TRUE(list->hasFocus());
}

TEST_F(MainFormTest, SelectedMediumIconTurns) {
  WriteDatabase(Catalogue("DBversion=\"3\"", kMedia));
  Start();
  struct Case { int row; std::vector<int> frames; };
  // After each tick: CD 0->1->2->3->0, set of CDs stays 4, temporary stays 10, DVD 5->...->8->5.
  const Case cases[] = {{0, {1, 2, 3, 0}}, {1, {4, 4}}, {4, {10, 10}}, {3, {6, 7, 8, 5}}};
  for (const Case& c : cases) {
    B().SelectMediumIndex(c.row);
    for (int expected : c.frames) {
      B().RotateSelectedIcon();
      EXPECT_EQ(C().tvMedia->topLevelItem(c.row)->data(0, SelectedImageRole).toInt(), expected) << c.row;
    }
  }
}

TEST_F(MainFormTest, AskSaveChangesAsksOnlyWhenDirtyAndMovingOnAsks) {
  WriteDatabase(Catalogue("DBversion=\"3\" mediasindex=\"2\"", kMedia));
  Start();
  // With nothing unsaved, no question is asked and false is returned.
  EXPECT_FALSE(form->AskSaveChanges());
  detail->dirty = true;
  dialogs.answer(DlgNo);
  B().SelectMediumIndex(1);  // leaving the medium asks first
  ASSERT_EQ(dialogs.messages().size(), 1u);
  // Leaving a medium asks with only Yes and No. No discards the edits, and the new medium is then
  // selected.
  EXPECT_EQ(dialogs.messages()[0].buttons, DlgButtons(DlgYes | DlgNo));
  EXPECT_EQ(detail->discarded, 1);
  EXPECT_EQ(B().SelectedMediumIndex(), 1);
}

}  // namespace

namespace {

TEST_F(MainFormTest, SearchClosedByAClickOutsideCanBeOpenedAgain) {
  WriteDatabase(Catalogue("DBversion=\"3\" mediasindex=\"2\"", kMedia));
  Start();
  form->show();
  QApplication::setActiveWindow(form.get());
  QListWidget* list = C().lbxFilms;
  list->setFocus();
  QTest::keyClicks(list, "b");
  ASSERT_TRUE(C().ListIncSearch->IsOpen());
  // Hiding the pop-up window stands in for a click outside, which closes the search and shows the
  // film found.
  C().ListIncSearch->Editor()->window()->hide();
  QApplication::processEvents();
  EXPECT_FALSE(C().ListIncSearch->IsOpen());
  EXPECT_EQ(ShownTitle(), "Beta");
  list->setFocus();
  // Typing afterwards must open the search again.
  QTest::keyClicks(list, "z");
  EXPECT_TRUE(C().ListIncSearch->IsOpen());
}

// The search's pop-up goes with the window; the search no longer hears of it
// (a sanitized build tells).
TEST_F(MainFormTest, TheWindowComesDownWithTheSearchOpen) {
  WriteDatabase(Catalogue("DBversion=\"3\" mediasindex=\"2\"", kMedia));
  Start();
  form->show();
  QApplication::setActiveWindow(form.get());
  C().lbxFilms->setFocus();
  QTest::keyClicks(C().lbxFilms, "b");
  ASSERT_TRUE(C().ListIncSearch->IsOpen());
  // The form is destroyed while the pop-up is still open.
  form.reset();
}

TEST_F(MainFormTest, PressRightAfterTheSaveQuestionDoesNotPickAnotherFilm) {
  WriteDatabase(Catalogue("DBversion=\"3\" mediasindex=\"2\"", kMedia));
  Start();
  form->show();
  QApplication::setActiveWindow(form.get());
  QListWidget* list = C().lbxFilms;
  ASSERT_EQ(list->currentRow(), 0);
  detail->dirty = true;
  dialogs.answer(DlgNo);
  // Giving the list focus asks the save question before any mouse press arrives.
  list->setFocus();  // entering the list asks
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const QRect third = list->visualItemRect(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
  // The press that follows the question must not change the row, and it must not ask again.
  EXPECT_NE(list->currentRow(), 2);
  EXPECT_EQ(dialogs.messages().size(), 1u);

  // With nothing unsaved, the next press selects as usual.
  C().tvMedia->setFocus();
  list->setFocus();
  // With nothing unsaved, the press selects the third row, and Zeta is shown.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(ShownTitle(), "Zeta");
}

}  // namespace
