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
    "    </Medium>\r\n  </Medias>\r\n"
    "  <Combos>\r\n    <Combo name=\"lang\" data=\"CZ,EN\"/>\r\n    <Combo name=\"rezie\" data=\"\"/>\r\n"
    "    <Combo name=\"genre\" data=\"Drama\"/>\r\n    <Combo name=\"actors\" data=\"\"/>\r\n  </Combos>\r\n"
    "</root>\r\n";

class FindingWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "cinedex_ui_tests";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
    root = dir.path().toStdString() + "/";
    SetRootDir(root);
    QFile f(dir.filePath("Cinedex.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kCatalogue);
    f.close();
    cinedex::MainFormOptions o;
    o.endProcess = [](int) {};
    form = std::make_unique<cinedex::TfMainForm>(std::move(o));
    form->InitializeCatalogue();
    finding = form->findChild<TfFinding*>();
    ASSERT_NE(finding, nullptr);
  }
  QAction* Action(const char* name) {
    auto* a = form->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }

  QTemporaryDir dir;
  std::string root;
  ScriptedDialogs dialogs;
  std::unique_ptr<cinedex::TfMainForm> form;
  TfFinding* finding = nullptr;
};

}  // namespace

TEST_F(FindingWiringTest, ExportFromTheFileMenuWritesEveryFilm) {
  const QString target = dir.filePath("films.csv");
  dialogs.answerFile(target);
  Action("ExportdoXLSExcel1")->trigger();
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_EQ(lines.size(), 5);  // titles, three films, nothing after the last CR LF
  EXPECT_TRUE(lines[0].startsWith("M;"));
  EXPECT_TRUE(lines[1].startsWith("cd;CD 001;No\xE8n\xED vlak ;"));  // sorted by medium
  EXPECT_FALSE(finding->isVisible());
}

TEST_F(FindingWiringTest, FindOpensTheDialogWithTheListsAndLocatesAFilm) {
  EXPECT_TRUE(finding->findChild<QCheckBox*>("chkIgnDia")->isChecked());  // findingdia
  Action("acFind")->trigger();
  EXPECT_TRUE(finding->isVisible());
  EXPECT_EQ(finding->findChild<QComboBox*>("cmbLangs")->count(), 2);
  EXPECT_EQ(finding->findChild<QComboBox*>("cmbMedium")->itemText(0), "CD 001");

  finding->btnFindClick();
  auto& grid = const_cast<TQv_StringGrid&>(finding->Grid());
  grid.SetCurrentRow(2);  // DVD 002, Zeta (EN): equal media keep the catalogue order
  ASSERT_EQ(FromCp1250(grid.Cell(2, 2)), "Zeta (EN)");
  emit grid.DblClick();
  EXPECT_FALSE(finding->isVisible());
  cinedex::MediaBrowser& browser = *form->Browser();
  EXPECT_EQ(browser.SelectedMediumText(), "DVD 002");
  EXPECT_EQ(browser.SelectedFilmText(), "Zeta");
}

TEST_F(FindingWiringTest, PrintOffersTheLiveFilmsOfTheResult) {
  Action("acFind")->trigger();
  finding->btnFindClick();
  // A film removed after the search is never handed to the print.
  TDtNode* dvd = MediaOf(form->CatalogueStore)[0];
  ASSERT_EQ(MediumName(dvd), "DVD 002");
  ASSERT_TRUE(form->CatalogueStore.DeleteNode(dvd, FilmsOf(dvd)[0]));
  std::vector<std::string> names;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<TfPrePrint*>(QApplication::activeModalWidget())) {
      for (const TDtNode* film : dialog->Films) names.push_back(FilmName(film));
      dialog->reject();
    }
  });
  auto* print = finding->findChild<QPushButton*>("bbnPrint");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text(), QStringLiteral("Tisk..."));
  print->click();
  EXPECT_EQ(names, (std::vector<std::string>{"Alfa", "No\xE8n\xED vlak"}));
}
