#include "CzechCollation.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

// ctest runs this under LC_ALL=C.UTF-8, where the machine's own collation puts
// "Černý rytíř" after "Tichá voda"; the default locale is switched too.
class CzechCollationTest : public ::testing::TestWithParam<QLocale::Language> {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(CzechCollationTest, SortsInCzechOrderIgnoringCase) {
  QStringList titles{QStringLiteral("Tichá voda"), QStringLiteral("chata"), QStringLiteral("Černý rytíř"),
                     QStringLiteral("hrad"), QStringLiteral("Cesta"), QStringLiteral("ikona"),
                     QStringLiteral("žába"), QStringLiteral("Zebra"), QStringLiteral("Řeka"),
                     QStringLiteral("rys"), QStringLiteral("Adam"), QStringLiteral("áčko")};
  std::sort(titles.begin(), titles.end(), CzechLessIgnoringCase);
  const QStringList expected{QStringLiteral("áčko"), QStringLiteral("Adam"), QStringLiteral("Cesta"),
                             QStringLiteral("Černý rytíř"), QStringLiteral("hrad"), QStringLiteral("chata"),
                             QStringLiteral("ikona"), QStringLiteral("rys"), QStringLiteral("Řeka"),
                             QStringLiteral("Tichá voda"), QStringLiteral("Zebra"), QStringLiteral("žába")};
  EXPECT_EQ(titles, expected);
}

TEST_P(CzechCollationTest, CaseMattersOnlyForTheCaseSensitiveOrder) {
  struct Case {
    const char* a;
    const char* b;
    int sensitive;  // sign of the comparison
    int ignoring;
  };
  const Case cases[] = {
      {"hrad", "Hrad", -1, 0},   // lower case first on a tie
      {"Čaj", "cesta", 1, 1},    // Č is a letter after C, not an accent
      {"Hrad", "chata", -1, -1},  // ch is a letter after h
      {"ch", "i", -1, -1},
      {"Zebra", "abc", 1, 1},
  };
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const Case& c : cases) {
    const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
    EXPECT_EQ(sign(CzechCollator().compare(a, b)), c.sensitive) << c.a << " / " << c.b;
    EXPECT_EQ(sign(CzechCollatorIgnoringCase().compare(a, b)), c.ignoring) << c.a << " / " << c.b;
  }
}

INSTANTIATE_TEST_SUITE_P(AnyDefaultLocale, CzechCollationTest,
                         ::testing::Values(QLocale::C, QLocale::English, QLocale::Czech));
