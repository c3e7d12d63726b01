/*
 * Drives the film-finding dialog through the real main window, built over a five-film, two-medium
 * catalogue written to a temporary root directory. SetUp writes Cinedex.xml there, builds
 * TfMainForm, loads the catalogue and looks up its TfFinding child. Tests trigger menu actions by
 * object name, fill the dialog's grid with btnFindClick and act on grid rows. File and message
 * dialogs go through ScriptedDialogs, which a test loads with answers ahead of time. The checks
 * cover export, locating a film, what the print receives, and the dialog's place on a small
 * screen.
 */
#include "uMainForm.h"

#include "DialogService.h"
#include "Qv_StringGrid.h"
#include "QtText.h"
#include "RootDir.h"
#include "uFinding.h"
#include "CatalogueRecords.h"
#include "uPrePrint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Windows-1250; "\xE8" is č.
const char* const kCatalogue =
    "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>\r\n"
    "  <main DBversion=\"3\" findingdia=\"1\"/>\r\n  <Medias>\r\n"
    "    <Medium type=\"dvd\" num=\"1\" name=\"DVD 002\">\r\n"
    "      <Movie guid=\"{1}\" name=\"Zeta\" lang1=\"EN\"/>\r\n      <Movie guid=\"{2}\" name=\"Alfa\"/>\r\n"
    "    </Medium>\r\n"
    "    <Medium type=\"cd\" num=\"1\" name=\"CD 001\">\r\n      <Movie guid=\"{3}\" name=\"No\xE8n\xED vlak\"/>\r\n"
    "      <Movie guid=\"{4}\" name=\"Noc\"/>\r\n      <Movie guid=\"{5}\" name=\"Noc a den\"/>\r\n"
    "    </Medium>\r\n  </Medias>\r\n"
    "  <Combos>\r\n    <Combo name=\"lang\" data=\"CZ,EN\"/>\r\n    <Combo name=\"rezie\" data=\"\"/>\r\n"
    "    <Combo name=\"genre\" data=\"Drama\"/>\r\n    <Combo name=\"actors\" data=\"\"/>\r\n  </Combos>\r\n"
    "</root>\r\n";

class FindingWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creates a QApplication only when none exists; the static argc and argv outlive it, and later
    // tests share it.
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "cinedex_ui_tests";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
    // The root, with a trailing slash, is set before the catalogue is written and before the form
    // is created.
    root = dir.path().toStdString() + "/";
    SetRootDir(root);
    QFile f(dir.filePath("Cinedex.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kCatalogue);
    f.close();
    cinedex::MainFormOptions o;
    // Gives the form a no-op for ending the process.
    o.endProcess = [](int) {};
    form = std::make_unique<cinedex::TfMainForm>(std::move(o));
    form->InitializeCatalogue();
    finding = form->findChild<TfFinding*>();
    ASSERT_NE(finding, nullptr);
  }
  // Looks an action up by object name; if it is missing, it records a failure naming it and
  // returns null.
  QAction* Action(const char* name) {
    auto* a = form->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }

  QTemporaryDir dir;
  std::string root;
  ScriptedDialogs dialogs;
  // Declared after `dir` and `dialogs`, so the form is destroyed before them.
  std::unique_ptr<cinedex::TfMainForm> form;
  TfFinding* finding = nullptr;
};

}  // namespace

TEST_F(FindingWiringTest, ExportFromTheFileMenuWritesEveryFilm) {
  const QString target = dir.filePath("films.csv");
  // The save dialog's answer is queued before the action runs.
  dialogs.answerFile(target);
  Action("ExportdoXLSExcel1")->trigger();
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_EQ(lines.size(), 7);  // titles, five films, nothing after the last CR LF
  EXPECT_TRUE(lines[0].startsWith("M;"));
  // Rows are ordered by medium, so CD 001 comes first; the name field ends with a space, as the
  // grid's name cells do.
  EXPECT_TRUE(lines[1].startsWith("cd;CD 001;No\xE8n\xED vlak ;"));  // sorted by medium
  EXPECT_FALSE(finding->isVisible());
}

