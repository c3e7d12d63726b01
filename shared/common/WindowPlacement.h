#pragma once
// Puts a QWidget behind the window-placement arithmetic of the store helpers,
// so XmlSaveWindowPos / XmlLoadWindowPos work on real windows.

#include "XmlUtilWindow.h"

class QWidget;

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
