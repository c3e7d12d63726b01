#pragma once
// A media browser over a small catalogue with the media operations wired to
// it through BrowserMediaHost; every dialog is scripted.

#include "BrowserMediaHost.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FilmTitlePanel.h"
#include "MediaBrowser.h"
#include "MediaOperations.h"
#include "QtText.h"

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

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

inline QApplication* MediaTestApp() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  static int argc = 1;
  static char name[] = "cinedex_ui_tests";
  static char* argv[] = {name, nullptr};
  return new QApplication(argc, argv);
}

// The read-only right half, counting saves and remembering the film shown.
class RecordingDetail : public FilmTitlePanel {
 public:
  using FilmTitlePanel::FilmTitlePanel;
  int saves = 0, discards = 0;
  TDtNode* shown = nullptr;
  void LoadFilmDetail(TDtNode* film) override {
    shown = film;
    FilmTitlePanel::LoadFilmDetail(film);
  }
  void SaveFilm() override { ++saves; }
  void DiscardChanges() override { ++discards; }
};

// Runs `act` on the next modal dialog once its event loop runs.
inline void WhenModal(std::function<void(QDialog*)> act) {
  QTimer::singleShot(0, [act] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act(dialog);
  });
}

// "Dočasné" in Windows-1250.
inline const std::string kTempBytes = "Do\xE8\x61sn\xE9";

class MediaOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ops.reset();
    host.reset();
    window.reset();
    MediaTestApp();
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    std::filesystem::create_directory(root + "JPGs");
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
    browser = new MediaBrowser(store, *detail, window.get());
    browser->LoadMediaTree();
    BrowserMediaHostParts parts;
    parts.window = window.get();
    parts.store = &store;
    parts.browser = browser;
    parts.detail = detail;
    parts.rootDir = root;
    parts.programName = QStringLiteral("Cinedex");
    parts.tempMediumCaption = [] { return FromCp1250(kTempBytes); };
    parts.askSaveChanges = [this] { return ++saveQuestions, false; };
    parts.saveDatabase = [this] { return ++databaseSaves, true; };
    host = std::make_unique<BrowserMediaHost>(parts);
    ops = std::make_unique<MediaOperations>(*host);
  }
  void TearDown() override {
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_TRUE(dialogs.allAnswersUsed());
  }

  QStringList TreeTexts() const { return host->MediumTexts(); }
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
  void Select(const std::string& medium, int film = -1) {
    host->SelectMedium(Medium(medium));
    if (film >= 0) host->SelectFilmIndex(film);
  }
  std::string Picture(const std::string& guid) {
    const std::string path = root + "JPGs/" + guid + ".jpg";
    std::ofstream(path) << "jpeg";
    return path;
  }

  QTemporaryDir dir;
  std::string root;
  TDtStorage store;
  ScriptedDialogs dialogs;
  std::unique_ptr<QWidget> window;
  RecordingDetail* detail = nullptr;
  MediaBrowser* browser = nullptr;
  std::unique_ptr<BrowserMediaHost> host;
  std::unique_ptr<MediaOperations> ops;
  int saveQuestions = 0, databaseSaves = 0;
};
