#include "uMainForm.h"

#include "QtCzech.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Layoutdesk"));
  InstallCzechQtTranslations(app);

  layoutdesk::TfMainForm form;
  form.show();
  const QStringList args = QApplication::arguments();
  if (args.size() > 1 && QFileInfo(args.at(1)).isFile()) form.OpenTemplate(QFileInfo(args.at(1)).absoluteFilePath());
  return app.exec();
}
