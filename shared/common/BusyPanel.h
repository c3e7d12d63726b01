#pragma once
// A bold "please wait" panel centred over a window during a long operation.
// The caller frees the panel when the operation ends (or lets BusyPanelScope
// do it).

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

class QWidget;

struct BusyPanelOptions {
  // Off: the panel has no anchors and stays centred while the window is
  // resized. On: it keeps its place at the top left like any other control.
  bool keepDefaultAnchors = false;
  // Lets the application handle pending events once after painting, so the
  // window catches up with what happened before the operation started.
  bool processEvents = false;
};

// The size of a panel shown with width -1.
inline constexpr QSize kBusyPanelDefaultSize{185, 41};

// Top-left corner that centres a panel in a window; the halves are truncated
// toward zero, so a panel wider than the window gets a negative offset.
QPoint CentredPanelPos(QSize window, QSize panel);

// Shows the panel on `window` (which owns it) and paints both at once.
// `width` -1 keeps the default width.
QLabel* ShowBusyPanel(QWidget* window, const QString& text, int width = -1,
                      BusyPanelOptions options = {});

// Shows a busy panel for the lifetime of the scope.
class BusyPanelScope {
 public:
  BusyPanelScope(QWidget* window, const QString& text, int width = -1,
                 BusyPanelOptions options = {});
  ~BusyPanelScope();
  BusyPanelScope(const BusyPanelScope&) = delete;
  BusyPanelScope& operator=(const BusyPanelScope&) = delete;
  QLabel* panel() const { return panel_; }

 private:
  QPointer<QLabel> panel_;  // the window may go first and take the panel with it
};
