#pragma once
// One QApplication for the GUI tests of this executable, made on first use.

#include <QApplication>

inline QApplication* EnsureTestApp() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  static int argc = 1;
  static char name[] = "reports_tests";
  static char* argv[] = {name, nullptr};
  return new QApplication(argc, argv);
}
