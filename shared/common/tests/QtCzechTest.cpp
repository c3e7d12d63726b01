#include "QtCzech.h"
#include "TestApp.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTranslator>

// The dialog buttons must read "Ano"/"Ne": this fails when the translations
// package is missing from the install script.
TEST(QtCzech, StandardButtonsSpeakCzech) {
  QApplication* app = EnsureTestApp();
  InstallCzechQtTranslations(*app);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ano"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Ne"));
}

// A language chosen later brings Qt's texts along; going back to Czech
// replaces them instead of stacking a second translator.
TEST(QtCzech, QtTextsFollowTheChosenLanguage) {
  QApplication* app = EnsureTestApp();
  EXPECT_TRUE(InstallQtTranslations(*app, QStringLiteral("en")));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
  EXPECT_TRUE(InstallQtTranslations(*app, QStringLiteral("cs")));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Ne"));
  EXPECT_EQ(app->findChildren<QTranslator*>().size(), 1);
}
