/*
 * Shared setup for the media-operation tests. A QApplication is made once per process, and a
 * temporary root holds a JPGs folder and a parsed catalogue with two media: "001" (CD: Alfa, Beta)
 * and "002 Komedie" (DVD: Gama). A MediaBrowser shows it, with RecordingDetail as its right half,
 * and MediaOperations is built on that browser with the test itself as host. The host overrides
 * count save questions and database saves and log web searches; ScriptedDialogs answers queued
 * questions. TearDown fails on unscripted dialogs and on queued answers never used.
 */
#pragma once
// A media browser over a small catalogue with the media operations wired to
// it through BrowserMediaHost; every dialog is scripted.

#include "BrowserControls.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FilmTitlePanel.h"
#include "MediaBrowser.h"
#include "MediaOperations.h"
#include "MediaOperationsHost.h"
#include "QtText.h"
#include "RootDir.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace cinedex;

// Declared inside Qt's namespace so Google Test finds it by argument-dependent lookup when it
// prints a failed QString comparison, whether or not Qt is built in a namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

inline QApplication* MediaTestApp() {
  // A process may hold only one QApplication, so every SetUp can call this and gets the existing
  // one after the first.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  // QApplication keeps references to argc and argv, so they are statics that outlive it.
  static int argc = 1;
  static char name[] = "cinedex_ui_tests";
  static char* argv[] = {name, nullptr};
  return new QApplication(argc, argv);
}

// The read-only right half, counting saves and remembering the film shown.
class RecordingDetail : public FilmTitlePanel {
 public:
  using FilmTitlePanel::FilmTitlePanel;
  // Counters read by the tests in place of real saving or discarding.
  int saves = 0, discards = 0;
  TDtNode* shown = nullptr;
  // Records the film and then forwards, so the panel still shows its title.
  void LoadFilmDetail(TDtNode* film) override {
    shown = film;
    FilmTitlePanel::LoadFilmDetail(film);
  }
  // Only counted: nothing is written to the store.
  void SaveFilm() override { ++saves; }
  void DiscardChanges() override { ++discards; }
};

// Runs `act` on the next modal dialog once its event loop runs.
inline void WhenModal(std::function<void(QDialog*)> act) {
  // A zero-delay single shot fires on the next event-loop pass. When it is queued just before an
  // action that opens a modal dialog, that pass is the dialog's own loop, so activeModalWidget is
  // the dialog. If no modal dialog is up then, `act` never runs.
  QTimer::singleShot(0, [act] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act(dialog);
  });
}

// "Dočasné" in Windows-1250.
inline const std::string kTempBytes = "Do\xE8\x61sn\xE9";

// The test is the operations' host: it counts save questions and database saves.
class MediaOperationsTest : public ::testing::Test, public MediaOperationsHost {
 protected:
  // Some tests call SetUp again in mid-test; clearing ops and the window first drops the previous
  // widgets before new ones are made.
  void SetUp() override {
    ops = nullptr;
    window.reset();
    MediaTestApp();
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    SetRootDir(root);
    // Picture() writes its files here.
    std::filesystem::create_directory(root + "JPGs");
    // Alfa carries desc, genre and year; Beta and Gama have only a guid and a name.
    ASSERT_TRUE(store.ParseBuffer(
        "<root><main/><Medias>"
        "<Medium type=\"cd\" num=\"1\" name=\"001\">"
        "<Movie guid=\"{A}\" name=\"Alfa\" desc=\"\" genre=\"Drama\" year=\"1999\"/>"
        "<Movie guid=\"{B}\" name=\"Beta\"/></Medium>"
        "<Medium type=\"dvd\" num=\"1\" name=\"002 Komedie\"><Movie guid=\"{C}\" name=\"Gama\"/></Medium>"
        "</Medias><Combos><Combo name=\"lang\" data=\"CZ\"/><Combo name=\"rezie\" data=\"\"/>"
        "<Combo name=\"genre\" data=\"Drama\"/><Combo name=\"actors\" data=\"\"/></Combos></root>"));
    window = std::make_unique<QWidget>();
    detail = new RecordingDetail(window.get());
    // The browser gets browserQuestion rather than the test, so its own questions never reach
    // saveQuestions.
    browser = new MediaBrowser(store, *detail, browserQuestion, window.get());
    browser->LoadMediaTree();
    ops = new MediaOperations(*this, *browser, *detail);
  }
  void TearDown() override {
    EXPECT_EQ(dialogs.unexpected(), 0);
    // Fails when a queued answer was never asked for, so a question that stopped appearing is
    // noticed.
    EXPECT_TRUE(dialogs.allAnswersUsed());
  }

  QWidget* Window() override { return window.get(); }
  TDtStorage& Store() override { return store; }
  QString ProgramName() override { return QStringLiteral("Cinedex"); }
  QString TempMediumCaption() override { return FromCp1250(kTempBytes); }
  // Counts the question and returns false; in these tests the operations then carry on.
  bool AskSaveChanges() override { return ++saveQuestions, false; }
  bool SaveDatabase() override { return ++databaseSaves, true; }
  // Records the title and then 1 or 0 for imdb, fdb and csfd; for example, all three ticked gives
  // " Nový film 111".
  void StartFilmSearch(const QString& title, bool imdb, bool fdb, bool csfd) override {
    searches << QStringLiteral("%1 %2%3%4").arg(title).arg(int(imdb)).arg(int(fdb)).arg(int(csfd));
  }

  QStringList TreeTexts() const { return browser->MediumTexts(); }
  BrowserControls C() const { return BrowserControls(window.get()); }
  // Returns the first medium with that name, or null when none exists.
  TDtNode* Medium(const std::string& name) {
    for (TDtNode* m : MediaOf(store))
      if (MediumName(m) == name) return m;
    return nullptr;
  }
  TDtNode* Film(const std::string& name) {
    for (TDtNode* m : MediaOf(store))
      for (TDtNode* f : FilmsOf(m))
        if (FilmName(f) == name) return f;
    return nullptr;
  }
  // Shows the medium and then, if an index is given, the film at that index in the browser's list.
  void Select(const std::string& medium, int film = -1) {
    browser->ShowMedium(Medium(medium));
    if (film >= 0) browser->ShowFilmIndex(film);
  }
  // Writes a small file named by the guid into JPGs and returns its path, so removal tests can
  // check whether it is deleted.
  std::string Picture(const std::string& guid) {
    const std::string path = root + "JPGs/" + guid + ".jpg";
    std::ofstream(path) << "jpeg";
    return path;
  }

  QTemporaryDir dir;
  std::string root;
  TDtStorage store;
  ScriptedDialogs dialogs;
  // The browser's own question before a medium change is not the operations'
  // and is not counted.
  struct : SaveQuestion {
    bool AskSaveChanges() override { return false; }
  } browserQuestion;
  std::unique_ptr<QWidget> window;
  RecordingDetail* detail = nullptr;
  MediaBrowser* browser = nullptr;
  MediaOperations* ops = nullptr;  // a child of the window
  int saveQuestions = 0, databaseSaves = 0;
  QStringList searches;  // "title imdb fdb csfd" of every web search started
};
