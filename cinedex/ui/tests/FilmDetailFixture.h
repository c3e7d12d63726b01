/*
 * A gtest fixture that builds the film detail editor over a small parsed catalogue and acts as the
 * editor's host. SetUp makes sure an application exists, creates a JPGs folder in the temporary
 * directory, parses kCatalogue, picks out three films and points the root directory at the
 * temporary folder. Only then does it build the editor and the control finder and wait until the
 * window is exposed. The host callbacks only count or record the calls, except SaveDatabase, which
 * also writes the editor's lookup lists back into the store. That lets tests read the Combos
 * section afterwards.
 */
#pragma once
// The editor on a small catalogue in a temporary program folder, shown
// offscreen, with scripted dialogs and recorded calls to the main window.

#include "EditorControls.h"
#include "FilmDetailEditor.h"
#include "FilmDetailHost.h"

#include "CatalogueRecords.h"
#include "CheckedComboBox.h"
#include "DialogService.h"
#include "QtText.h"
#include "RatingStrip.h"
#include "RootDir.h"
#include "XmlDsq4.h"
#include "XmlUtilAdv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace cinedex;

// PrintTo is declared in Qt's namespace so that gtest finds it by argument-dependent lookup and
// prints QString and QStringList values readably in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }
QT_END_NAMESPACE


inline QApplication* EditorApp() {
  // An application made by an earlier fixture in the same process is reused, because Qt allows
  // only one. The argument storage is static because QApplication keeps referring to argc and argv
  // while it lives.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  static int argc = 1;
  static char name[] = "cinedex_ui_tests";
  static char* argv[] = {name, nullptr};
  return new QApplication(argc, argv);
}

// A DVD with one film, a set of three CDs with two films, the four lists.
inline const char* const kCatalogue =
    "<root><main DBversion=\"3\"/><Medias>"
    "<Medium type=\"dvd\" num=\"1\" name=\"DVD 001\">"
    "<Movie guid=\"{A}\" name=\"Film A\" altr_title1=\"Alt A\" altr_title2=\"Druh\xFD\" altr_title3=\"\" "
    "desc=\"pozn\" lang1=\"cz\" lang2=\"EN\" lang3=\"DE\" lang4=\"\" orglang=\"EN\" sublang=\"XX\" "
    "rezie=\"Re\x9Eis\xE9r 1\" genre=\"Drama,Western\" hl_actors=\"Herec 2,Herec 1\" cas=\"1:52:00\" "
    "ratio=\"85,50%\" year=\"1999\" url_csfd=\"https://www.csfd.cz/film/1\" num=\"2\" source=\"0\" "
    "AboutText=\"o filmu\"/>"
    "</Medium>"
    "<Medium type=\"cds\" num=\"3\" name=\"CDS 001\"><Movie guid=\"{B}\" name=\"Film B\"/>"
    "<Movie guid=\"{C}\" name=\"Film C\"/></Medium>"
    "</Medias><Combos>"
    "<Combo name=\"lang\" data=\"CZ,EN,DE\"/><Combo name=\"rezie\" data=\"Re\x9Eis\xE9r 1\"/>"
    "<Combo name=\"genre\" data=\"Drama,Akce,Komedie\"/><Combo name=\"actors\" data=\"Herec 1,Herec 2,Herec 3\"/>"
    "</Combos></root>";

// The test is the editor's host and records what the editor asks of it.
class FilmDetailEditorTest : public ::testing::Test, public FilmDetailHost {
 protected:
  void SetUp() override {
    EditorApp();
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("JPGs"));
    ASSERT_TRUE(store.ParseBuffer(kCatalogue));
    // media[0] is the DVD holding Film A, and media[1] is the CD set holding Films B and C, in
    // catalogue order.
    const auto media = MediaOf(store);
    filmA = FilmsOf(media[0])[0];
    filmB = FilmsOf(media[1])[0];
    filmC = FilmsOf(media[1])[1];
    SetRootDir(dir.path().toStdString() + "/");
    // The editor keeps the store and this fixture as its host. Members are destroyed in reverse
    // order, so the editor and the control finder go before the store and the folder they use.
    editor = std::make_unique<TFilmDetailEditor>(store, *this);
    ui = std::make_unique<EditorControls>(editor.get());
    editor->resize(900, 600);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  }

  // This reports success to the editor and flushes its lookup lists into the store, so FindCombo
  // sees the saved Combos data.
  bool SaveDatabase() override {
    ++databaseSaves;
    editor->SaveLookupLists(store);
    return true;
  }
  void ShowFilmTitle(const QString& title) override { listItem = title; }
  void FilmSaved() override { ++resorts; }
  void EditGuid() override { ++guidEdits; }
  void SearchTitle(int tag, const QString& text) override { searches.emplace_back(tag, text); }

  // For example, Jpg("{A}") gives <temporary folder>/JPGs/{A}.jpg, the cover file the editor works
  // with.
  QString Jpg(const char* guid) const { return dir.path() + QStringLiteral("/JPGs/") + guid + QStringLiteral(".jpg"); }
  static QStringList Items(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
  // Events are processed so that focus-in handlers have run before the test goes on.
  void Focus(QWidget* w) {
    w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }
  // The user ticks or unticks an entry in the pop-up list.
  static void Tick(TCheckedComboBox* c, const QString& entry, bool on) {
    c->List()->item(c->IndexOf(entry))->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  std::string Value(const TDtNode* n, const char* name) { return RecordValue(n, name); }
  // Scans the Combos records by their name value, with genre as the default, and returns nullptr
  // when no record matches.
  TDtNode* FindCombo(const char* name = "genre") {
    for (TDtNode* c : FindSection(store.Root(), "Combos")->Sections())
      if (RecordValue(c, "name") == name) return c;
    return nullptr;
  }

  QTemporaryDir dir;
  TDtStorage store;
  TDtNode *filmA = nullptr, *filmB = nullptr, *filmC = nullptr;
  ScriptedDialogs dialogs;
  std::unique_ptr<TFilmDetailEditor> editor;
  std::unique_ptr<EditorControls> ui;
  int databaseSaves = 0, resorts = 0, guidEdits = 0;
  QString listItem;
  std::vector<std::pair<int, QString>> searches;
};

