/*
 * Shift+F10 on the window opens the focused widget's context menu as a keyboard request, at the
 * widget's centre or, in an item view, at the centre of the current item.
 */
#include "KeyboardContextMenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QShortcut>

namespace cinedex {

void InstallKeyboardContextMenu(QWidget& window) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
  QObject::connect(shortcut, &QShortcut::activated, &window, [] {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    QPoint pos = target->rect().center();
    if (const auto* view = qobject_cast<QAbstractItemView*>(target)) {
      const QRect item = view->visualRect(view->currentIndex());
      // The item rectangle is in viewport coordinates, but the event needs the view's own.
      if (item.isValid()) pos = view->viewport()->mapTo(target, item.center());
    }
    QContextMenuEvent event(QContextMenuEvent::Keyboard, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
  });
}

}  // namespace cinedex
