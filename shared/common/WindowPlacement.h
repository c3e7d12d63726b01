#pragma once
// Puts a QWidget behind the window-placement arithmetic of the store helpers,
// so XmlSaveWindowPos / XmlLoadWindowPos work on real windows.

#include "XmlUtilWindow.h"

#include <QRect>
#include <QSize>

class QWidget;

// The start of an extent inside [low, low + room): `wanted` as far as it
// fits, and `low` when the extent is larger than the room.
int StartInside(int wanted, int extent, int low, int room);

// Where a window frame goes to lie inside `available`: moved as little as
// possible, and where it is larger than the area shrunk to it, though never
// below `minimum` (such a window starts at the area's top-left corner).
QRect KeptInside(const QRect& available, const QRect& frame, const QSize& minimum);

// Applies KeptInside to a shown top-level window and its screen's available
// area: a position stored on a larger screen, or a layout wider than the
// stored size, would otherwise start the window partly off the screen.
// Maximized and full-screen windows are left alone.
void KeepInsideScreen(QWidget& window);

class QtWindowGeometry : public IWindowGeometry {
 public:
  // isMainWindow: the application's main window, whose stored show command
  // applies even before it is shown.
  explicit QtWindowGeometry(QWidget* window, bool isMainWindow = false);

  int DesktopWidth() const override;
  int DesktopHeight() const override;
  TWindowBounds Bounds() const override;
  TWindowPlacement Placement() const override;
  void SetPlacement(const TWindowPlacement& placement) override;
  void MoveTo(int left, int top) override;
  bool IsVisible() const override;
  bool IsMainWindow() const override { return isMainWindow_; }

 private:
  QWidget* window_;
  bool isMainWindow_;
};
