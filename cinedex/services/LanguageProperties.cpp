/*
 * Holds the table that maps a language file's property names onto Qt text properties, one row for
 * each name and kind of object. Each row carries a fits test and read and write function pointers.
 * FindLanguageProperty strips an optional ".Strings" suffix, then returns the first row whose
 * name, list flag and fits test all match. Single-text rows store one string. List rows read and
 * write a QStringList, which is joined with newlines wherever one Qt string has to hold it.
 */
#include "LanguageProperties.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

namespace {

// Returns nullptr when o is not a T. The const overload serves the fits and read functions; the
// non-const one serves write.
template <class T>
const T* As(const QObject& o) {
  return qobject_cast<const T*>(&o);
}
template <class T>
T* As(QObject& o) {
  return qobject_cast<T*>(&o);
}

// A top-level widget that is not a menu. Menus are popup windows in Qt but take their titles
// through the menu rows.
bool IsForm(const QObject& o) {
  const auto* w = As<QWidget>(o);
  return w && w->isWindow() && !As<QMenu>(o);
}

// A radio group is a group box whose radio buttons are its items.
QList<QRadioButton*> RadioItems(const QObject& o) {
  const auto* box = As<QGroupBox>(o);
  if (!box) return {};
  // Only direct children count, so radio buttons in a nested group box belong to that box and not
  // to this one.
  return box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// Joins lines with '\n' for single-string setters. A file value "a,b" for a Lines property becomes
// the lines [a, b] and then the text "a\nb".
QString First(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

// A row for one Qt text property of one kind of object.
template <class T, auto Get, auto Set>
LanguageProperty TextRow(const char* name, const char* kind, const char* qtName) {
  return {name,
          false,
          kind,
          qtName,
          [](const QObject& o) { return As<T>(o) != nullptr; },
          [](const QObject& o) { return QStringList{(As<T>(o)->*Get)()}; },
          [](QObject& o, const QStringList& lines) { (As<T>(o)->*Set)(First(lines)); }};
}

// Called only through a row whose fits test accepted the object, so the cast result is used
// directly.
QStringList ComboItems(const QObject& o) {
  const auto* combo = As<QComboBox>(o);
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// The list becomes exactly the lines; the selection stays where it can.
void SetComboItems(QObject& o, const QStringList& lines) {
  auto* combo = As<QComboBox>(o);
  // The old index is reapplied only if it still exists. Trailing items are removed first, and the
  // rest get new texts in place, so items 0 to n-1 keep their item data. Example: index 4 with
  // three new lines leaves the index the shrunk combo chose.
  const int current = combo->currentIndex();
  while (combo->count() > lines.size()) combo->removeItem(combo->count() - 1);
  for (int i = 0; i < lines.size(); ++i) {
    if (i < combo->count())
      combo->setItemText(i, lines[i]);
    else
      combo->addItem(lines[i]);
  }
  if (current < combo->count()) combo->setCurrentIndex(current);
}

QStringList ListItems(const QObject& o) {
  const auto* list = As<QListWidget>(o);
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// takeItem hands the removed item to the caller, so each one is deleted here.
void SetListItems(QObject& o, const QStringList& lines) {
  auto* list = As<QListWidget>(o);
  while (list->count() > lines.size()) delete list->takeItem(list->count() - 1);
  for (int i = 0; i < lines.size(); ++i) {
    if (i < list->count())
      list->item(i)->setText(lines[i]);
    else
      list->addItem(lines[i]);
  }
}

QStringList RadioTexts(const QObject& o) {
  QStringList texts;
  for (const QRadioButton* b : RadioItems(o)) texts << b->text();
  return texts;
}

// A radio group has as many buttons as its form made; extra lines are passed over.
void SetRadioTexts(QObject& o, const QStringList& lines) {
  const QList<QRadioButton*> items = RadioItems(o);
  // With three buttons and the lines "a,b", the first two are renamed and the third keeps its
  // text.
  for (int i = 0; i < items.size() && i < lines.size(); ++i) items[i]->setText(lines[i]);
}

QStringList TabTexts(const QTabBar* bar) {
  QStringList texts;
  for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i);
  return texts;
}

// A tab widget answers with its own tab bar, so both kinds share the Tabs row; nullptr when the
// object is neither.
const QTabBar* TabsOf(const QObject& o) {
  if (const auto* tabs = As<QTabWidget>(o)) return tabs->tabBar();
  return As<QTabBar>(o);
}

// As with radio groups, the form fixes the number of tabs: extra lines are ignored, and tabs
// beyond the lines keep their text.
void SetTabTexts(QObject& o, const QStringList& lines) {
  auto* bar = const_cast<QTabBar*>(TabsOf(o));
  for (int i = 0; i < bar->count() && i < lines.size(); ++i) bar->setTabText(i, lines[i]);
}

// Row order decides between overlapping kinds. The form row comes before the label and button
// rows, so any top-level non-menu widget takes Caption as its window title. A QLabel asked for
// "Caption" gets the single-text label row, while "Lines.Strings" reaches the list label row.
// Caption and Title both set the same properties for menus, group boxes and forms.
const LanguageProperty kRows[] = {
    // Caption: what the object shows as its own name.
    TextRow<QMenu, &QMenu::title, &QMenu::setTitle>("Caption", "menu", "title"),
    TextRow<QAction, &QAction::text, &QAction::setText>("Caption", "action, menu item", "text"),
    {"Caption", false, "form", "windowTitle", IsForm,
     [](const QObject& o) { return QStringList{As<QWidget>(o)->windowTitle()}; },
     [](QObject& o, const QStringList& lines) { As<QWidget>(o)->setWindowTitle(First(lines)); }},
    TextRow<QGroupBox, &QGroupBox::title, &QGroupBox::setTitle>("Caption", "group box, radio group", "title"),
    TextRow<QAbstractButton, &QAbstractButton::text, &QAbstractButton::setText>(
        "Caption", "button, check box, radio button", "text"),
    TextRow<QLabel, &QLabel::text, &QLabel::setText>("Caption", "label", "text"),
    TextRow<QToolBar, &QToolBar::windowTitle, &QToolBar::setWindowTitle>("Caption", "tool bar", "windowTitle"),
    TextRow<QDockWidget, &QDockWidget::windowTitle, &QDockWidget::setWindowTitle>("Caption", "dock window",
                                                                                  "windowTitle"),
    // Hint: the tip shown under the pointer.
    TextRow<QAction, &QAction::toolTip, &QAction::setToolTip>("Hint", "action, menu item", "toolTip"),
    TextRow<QWidget, &QWidget::toolTip, &QWidget::setToolTip>("Hint", "any control", "toolTip"),
    // Text: what an edit holds.
    TextRow<QLineEdit, &QLineEdit::text, &QLineEdit::setText>("Text", "line edit", "text"),
    {"Text", false, "editable combo box", "currentText",
     [](const QObject& o) { return As<QComboBox>(o) && As<QComboBox>(o)->isEditable(); },
     [](const QObject& o) { return QStringList{As<QComboBox>(o)->currentText()}; },
     [](QObject& o, const QStringList& lines) { As<QComboBox>(o)->setEditText(First(lines)); }},
    // Title: the heading of a box, a menu or a window.
    TextRow<QGroupBox, &QGroupBox::title, &QGroupBox::setTitle>("Title", "group box", "title"),
    TextRow<QMenu, &QMenu::title, &QMenu::setTitle>("Title", "menu", "title"),
    {"Title", false, "form", "windowTitle", IsForm,
     [](const QObject& o) { return QStringList{As<QWidget>(o)->windowTitle()}; },
     [](QObject& o, const QStringList& lines) { As<QWidget>(o)->setWindowTitle(First(lines)); }},
    // Items.Strings: the entries of a list.
    {"Items", true, "combo box", "item texts", [](const QObject& o) { return As<QComboBox>(o) != nullptr; }, ComboItems,
     SetComboItems},
    {"Items", true, "list box", "item texts", [](const QObject& o) { return As<QListWidget>(o) != nullptr; }, ListItems,
     SetListItems},
    {"Items", true, "radio group (group box of radio buttons)", "the buttons' texts, in order",
     [](const QObject& o) { return !RadioItems(o).isEmpty(); }, RadioTexts, SetRadioTexts},
    // Lines.Strings: the lines of a memo or a multi-line label.
    {"Lines", true, "plain text edit", "plainText", [](const QObject& o) { return As<QPlainTextEdit>(o) != nullptr; },
     [](const QObject& o) { return As<QPlainTextEdit>(o)->toPlainText().split(QLatin1Char('\n')); },
     [](QObject& o, const QStringList& lines) { As<QPlainTextEdit>(o)->setPlainText(First(lines)); }},
    {"Lines", true, "rich text edit", "plainText", [](const QObject& o) { return As<QTextEdit>(o) != nullptr; },
     [](const QObject& o) { return As<QTextEdit>(o)->toPlainText().split(QLatin1Char('\n')); },
     [](QObject& o, const QStringList& lines) { As<QTextEdit>(o)->setPlainText(First(lines)); }},
    {"Lines", true, "label", "text", [](const QObject& o) { return As<QLabel>(o) != nullptr; },
     [](const QObject& o) { return As<QLabel>(o)->text().split(QLatin1Char('\n')); },
     [](QObject& o, const QStringList& lines) { As<QLabel>(o)->setText(First(lines)); }},
    // Tabs.Strings: the captions of the tabs.
    {"Tabs", true, "tab widget, tab bar", "tab texts", [](const QObject& o) { return TabsOf(o) != nullptr; },
     [](const QObject& o) { return TabTexts(TabsOf(o)); }, SetTabTexts},
};

// Folds only ASCII A–Z, and all other bytes must be equal, so "caption" matches "Caption" but
// non-ASCII letters must match in case.
bool SameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// kRows has static storage, so the returned rows and the pointers FindLanguageProperty hands out
// stay valid for the program's life; TLanguage's saved texts keep such pointers.
std::span<const LanguageProperty> LanguageProperties() { return kRows; }

// "Items.Strings" gives the name "Items" with the list flag set; "Items.Foo" gives nullptr at
// once; "Caption" searches the single-text rows. "Lines" without ".Strings" finds nothing, because
// every Lines row is a list row.
const LanguageProperty* FindLanguageProperty(const QObject& object, std::string_view valueName) {
  std::string_view name = valueName;
  bool list = false;
  if (const size_t dot = valueName.find('.'); dot != std::string_view::npos) {
    if (!SameAscii(valueName.substr(dot + 1), "Strings")) return nullptr;
    name = valueName.substr(0, dot);
    list = true;
  }
  for (const LanguageProperty& row : kRows)
    if (row.isList == list && SameAscii(row.name, name) && row.fits(object)) return &row;
  return nullptr;
}

// Every comma splits the text, with no escape and no trimming: "Yes, No" gives "Yes" and " No". An
// empty text gives one empty line.
QStringList LanguageLines(const QString& text) { return text.split(QLatin1Char(',')); }
