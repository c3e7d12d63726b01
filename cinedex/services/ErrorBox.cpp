/*
 * Builds the error box's text and shows the box for any exception that escapes event delivery.
 * notify wraps QApplication::notify, so when a handler throws, the box is shown and the event
 * counts as not handled, instead of the exception ending the program.
 */
#include "ErrorBox.h"

#include "DialogService.h"
#include "Translate.h"

#include <QWidget>
#include <stdexcept>

QString ErrorBoxText(const QString& message, const QObject* sender) {
  // Key "Chyba" also names the caption; the " > " stays outside the translation.
  QString text = Translate("Chyba", QStringLiteral("Chyba")) + QStringLiteral(" > ") + message;
  text += QStringLiteral("\nSender > ");
  if (sender) text += QString::fromLatin1(sender->metaObject()->className());
  if (sender && sender->isWidgetType()) text += QStringLiteral("\nSenderName > ") + sender->objectName();
  return text;
}

void ApplicationEventsException(QWidget* owner, const QObject* sender, const std::exception& error) {
  ShowMessage(owner, DlgKind::Error, ErrorBoxText(QString::fromUtf8(error.what()), sender), DlgOk,
              Translate("Chyba", QStringLiteral("Chyba")));
}

CinedexApplication::CinedexApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CinedexApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    // QPointer turns null once the main window is destroyed. From then on the active window owns
    // the box.
    ApplicationEventsException(mainWindow_ ? mainWindow_.data() : activeWindow(), receiver, error);
  } catch (...) {
    // An exception of any other type carries no message, so it is wrapped in a runtime_error
    // holding the translated text.
    const std::runtime_error unknown(Translate("Neznamachyba", QStringLiteral("Neznámá chyba")).toStdString());
    ApplicationEventsException(mainWindow_ ? mainWindow_.data() : activeWindow(), receiver, unknown);
  }
  return false;
}
