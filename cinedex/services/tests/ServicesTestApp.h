#pragma once
// The one application object of the services tests: Cinedex's own, so that
// the error box is part of every event. Settings go to a scratch folder.

#include "ErrorBox.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

inline void EnsureServicesApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "services_tests";
  static char* argv[] = {name, nullptr};
  new CinedexApplication(argc, argv);
  static QTemporaryDir settingsDir;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}
