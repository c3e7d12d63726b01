/*
 * Checks that medium items from NewMediumItem and film items from FilmItem sort in Czech order
 * rather than by code point. The same five names, mixing case and diacritics, go into a
 * QTreeWidget and a QListWidget and both are sorted. The tree's order is pinned to an expected
 * sequence, and the list must then match the tree.
 */
#include "BrowserItems.h"

#include <QApplication>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace cinedex;

namespace {

// Creates the QApplication only if none exists, so every test in the process shares one instance
// that is never deleted.
void EnsureApp() {
  if (QCoreApplication::instance()) return;
  // These are static because QApplication needs argc and argv to stay valid for as long as it
  // lives.
  static int argc = 1;
  static char name[] = "cinedex_ui_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

const QStringList kNames{QStringLiteral("Tichá voda"), QStringLiteral("chata"), QStringLiteral("Černý rytíř"),
                         QStringLiteral("Hrad"), QStringLiteral("cesta")};

}  // namespace

// ctest runs this under C.UTF-8, whose own order would put "Černý rytíř" last.
TEST(BrowserOrder, TreeAndFilmListSortInCzechOrder) {
  EnsureApp();
  QTreeWidget tree;
  for (const QString& name : kNames) tree.addTopLevelItem(NewMediumItem(nullptr, name));
  // In Czech "ch" sorts after "h" and "Č" after "c", so chata follows Hrad and Černý rytíř falls
  // between cesta and Hrad.
  tree.sortItems(0, Qt::AscendingOrder);
  QStringList treeOrder;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) treeOrder << tree.topLevelItem(i)->text(0);
  EXPECT_EQ(treeOrder, (QStringList{QStringLiteral("cesta"), QStringLiteral("Černý rytíř"), QStringLiteral("Hrad"),
                                    QStringLiteral("chata"), QStringLiteral("Tichá voda")}));

  QListWidget list;
  for (const QString& name : kNames) list.addItem(new FilmItem(name));
  list.sortItems();
  QStringList listOrder;
  for (int i = 0; i < list.count(); ++i) listOrder << list.item(i)->text();
  // The list sorts by its own item type, so matching the tree shows both item kinds use the same
  // comparison.
  EXPECT_EQ(listOrder, treeOrder);
}
