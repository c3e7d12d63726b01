/*
 * Replaces Qt's own translator with one for a chosen language. The translator is a child of the
 * application and carries a fixed name, so the next call can find it, remove it and delete it
 * before loading another.
 */
#include "QtCzech.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The one translator of Qt's texts this module installed, found again by name.
const char* const kTranslatorName = "qtbaseTranslator";

}  // namespace

void InstallCzechQtTranslations(QCoreApplication& app) { InstallQtTranslations(app, QStringLiteral("cs")); }

bool InstallQtTranslations(QCoreApplication& app, const QString& language) {
  if (auto* previous = app.findChild<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(previous);
    delete previous;
  }
  // English installs nothing, because removing the old translator is enough to bring back Qt's
  // built-in texts.
  if (language.startsWith(QLatin1String("en"), Qt::CaseInsensitive)) return true;
  auto* translator = new QTranslator(&app);
  translator->setObjectName(QLatin1String(kTranslatorName));
  if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
    return true;
  }
  // A failed load leaves no translator installed, so Qt's English shows and the function returns
  // false.
  delete translator;
  return false;
}
