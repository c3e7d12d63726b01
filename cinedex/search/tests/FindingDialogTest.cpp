/*
 * Drives the TfFinding dialog through its widgets, found by object name, against a catalogue
 * loaded from kSearchMedia. A FakeHost supplies lookup lists, media names and icons, and records
 * each located film. The tests cover how the radio buttons follow typed values, criteria reset,
 * the result grid and count label, narrowing with one message per problem, the layout kept in the
 * catalogue's Filter section, locating by double click or Enter, both exports, and the medium
 * icon. ScriptedDialogs records messages and file requests and answers the latter with names
 * queued through answerFile.
 */
#include "CatalogueFixture.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FindingHost.h"
#include "Qv_StringGrid.h"
#include "QtText.h"
#include "../../../shared/common/tests/TestApp.h"
#include "XmlUtil.h"
#include "uFinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

class FakeHost : public FindingHost {
 public:
  // Only the Languages lookup has entries, which is why cmbLangs holds two items after a reset.
  QStringList LookupEntries(Lookup list) const override {
    return list == Lookup::Languages ? QStringList{"CZ", "EN"} : QStringList{};
  }
  QStringList MediaNames() const override { return {"CD 001", "DVD 001", "CDS 002"}; }
  QIcon MediumIcon(const std::string&) const override { return icon; }
  // Records the film's guid, converted from CP1250, so tests can tell which film was located and
  // how often.
  void LocateFilm(TDtNode* film) override { located << FromCp1250(RecordValue(film, "guid")); }
  QStringList located;
  QIcon icon;
};

class FindingDialogTest : public ::testing::Test {
 protected:
  // FormShow on a fresh dialog finds the grid empty, so the criteria are reset from the host
  // before any test step.
  void SetUp() override {
    EnsureTestApp();
    LoadCatalogue(store, kSearchMedia);
    dialog = std::make_unique<TfFinding>(store, host, nullptr);
    dialog->FormShow();
  }
  template <class T>
  T* Find(const char* name) {
    // Fails the current test, naming the widget, when no child has that object name.
    T* w = dialog->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  bool Checked(const char* name) { return Find<QRadioButton>(name)->isChecked(); }
  QStringList Column(int col) {
    QStringList out;
    // Row 0 holds the titles, so data starts at row 1. Cells are CP1250 bytes and are converted
    // for comparison.
    for (int r = 1; r < dialog->Grid().RowCount(); ++r) out << FromCp1250(dialog->Grid().Cell(col, r));
    return out;
  }

  // These are declared before dialog so that they outlive it: members are destroyed in reverse
  // order, and the dialog refers to store and host.
  TDtStorage store;
  FakeHost host;
  ScriptedDialogs dialogs;
  std::unique_ptr<TfFinding> dialog;
};

}  // namespace

TEST_F(FindingDialogTest, RadioButtonsFollowTheValues) {
  auto* year = Find<QLineEdit>("edYear");
  Find<QRadioButton>("rbVe4")->setChecked(true);
  QTest::keyClicks(year, "1999");
  EXPECT_TRUE(Checked("rbRo4"));  // typing a year after " >" goes back to " ="
  year->clear();
  // Clearing the year leaves neither "=" nor ">" chosen.
  EXPECT_FALSE(Checked("rbRo4") || Checked("rbVe4"));

  auto* titles = Find<QLineEdit>("edTitles");
  Find<QRadioButton>("rbRu1")->setChecked(true);
  QTest::keyClicks(titles, "x");
  EXPECT_TRUE(Checked("rbRu1"));  // a chosen "<>" stays

  auto* time = Find<QTimeEdit>("dtpTime");
  time->setTime(QTime(2, 0, 0));
  // A time other than 1:30:00 selects "=" by itself.
  EXPECT_TRUE(Checked("rbRo5"));
  Find<QRadioButton>("rbRu5")->setChecked(true);
  time->setTime(QTime(1, 30, 0));  // back to 1:30:00 clears " =" and "<>"
  EXPECT_FALSE(Checked("rbRo5") || Checked("rbRu5"));

  auto* rating = Find<QLineEdit>("meHodnoceni");
  // The rating and language fields follow the same rule: a value chooses "=", and clearing it
  // chooses nothing.
  QTest::keyClicks(rating, "50");
  EXPECT_TRUE(Checked("rbRo8"));
  rating->clear();
  EXPECT_FALSE(Checked("rbRo8"));

  auto* langs = Find<QComboBox>("cmbLangs");
  langs->setEditText("EN");
  EXPECT_TRUE(Checked("rbRo2"));
  langs->setEditText("");
  EXPECT_FALSE(Checked("rbRo2"));
}

