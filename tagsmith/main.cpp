/*
 * Starts the application with Czech Qt translations, shows the main form and, if the first
 * command-line argument names a file, opens it by its absolute path.
 */
#include "uMainForm.h"

#include "QtCzech.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tagsmith"));
  InstallCzechQtTranslations(app);

  tagsmith::TfMainForm form;
  form.show();
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) form.OpenFile(QFileInfo(args.at(1)).absoluteFilePath());
  return app.exec();
}
