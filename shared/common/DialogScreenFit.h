#pragma once
// Keeps every dialog inside its screen's available area as it is shown: a
// high scale factor or a small screen would otherwise push a dialog's buttons
// off the screen. A dialog's own minimum size gives way to the screen; the
// dialog's layout squeezes or scrolls where it can.

#include <QObject>

class QWidget;

// Shrinks a top-level window, its explicit minimum size included, to its
// screen's available area and moves it inside.
void FitInsideScreen(QWidget& window);

// While it lives, FitInsideScreen runs on every dialog that is shown.
class DialogScreenFit : public QObject {
 public:
  explicit DialogScreenFit(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
