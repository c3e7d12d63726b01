#pragma once
// The application-wide error box: an exception that escapes an event handler
// is shown to the user and the program goes on.

#include <QApplication>
#include <QPointer>
#include <exception>

#include <QWidget>

// The box's text: "Chyba > message", "Sender > class" and, for a widget, "SenderName > name".
QString ErrorBoxText(const QString& message, const QObject* sender);

// Shows the box, owned by owner, for error raised while sender handled an event.
void ApplicationEventsException(QWidget* owner, const QObject* sender, const std::exception& error);

// The application object of Cinedex: every event goes through notify(), which
// catches what its handler threw and shows the error box.
class CinedexApplication : public QApplication {
  Q_OBJECT
 public:
  CinedexApplication(int& argc, char** argv);

  // The window that owns the error box; none: the active window.
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QPointer<QWidget> mainWindow_;
};
