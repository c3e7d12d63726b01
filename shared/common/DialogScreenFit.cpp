/*
 * An application-wide event filter catches each Show of a top-level dialog and fits it to its
 * screen. Minimum sizes larger than the available area are lowered, and KeepInsideScreen then
 * places the window.
 */
#include "DialogScreenFit.h"

#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

void FitInsideScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  // Maximized and full-screen windows already match the screen and are left alone.
  if (!screen || window.isMaximized() || window.isFullScreen()) return;
  // Frame minus client size gives the frame's extra; for example 820x640 around 800x600 leaves
  // 20x40.
  const QSize margins = window.frameGeometry().size() - window.size();
  const QSize room = screen->availableGeometry().size() - margins;
  if (!room.isValid()) return;
  // A minimum designed for a larger screen gives way.
  const QSize minimum = window.minimumSize();
  if (minimum.width() > room.width() || minimum.height() > room.height())
    window.setMinimumSize(minimum.boundedTo(room));
  KeepInsideScreen(window);
}

DialogScreenFit::DialogScreenFit(QObject* parent) : QObject(parent) {
  // With no application instance nothing is installed and the object does nothing.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool DialogScreenFit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) FitInsideScreen(*dialog);
  }
  return QObject::eventFilter(watched, event);
}