TEST_F(FindingDialogTest, ClearingTwiceListsEachMediumOnce) {
  auto* clear = Find<QPushButton>("btnClear");
  // After two clicks there are still three media in host order and an empty current text, so a
  // reset replaces the lists rather than adding to them.
  clear->click();
  clear->click();
  auto* media = Find<QComboBox>("cmbMedium");
  ASSERT_EQ(media->count(), 3);
  EXPECT_EQ(media->itemText(0), "CD 001");
  EXPECT_EQ(media->currentText(), "");
  EXPECT_EQ(Find<QComboBox>("cmbLangs")->count(), 2);
}

TEST_F(FindingDialogTest, SearchFillsTheGridAndTheCount) {
  Find<QLineEdit>("edTitles")->setText(QStringLiteral("nic takového"));
  dialog->btnFindClick();
  auto* count = Find<QLabel>("lblCount");
  // With nothing found, the grid keeps the title row and one empty row, and the count shows 0 in
  // red.
  EXPECT_EQ(count->text(), QStringLiteral("Počet nalezených filmů: 0"));
  EXPECT_EQ(count->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(dialog->Grid().RowCount(), 2);
  EXPECT_TRUE(dialog->Grid().IsEmpty());

  Find<QLineEdit>("edTitles")->setText(QStringLiteral("sv"));
  Find<QCheckBox>("chkIgnDia")->setChecked(true);
  dialog->btnFindClick();
  // Three films match "sv" once diacritics are ignored, and the label returns to the dialog's own
  // text colour.
  EXPECT_EQ(count->text(), QStringLiteral("Počet nalezených filmů: 3"));
  EXPECT_NE(count->palette().color(QPalette::WindowText), QColor(Qt::red));
  // Sorted by the medium column, as at the start.
  EXPECT_EQ(Column(1), (QStringList{"CD 001", "CDS 002", "CDS 002"}));
  EXPECT_EQ(Column(2)[0], QStringLiteral("Noční vlak (CZ)"));
}

TEST_F(FindingDialogTest, NarrowingSearchesAndOneMessagePerSearch) {
  Find<QCheckBox>("chkClearBeforeFinding")->setChecked(false);
  // Narrowing needs a previous result; the first search has none, so it finds nothing.
  dialog->btnFindClick();
  EXPECT_EQ(dialog->Grid().RowCount(), 2);  // nothing found before: nothing to narrow
  Find<QCheckBox>("chkClearBeforeFinding")->setChecked(true);
  Find<QLineEdit>("edYear")->setText("2000");
  Find<QRadioButton>("rbVe4")->setChecked(true);
  dialog->btnFindClick();
  // Three films with a year of at least 2000 fill rows 1 to 3 under the title row.
  EXPECT_EQ(dialog->Grid().RowCount(), 4);

  Find<QCheckBox>("chkClearBeforeFinding")->setChecked(false);
  Find<QLineEdit>("edYear")->clear();
  Find<QTimeEdit>("dtpTime")->setTime(QTime(1, 0, 0));
  Find<QRadioButton>("rbVe5")->setChecked(true);
  // This search narrows those three films by a length of at least 1:00:00, and Svět stays although
  // its length cannot be read.
  dialog->btnFindClick();
  // Svět's length cannot be read: one message for the whole search.
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Čas není ve správném tvaru nebo není vyplněn u filmu !"));
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Error);
  EXPECT_EQ(Column(2), (QStringList{"Tichá voda ", "Svět ", "Bez roku "}));  // by medium
}

TEST_F(FindingDialogTest, LayoutIsKeptInTheCatalogue) {
  // Grid() is const; the cast lets the test change widths and sort the way a user would.
  auto& grid = const_cast<TQv_StringGrid&>(dialog->Grid());
  grid.SetColWidth(2, 150);
  grid.SetSortColumn(13);
  grid.SetSortDirection(sdZA);
  dialog->FormClose();
  const TDtNode* filter = FindSection(store.Root(), "Filter");
  ASSERT_NE(filter, nullptr);
  // There are seventeen widths: 16 for the icon column, 100 for the others, and the 150 set here
  // for column 2. sdZA is stored as 1.
  EXPECT_EQ(XmlReadStr(filter, "widths", ""), "16|100|150|100|100|100|100|100|100|100|100|100|100|100|100|100|100");
  EXPECT_EQ(XmlReadStr(filter, "SortColumn", ""), "13");
  EXPECT_EQ(XmlReadStr(filter, "SortDirection", ""), "1");

  // A second dialog on the same catalogue reads the layout back in FormShow.
  TfFinding second(store, host, nullptr);
  second.FormShow();
  EXPECT_EQ(second.Grid().ColWidth(2), 150);
  EXPECT_EQ(second.Grid().SortColumn(), 13);
  EXPECT_EQ(second.Grid().SortDirection(), sdZA);
}

