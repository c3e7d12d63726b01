/*
 * Tests TCheckedComboBox, whose drop-down list carries tick boxes. The cases cover the edit text
 * following the order of ticking, the popup menu's tick-all, untick-all and delete actions, sorted
 * insertion, the clamp on drop-down lines, popup placement below or above the box, and the edit's
 * colours as focus moves. Each test gets a fresh combo, sorted and filled with four genres in
 * SetUp, and every OnChange is recorded as the text at that moment.
 */
#include "CheckedComboBox.h"

#include "FilmDetailFixture.h"

#include <QAction>
#include <QMenu>
#include <QScreen>

using namespace cinedex;

namespace {

// The application must exist before the fixture's widgets.
struct AppFirst {
  AppFirst() { EditorApp(); }
};

// AppFirst is a base class, so it is built before the combo member and the application exists
// before any widget is made.
class CheckedComboBoxTest : public ::testing::Test, AppFirst {
 protected:
  void SetUp() override {
    // Sorting is switched on before the items are set, so they land as Akce, Drama, Komedie,
    // Western.
    combo.SetSorted(true);
    combo.SetItems({"Komedie", "Drama", "Akce", "Western"});
    // The signal is connected only after SetItems, so the recorded changes begin with the first
    // tick.
    connect();
    // The popup test expects the popup to be exactly as wide as the combo, which is 200 here.
    combo.resize(200, combo.height());
  }
  void connect() {
    QObject::connect(&combo, &TCheckedComboBox::OnChange, [this] { changes << combo.Text(); });
  }
  // This sets the item's check state directly, as a click in the list would, and looks the row up
  // by its text.
  void Tick(const char* entry, bool on) {
    combo.List()->item(combo.IndexOf(QString::fromUtf8(entry)))->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  QAction* MenuAction(int i) { return combo.PopupMenu()->actions().at(i); }

  TCheckedComboBox combo;
  QStringList changes;
};

TEST_F(CheckedComboBoxTest, TextFollowsTheTickOrder) {
  EXPECT_EQ(combo.Items(), QStringList({"Akce", "Drama", "Komedie", "Western"}));
  Tick("Western", true);
  Tick("Akce", true);
  Tick("Drama", true);
  // The ticks came in the order Western, Akce, Drama, so the text keeps that order instead of the
  // list's sorted order.
  EXPECT_EQ(combo.Text(), QStringLiteral("Western,Akce,Drama"));
  EXPECT_EQ(combo.Edit()->text(), combo.Text());
  Tick("Akce", false);
  EXPECT_EQ(combo.Text(), QStringLiteral("Western,Drama"));
  // Each tick and untick emits OnChange once, giving four recorded texts.
  EXPECT_EQ(changes, QStringList({"Western", "Western,Akce", "Western,Akce,Drama", "Western,Drama"}));
  EXPECT_TRUE(combo.Edit()->isReadOnly());

  combo.QuoteStyle = TCheckedComboBox::TQuoteStyle::Double;
  EXPECT_EQ(combo.QuotedText(), QStringLiteral("\"Western\",\"Drama\""));
  combo.QuoteStyle = TCheckedComboBox::TQuoteStyle::Single;
  EXPECT_EQ(combo.QuotedText(), QStringLiteral("'Western','Drama'"));
}

TEST_F(CheckedComboBoxTest, PopupMenuTicksUnticksAndDeletes) {
  ASSERT_EQ(combo.PopupMenu()->actions().size(), 4);
  EXPECT_EQ(MenuAction(0)->text(), QStringLiteral("&Označit vše"));
  EXPECT_EQ(MenuAction(1)->text(), QStringLiteral("O&doznačit vše"));
  EXPECT_TRUE(MenuAction(2)->isSeparator());
  EXPECT_EQ(MenuAction(3)->text(), QStringLiteral("&Smazat označený řádek"));

  Tick("Komedie", true);
  MenuAction(0)->trigger();
  // Tick-all rebuilds the text in list order, so Komedie, which was ticked first, no longer leads.
  EXPECT_EQ(combo.Text(), QStringLiteral("Akce,Drama,Komedie,Western"));  // list order
  combo.List()->setCurrentRow(combo.IndexOf(QStringLiteral("Drama")));
  // Deleting the current row removes Drama both from the entries and from the ticked text.
  MenuAction(3)->trigger();
  EXPECT_EQ(combo.Items(), QStringList({"Akce", "Komedie", "Western"}));
  EXPECT_EQ(combo.Text(), QStringLiteral("Akce,Komedie,Western"));
  MenuAction(1)->trigger();
  EXPECT_EQ(combo.Text(), QString());
  EXPECT_FALSE(combo.IsChecked(0));
}

TEST_F(CheckedComboBoxTest, AddedEntriesKeepTheirSortedPlace) {
  Tick("Drama", true);
  // Dokument sorts between Akce and Drama, so it goes to index 1 and pushes Drama to index 2.
  EXPECT_EQ(combo.AddItem(QStringLiteral("Dokument")), 1);
  // Adding an entry that already exists returns its current index and leaves its tick as it was.
  EXPECT_EQ(combo.AddItem(QStringLiteral("Drama")), 2);  // already there
  EXPECT_TRUE(combo.IsChecked(2));
  // SetItems replaces the entries, drops every tick and sorts the new entries, turning B, A into
  // A, B.
  combo.SetItems({"B", "A"});
  EXPECT_EQ(combo.Text(), QString());
  EXPECT_EQ(combo.Items(), QStringList({"A", "B"}));
}

TEST_F(CheckedComboBoxTest, DropDownLinesStayBetweenSixAndTen) {
  // Each pair is a requested value and the value read back: 1 is raised to 6 and 25 is lowered to
  // 10.
  const int cases[][2] = {{1, 6}, {6, 6}, {8, 8}, {10, 10}, {25, 10}};
  for (const auto& c : cases) {
    combo.SetDropDownLines(c[0]);
    EXPECT_EQ(combo.DropDownLines(), c[1]) << c[0];
  }
  QStringList many;
  for (int i = 0; i < 17; ++i) many << QStringLiteral("Žánr %1").arg(i, 2, 10, QLatin1Char('0'));
  combo.SetItems(many);
  combo.SetColumns(2);
  // With 17 entries in two columns, the integer division gives 17 / 2 + 1 = 8 + 1 = 9 lines.
  EXPECT_EQ(combo.DropDownLines(), 9);  // 17 / 2 + 1
}

TEST_F(CheckedComboBoxTest, PopupOpensBelowOrAboveAndClosesOnEscape) {
  QWidget host;
  combo.setParent(&host);
  host.resize(300, 60);
  host.show();
  const QRect screen = host.screen()->geometry();

  // The host sits near the top of the screen, so there is room below and the popup opens under the
  // combo's bottom edge.
  host.move(screen.left() + 10, screen.top() + 10);
  QApplication::processEvents();
  combo.DropButton()->click();
  ASSERT_TRUE(combo.PopupVisible());
  const QRect below = combo.Popup()->geometry();
  EXPECT_EQ(below.top(), combo.mapToGlobal(QPoint(0, combo.height())).y());
  EXPECT_EQ(below.width(), combo.width());
  const int itemHeight = std::max(combo.List()->sizeHintForRow(0), combo.fontMetrics().height() + 2);
  // With four entries the six-line minimum applies: six rows of the taller of the row hint and the
  // font height plus 2, plus 4.
  EXPECT_EQ(below.height(), itemHeight * 6 + 4);
  QTest::keyClick(combo.List(), Qt::Key_Escape);
  EXPECT_FALSE(combo.PopupVisible());

  // Near the bottom of the screen there is no room below, so the popup opens above and its bottom
  // touches the combo's top.
  host.move(screen.left() + 10, screen.bottom() - 70);
  QApplication::processEvents();
  combo.ShowPopup();
  EXPECT_EQ(combo.Popup()->geometry().bottom() + 1, combo.mapToGlobal(QPoint(0, 0)).y());
  combo.HidePopup();
  // The combo is a fixture member, so it must leave host before host is destroyed; otherwise host
  // would delete it as a child.
  combo.setParent(nullptr);
}

TEST_F(CheckedComboBoxTest, EditColourFollowsTheFocusInThePalettesColours) {
  QWidget host;
  combo.setParent(&host);
  auto* other = new QLineEdit(&host);
  other->move(0, 40);
  int entered = 0, left = 0;
  QObject::connect(&combo, &TCheckedComboBox::OnEnter, [&] { ++entered; });
  QObject::connect(&combo, &TCheckedComboBox::OnExit, [&] { ++left; });
  host.show();
  host.activateWindow();
  // Light and dark: never a fixed white under the palette's own text colour.
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::Text, Qt::white);
  // The loop runs once with the default palette and once with the dark one. A focused edit must
  // take that palette's Base and Text, and an unfocused edit its Window colour.
  for (const QPalette& palette : {host.palette(), dark}) {
    host.setPalette(palette);
    combo.Edit()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(combo.Edit()->palette().color(QPalette::Base), palette.color(QPalette::Base));
    EXPECT_EQ(combo.Edit()->palette().color(QPalette::Text), palette.color(QPalette::Text));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(combo.Edit()->palette().color(QPalette::Base), palette.color(QPalette::Window));
  }
  // Each palette pass gains and loses focus once, so OnEnter and OnExit each fire twice.
  EXPECT_EQ(entered, 2);
  EXPECT_EQ(left, 2);
  combo.NotFocusColor = QColor(0xF0, 0xF0, 0xF0);  // a chosen colour is kept
  combo.Edit()->setFocus();
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(combo.Edit()->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0));
  combo.setParent(nullptr);
}

}  // namespace
