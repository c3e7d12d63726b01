#pragma once
// Keyboard access of a window's menus: every title and item has a mnemonic
// ("&" before a letter), and no two in one menu (or on the menu bars) share
// one.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <map>

// The mnemonic letter of a text, upper case; a null char when it has none.
inline QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toUpper();
    ++i;  // "&&" is a plain ampersand
  }
  return {};
}

// Texts of `actions` (one menu) that lack a mnemonic or repeat one, as
// "where: text ...".
inline QStringList MnemonicFaults(const QString& where, const QList<QAction*>& actions) {
  QStringList faults;
  std::map<QChar, QString> seen;
  for (const QAction* action : actions) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QString text = action->menu() ? action->menu()->title() : action->text();
    const QChar letter = MnemonicOf(text);
    if (letter.isNull())
      faults << where + QStringLiteral(": \"") + text + QStringLiteral("\" has no mnemonic");
    else if (!seen.emplace(letter, text).second)
      faults << where + QStringLiteral(": \"") + text + QStringLiteral("\" repeats ") + letter;
  }
  return faults;
}

// The same for the menu bars of a window (taken together) and their menus
// and submenus.
inline QStringList MenuMnemonicFaults(const QWidget& window) {
  QList<QAction*> titles;
  for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) titles += bar->actions();
  QStringList faults = MnemonicFaults(QStringLiteral("menu bar"), titles);
  for (const QMenu* menu : window.findChildren<QMenu*>()) {
    const bool onABar = std::any_of(titles.begin(), titles.end(), [menu](QAction* a) { return a->menu() == menu; });
    const bool submenu = qobject_cast<QMenu*>(menu->parent()) != nullptr;
    if (onABar || submenu) faults += MnemonicFaults(menu->title(), menu->actions());
  }
  return faults;
}
