#include "QtCzech.h"
#include "TestApp.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The dialog buttons must read "Ano"/"Ne": this fails when the translations
// package is missing from the install script.
TEST(QtCzech, StandardButtonsSpeakCzech) {
  QApplication* app = EnsureTestApp();
  InstallCzechQtTranslations(*app);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ano"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Ne"));
}
