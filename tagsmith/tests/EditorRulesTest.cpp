/*
 * Tests the editor's pure rules: shortening a file name in the window caption, the text of the
 * unsaved-changes question, adding a default extension, and stepping through find results.
 */
#include "EditorRules.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptionForFile, LongNamesKeepTheirEndsAroundAnEllipsis) {
  // 300 characters are cut to 230: the first 113, "...", then the last 114, since 113 + 3 + 114 =
  // 230. The caption prefix "Tagsmith - " is 11 characters, hence the - 11.
  const QString name300 = QString(150, u'a') + QString(150, u'z');
  const QString caption = CaptionForFile(name300);
  EXPECT_EQ(caption, QStringLiteral("Tagsmith - ") + QString(113, u'a') + QStringLiteral("...") +
                         QString(114, u'z'));
  EXPECT_EQ(caption.size() - 11, 230);

  const QString name230 = QString(230, u'b');
  // A name of exactly 230 characters stays whole, and one of 231 is cut to 230.
  EXPECT_EQ(CaptionForFile(name230), QStringLiteral("Tagsmith - ") + name230);
  EXPECT_EQ(CaptionForFile(name230 + u'c').size() - 11, 230);
  EXPECT_EQ(CaptionForFile(QStringLiteral("/home/k/Cinedex.xml")), QStringLiteral("Tagsmith - /home/k/Cinedex.xml"));
  // An empty name leaves only the prefix.
  EXPECT_EQ(CaptionForFile({}), QStringLiteral("Tagsmith - "));
}

TEST(ChangeQuestionText, NamesTheFileWithoutItsFolder) {
  EXPECT_EQ(ChangeQuestionText(QStringLiteral("/data/Reports/Seznam.ret")),
            QStringLiteral("Text souboru Seznam.ret se změnil.\n\nChcete změny uložit?"));
}

TEST(WithDefaultExtension, AddsXmlOnlyToABareName) {
  EXPECT_EQ(WithDefaultExtension(QStringLiteral("/t/a"), QStringLiteral("xml")), QStringLiteral("/t/a.xml"));
  EXPECT_EQ(WithDefaultExtension(QStringLiteral("/t/a.ret"), QStringLiteral("xml")), QStringLiteral("/t/a.ret"));
  // A dot in a folder name does not count as an extension.
  EXPECT_EQ(WithDefaultExtension(QStringLiteral("/t.d/a"), QStringLiteral("xml")), QStringLiteral("/t.d/a.xml"));
}

TEST(FindNext, ContinuesAfterThePreviousMatch) {
  struct Case { const char* text; const char* what; int lastFound; bool found; int next; const char* message; };
  // lastFound is the 1-based start of the previous match, or 0 to search from the beginning. In
  // "aaaa" with "aa" from 1, the search resumes at index 2, and the match there gives 3. A failed
  // search returns 0 with its message; an empty search text counts as not found.
  const Case cases[] = {
      {"abc abc", "abc", 0, true, 1, ""},
      {"abc abc", "abc", 1, true, 5, ""},
      {"abc abc", "abc", 5, false, 0, "Není další výskyt slova \"abc\"."},
      {"aaaa", "aa", 1, true, 3, ""},  // the next match starts after the whole previous one
      {"Kůň", "kůň", 0, false, 0, "Nelze najít \"kůň\"."},  // case matters
      {"xyz", "", 0, false, 0, "Nelze najít \"\"."},
      {"ab", "b", 2, false, 0, "Není další výskyt slova \"b\"."},  // continuing from the end
  };
  for (const Case& c : cases) {
    const FindStep step = FindNext(QString::fromUtf8(c.text), QString::fromUtf8(c.what), c.lastFound);
    EXPECT_EQ(step.found, c.found) << c.text << " / " << c.what << " @" << c.lastFound;
    EXPECT_EQ(step.lastFound, c.next) << c.text << " / " << c.what << " @" << c.lastFound;
    EXPECT_EQ(step.message, QString::fromUtf8(c.message)) << c.text;
  }
}

}  // namespace
