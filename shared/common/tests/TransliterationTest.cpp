/*
 * Checks the Latin transliteration into Windows-1250. Letters the code page has are kept, other
 * letters are spelled in Latin, and characters with no spelling become '?'. Each case also checks
 * the report of replaced characters.
 */
#include "CodePage1250.h"
#include "QtTransliteration.h"
#include "Transliteration.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* utf8;
  const char* expectedUtf8;  // what the stored Windows-1250 bytes read as
  const char* replaced;  // distinct, in order of first appearance
};

class Transliteration : public ::testing::TestWithParam<Case> {};

TEST_P(Transliteration, SpellsLackingLettersInLatinAndKeepsTheCodePagesOwn) {
  const Case& c = GetParam();
  // "stale" seeds the out parameter to show that it is overwritten, down to empty when nothing is
  // replaced, and not appended to.
  std::string replaced = "stale";
  const std::string bytes = Utf8ToCp1250Latin(c.utf8, &replaced);
  EXPECT_EQ(Cp1250ToUtf8(bytes), c.expectedUtf8);
  EXPECT_EQ(replaced, c.replaced);
}

// For "Андрей Тарковский", the report drops the repeated р, к and й but keeps А and а apart. A
// decomposed accent is composed into é first, which the code page has, so nothing is reported for
// it. An invalid byte becomes U+FFFD, is reported in its UTF-8 form and is stored as '?'.
INSTANTIATE_TEST_SUITE_P(
    Cases, Transliteration,
    ::testing::Values(
        Case{"Příliš žluťoučký kůň", "Příliš žluťoučký kůň", ""},
        Case{"Łódź, Győr, Straße, Košice", "Łódź, Győr, Straße, Košice", ""},
        Case{"Mañana", "Manana", "ñ"},
        Case{"Андрей Тарковский", "Andrej Tarkovskij", "АндрейТаковси"},
        Case{"Чайковский", "Čajkovskij", "Чайковси"},
        Case{"東京", "dong jing", "東京"},
        Case{"Ἀθῆναι", "Athenai", "Ἀθῆναι"},
        Case{"Cafe\xCC\x81", "Café", ""},           // decomposed accent composes
        Case{"Ørsted Å", "Orsted A", "ØÅ"},
        Case{"I \xE2\x99\xA5 NY", "I ? NY", "♥"},   // a symbol has no spelling
        Case{"bad \xFF byte", "bad ? byte", "\xEF\xBF\xBD"}));

TEST(Transliteration, QStringFormTellsWhichLettersWereReplaced) {
  QString replaced;
  EXPECT_EQ(Cp1250ToUtf8(ToCp1250Latin(QString::fromUtf8("Mañana 東京 ♥ ñ"), &replaced)),
            "Manana dong jing ? n");
  EXPECT_EQ(replaced, QString::fromUtf8("ñ東京♥"));
  // The literal is split so that the hex escape does not take the 'e'. Ž is one code-page byte,
  // and the report from the call above is cleared.
  EXPECT_EQ(ToCp1250Latin(QString::fromUtf8("Žena"), &replaced), "\x8E" "ena");
  EXPECT_TRUE(replaced.isEmpty());
}

}  // namespace
