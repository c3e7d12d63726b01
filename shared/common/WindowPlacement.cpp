/*
 * Adapts a QWidget to window-geometry calls: bounds, desktop size, and a placement record (normal
 * rectangle, show command and flags) that is read and restored through Qt window states.
 * KeptInside and StartInside clamp a frame rectangle to a screen's available area, and
 * KeepInsideScreen applies that to a window in the normal state.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Falls back to the primary screen, and to a 1x1 rectangle when there is no screen at all.
QRect DesktopOf(const QWidget* w) {
  const QScreen* screen = w ? w->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1, 1);
}

}  // namespace

QtWindowGeometry::QtWindowGeometry(QWidget* window, bool isMainWindow)
    : window_(window), isMainWindow_(isMainWindow) {}

int QtWindowGeometry::DesktopWidth() const { return std::max(1, DesktopOf(window_).width()); }

int QtWindowGeometry::DesktopHeight() const { return std::max(1, DesktopOf(window_).height()); }

TWindowBounds QtWindowGeometry::Bounds() const {
  // Position of the frame, size of the window itself: what move() and resize() take.
  return {window_->x(), window_->y(), window_->width(), window_->height()};
}

TWindowPlacement QtWindowGeometry::Placement() const {
  TWindowPlacement p;
  // For a maximized, minimized or full-screen window, the normal rectangle comes from
  // normalGeometry when Qt reports a valid one.
  QRect normal(window_->pos(), window_->size());
  if (window_->isMaximized() || window_->isMinimized() || window_->isFullScreen()) {
    const QRect g = window_->normalGeometry();
    if (g.isValid()) normal = g;
  }
  // The rectangle is stored as edges: a 300x200 window at (10,20) gives Right 310 and Bottom 220.
  p.Normal = {normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
  if (window_->isMinimized())
    p.ShowCmd = kShowMinimized;
  else if (window_->isMaximized())
    p.ShowCmd = kShowMaximized;
  else
    p.ShowCmd = window_->isVisible() ? kShowNormal : kShowHide;
  // A minimized window that still carries the maximized state bit is marked to be restored
  // maximized.
  if (window_->isMinimized() && (window_->windowState() & Qt::WindowMaximized))
    p.Flags |= kPlaceRestoreToMaximized;
  return p;
}

void QtWindowGeometry::SetPlacement(const TWindowPlacement& p) {
  // The state is cleared before move and resize, so they apply to the normal state before the
  // stored show command is set.
  const bool wasMaximized = window_->isMaximized() || window_->isMinimized();
  if (wasMaximized) window_->setWindowState(Qt::WindowNoState);
  window_->move(p.Normal.Left, p.Normal.Top);
  window_->resize(std::max(1, p.Normal.Right - p.Normal.Left), std::max(1, p.Normal.Bottom - p.Normal.Top));
  switch (p.ShowCmd) {
    case kShowMinimized: window_->setWindowState(Qt::WindowMinimized); break;
    case kShowMaximized: window_->setWindowState(Qt::WindowMaximized); break;
    case kShowHide: break;  // placed, left as it is: hidden windows stay hidden
    default: window_->setWindowState(Qt::WindowNoState); break;
  }
}

// Clamps a start so that extent fits in room from low, and low wins when it cannot fit.
// StartInside(900, 300, 0, 1000) gives 700, and StartInside(900, 1200, 0, 1000) gives 0.
int StartInside(int wanted, int extent, int low, int room) { return std::max(low, std::min(wanted, low + room - extent)); }

QRect KeptInside(const QRect& available, const QRect& frame, const QSize& minimum) {
  // The size shrinks to the available area but never below the minimum, and the minimum wins when
  // the two conflict.
  const int width = std::max(std::min(frame.width(), available.width()), minimum.width());
  const int height = std::max(std::min(frame.height(), available.height()), minimum.height());
  return {StartInside(frame.x(), width, available.x(), available.width()),
          StartInside(frame.y(), height, available.y(), available.height()), width, height};
}

void KeepInsideScreen(QWidget& window) {
  if (window.isMaximized() || window.isFullScreen() || window.isMinimized()) return;
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The frame is only known once a window manager has drawn it; until then it is the window.
  const QRect frame = window.frameGeometry();
  // The margins convert between frame size and window size, because resize takes the window's size
  // without its frame.
  const QSize margins = frame.size() - window.size();
  const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize()) + margins;
  const QRect kept = KeptInside(screen->availableGeometry(), frame, minimum);
  if (kept.size() != frame.size()) window.resize(kept.size() - margins);
  if (kept.topLeft() != frame.topLeft()) window.move(kept.topLeft());
}

void QtWindowGeometry::MoveTo(int left, int top) { window_->move(left, top); }

bool QtWindowGeometry::IsVisible() const { return window_->isVisible(); }