TEST_F(FindingWiringTest, FindOpensTheDialogWithTheListsAndLocatesAFilm) {
  EXPECT_TRUE(finding->findChild<QCheckBox*>("chkIgnDia")->isChecked());  // findingdia
  Action("acFind")->trigger();
  EXPECT_TRUE(finding->isVisible());
  EXPECT_EQ(finding->findChild<QComboBox*>("cmbLangs")->count(), 2);
  EXPECT_EQ(finding->findChild<QComboBox*>("cmbMedium")->itemText(0), "CD 001");

  // No criteria are set, so all five films fill the grid.
  finding->btnFindClick();
  auto& grid = const_cast<TQv_StringGrid&>(finding->Grid());
  // Row 0 holds titles and rows 1–3 are CD 001's films, so row 4 is DVD 002's first film; column 2
  // shows the name with the language in parentheses.
  grid.SetCurrentRow(4);  // DVD 002, Zeta (EN): equal media keep the catalogue order
  ASSERT_EQ(FromCp1250(grid.Cell(2, 4)), "Zeta (EN)");
  emit grid.DblClick();
  EXPECT_FALSE(finding->isVisible());
  cinedex::MediaBrowser& browser = *form->Browser();
  EXPECT_EQ(browser.SelectedMediumText(), "DVD 002");
  EXPECT_EQ(browser.SelectedFilmText(), "Zeta");

  // One title inside another on the same medium: the row's own film is shown.
  Action("acFind")->trigger();
  // "Noc" is a prefix of "Noc a den" on the same medium; the row is found by its full name cell,
  // trailing space included.
  int row = 1;
  while (row < grid.RowCount() && FromCp1250(grid.Cell(2, row)) != "Noc a den ") ++row;
  ASSERT_LT(row, grid.RowCount());
  grid.SetCurrentRow(row);
  emit grid.DblClick();
  EXPECT_EQ(browser.SelectedMediumText(), "CD 001");
  EXPECT_EQ(browser.SelectedFilmText(), "Noc a den");
}

TEST_F(FindingWiringTest, PrintOffersTheLiveFilmsOfTheResult) {
  Action("acFind")->trigger();
  finding->btnFindClick();
  // A film removed after the search is never handed to the print.
  TDtNode* dvd = MediaOf(form->CatalogueStore)[0];
  ASSERT_EQ(MediumName(dvd), "DVD 002");
  ASSERT_TRUE(form->CatalogueStore.DeleteNode(dvd, FilmsOf(dvd)[0]));
  auto* print = finding->findChild<QPushButton*>("bbnPrint");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text(), QStringLiteral("Tisk..."));
  // The click opens the print dialog modally and blocks, so a zero-delay callback queued first
  // runs inside that modal loop, copies the dialog's film names and closes it. If no such dialog
  // shows, the list comes back empty.
  const auto printed = [&] {
    std::vector<std::string> names;
    QTimer::singleShot(0, [&] {
      if (auto* dialog = qobject_cast<TfPrePrint*>(QApplication::activeModalWidget())) {
        for (const TDtNode* film : dialog->Films) names.push_back(FilmName(film));
        dialog->reject();
      }
    });
    print->click();
    return names;
  };
  // The grid's order (by medium, equal media in catalogue order), not the catalogue's.
  EXPECT_EQ(printed(), (std::vector<std::string>{"No\xE8n\xED vlak", "Noc", "Noc a den", "Alfa"}));
  auto& grid = const_cast<TQv_StringGrid&>(finding->Grid());
  // Sorting the name column Z to A changes the print order, which shows it follows the grid.
  grid.SetSortColumn(2);
  grid.SetSortDirection(sdZA);
  EXPECT_EQ(printed(), (std::vector<std::string>{"No\xE8n\xED vlak", "Noc a den", "Noc", "Alfa"}));
}

TEST_F(FindingWiringTest, TheFindDialogStaysInsideTheScreenWithItsButtons) {
  // The offscreen screen is lower than the dialog's designed minimum height.
  Action("acFind")->trigger();
  // Every button is mapped to global coordinates and must fit inside the available area, just as
  // the frame must.
  const QRect available = finding->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(finding->frameGeometry()));
  for (const char* name : {"btnClose", "bbnPrint", "btnFind"}) {
    const auto* button = finding->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(available.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()))) << name;
  }
}