TEST_F(FindingDialogTest, DoubleClickLocatesTheFilm) {
  dialog->btnFindClick();
  auto& grid = const_cast<TQv_StringGrid&>(dialog->Grid());
  grid.SetCurrentRow(2);
  emit grid.DblClick();
  EXPECT_EQ(host.located, (QStringList{QStringLiteral("{2}")}));  // CD 001, Tichá voda
  // A film deleted since the search is not located.
  TDtNode* film = CatalogueFilms(store)[1];
  ASSERT_TRUE(store.DeleteNode(film->Parent(), film));
  emit grid.DblClick();
  // The grid still shows the deleted film's row, but no live film matches it, so the host is not
  // called.
  EXPECT_EQ(host.located.size(), 1);

  // Enter on a found film locates it too.
  dialog->btnFindClick();
  // The dialog is shown first so the final check proves that locating closes it. Return on the
  // focused grid goes through the dialog's event filter.
  dialog->show();
  grid.setFocus();
  grid.SetCurrentRow(1);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(host.located, (QStringList{QStringLiteral("{2}"), QStringLiteral("{1}")}));
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FindingDialogTest, ExportsWriteTheChosenFiles) {
  QTemporaryDir dir;
  const QString csv = dir.filePath("list");
  // The next save request answers with this path; it has no suffix, so ".csv" is added.
  dialogs.answerFile(csv);
  // While the grid is empty the export starts by clearing the criteria, as
  // opening the dialog does; after a search they stay.
  dialog->btnFindClick();
  Find<QLineEdit>("edTitles")->setText(QStringLiteral("Stará"));
  dialog->ExportCsv();
  QFile file(csv + ".csv");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The Stará hra row, in CP1250, ends the file, and two CRLFs mean the title line plus this one
  // row.
  EXPECT_TRUE(bytes.endsWith(Cp("dvd;DVD 001;Stará hra ; ; ; ;;;;;;0:59:00;00,00%;1980;;{3};2;\r\n").c_str()));
  EXPECT_EQ(bytes.count("\r\n"), 2);
  ASSERT_EQ(dialogs.files().size(), 1u);
  EXPECT_EQ(dialogs.files()[0].caption, QStringLiteral("Vyberte cílový soubor exportu..."));

  dialogs.answerFile(std::nullopt);  // cancelled: nothing written
  dialog->btnExportClick();
  // The proposed name and the filter shown match.
  EXPECT_EQ(dialogs.files()[1].directory, QStringLiteral("Export.xls"));
  // Prints the filter text when the check fails.
  EXPECT_TRUE(dialogs.files()[1].filter.startsWith(QStringLiteral("*.xls (*.xls);;"))) << dialogs.files()[1].filter.toStdString();
  const QString tab = dir.filePath("tab.xls");
  dialogs.answerFile(tab);
  dialog->btnExportClick();
  QFile tabFile(tab);
  ASSERT_TRUE(tabFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(tabFile.readAll().startsWith("M\t"));
  // Only list.csv and tab.xls exist; the cancelled request wrote nothing.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(FindingDialogTest, TheMediumColumnShowsItsIconInItsOwnProportions) {
  QPixmap red(16, 16);
  red.fill(Qt::red);
  host.icon = QIcon(red);
  dialog->btnFindClick();
  auto& grid = const_cast<TQv_StringGrid&>(dialog->Grid());
  grid.resize(600, 200);
  // The cell is 40 pixels wide and at least 16 high.
  grid.SetColWidth(0, 40);  // a cell much wider than high
  const QImage shot = grid.viewport()->grab().toImage();
  const QRect cell = grid.visualRect(grid.model()->index(1, 0));
  QRect drawn;
  // Builds the bounding box of every pure red pixel inside the first data cell of column 0.
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      if (shot.pixelColor(x, y) == QColor(Qt::red)) drawn |= QRect(x, y, 1, 1);
  EXPECT_FALSE(drawn.isEmpty());
  // A square drawing centred within a pixel shows that the 16×16 icon kept its proportions instead
  // of stretching to the cell.
  EXPECT_EQ(drawn.width(), drawn.height());
  EXPECT_NEAR(drawn.center().x(), cell.center().x(), 1);
}
