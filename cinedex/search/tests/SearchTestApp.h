#pragma once
// One QApplication for the GUI tests of this executable, made on first use.

#include <QApplication>

inline QApplication* EnsureSearchTestApp() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  static int argc = 1;
  static char name[] = "cinedex_search_tests";
  static char* argv[] = {name, nullptr};
  return new QApplication(argc, argv);
}
