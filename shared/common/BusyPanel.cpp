/*
 * Creates a bold, framed label centred over a window to mark a long operation, and paints it at
 * once because the event loop will not run until the operation ends. Unless the options keep
 * default anchors, a helper object filters the window's resizes and moves the panel back to the
 * centre. BusyPanelScope creates the panel on construction and deletes it when the scope ends.
 */
#include "BusyPanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace {

// Keeps an unanchored panel centred when its window changes size.
class RecentreOnResize : public QObject {
 public:
  // The helper is a child of the panel, so it is destroyed with the panel and stops recentring
  // then.
  RecentreOnResize(QLabel* panel, QWidget* window) : QObject(panel), panel_(panel) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      auto* window = static_cast<QWidget*>(watched);
      panel_->move(CentredPanelPos(window->size(), panel_->size()));
    }
    // Returning false lets the window handle its own resize as usual.
    return false;
  }

 private:
  QLabel* panel_;
};

}  // namespace

QPoint CentredPanelPos(QSize window, QSize panel) {
  // C++ integer division truncates toward zero, as the placement requires.
  return {(window.width() - panel.width()) / 2, (window.height() - panel.height()) / 2};
}

QLabel* ShowBusyPanel(QWidget* window, const QString& text, int width, BusyPanelOptions options) {
  auto* panel = new QLabel(text, window);
  panel->setObjectName(QStringLiteral("BusyPanel"));
  panel->setAlignment(Qt::AlignCenter);
  // A raised edge around a lowered one, visible on any background.
  panel->setFrameStyle(QFrame::Box | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setMidLineWidth(0);
  panel->setAutoFillBackground(true);
  QFont font = panel->font();
  font.setBold(true);
  panel->setFont(font);
  panel->setToolTip(text);
  panel->resize(width == -1 ? kBusyPanelDefaultSize.width() : width, kBusyPanelDefaultSize.height());
  panel->move(CentredPanelPos(window->size(), panel->size()));
  if (!options.keepDefaultAnchors) new RecentreOnResize(panel, window);
  panel->raise();
  panel->show();

  // Forces painting now, since the caller will block the event loop right after this returns.
  window->update();
  window->repaint();
  panel->repaint();
  if (options.processEvents) QCoreApplication::processEvents();
  return panel;
}

BusyPanelScope::BusyPanelScope(QWidget* window, const QString& text, int width,
                               BusyPanelOptions options)
    : panel_(ShowBusyPanel(window, text, width, options)) {}

// The QPointer is null if the window already deleted the panel, and deleting null does nothing.
BusyPanelScope::~BusyPanelScope() { delete panel_.data(); }
