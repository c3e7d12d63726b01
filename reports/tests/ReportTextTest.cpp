/*
 * Checks the report text helpers on fonts built by MakeReportFont. It covers half-to-even
 * rounding, the mapping of Windows face names to installed faces, and TMemoLayout's line counts,
 * heights and split points. It also covers LayoutJustifiedText's word positions, bottom and stop
 * height. Expected sizes are taken from QFontMetrics of the same font, so the tests do not depend
 * on exact glyph widths.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontInfo>

#include <iterator>
#include <map>

#include "ReportFonts.h"
#include "ReportMemoLayout.h"
#include "ReportText.h"
#include "../../shared/common/tests/TestApp.h"

namespace {

QFont TestFont() {
  // Fonts need a QApplication, so it is created before the first font is made.
  EnsureTestApp();
  return MakeReportFont(QStringLiteral("MS Sans Serif"), 10, 0, 300);
}

}  // namespace

TEST(ReportText, RoundsHalvesToEven) {
  const struct {
    double x;
    int r;
  } cases[] = {{352.5, 352}, {353.5, 354}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.r) << c.x;
}

TEST(ReportText, WindowsFacesMapToInstalledFaces) {
  EnsureTestApp();
  EXPECT_EQ(MapFontFace(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
  // The lookup ignores case, and a face with no mapping, such as "DejaVu Sans", comes back
  // unchanged.
  EXPECT_EQ(MapFontFace(QStringLiteral("times new roman")), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(MapFontFace(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(MapFontFace(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
  const QFont font = MakeReportFont(QStringLiteral("MS Sans Serif"), 8, 0, 300);
  EXPECT_EQ(font.pixelSize(), 33);
  // QFontInfo reports the face actually resolved, so this also checks that the mapped face is
  // installed.
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

TEST(MemoLayout, CountsParagraphsAndWrappedLines) {
  const QFont font = TestFont();
  const QFontMetrics fm(font);
  const int h = fm.height();
  const int wide = 5000;
  const struct {
    QString text;
    int width;
    int lines;
  } cases[] = {
      {QStringLiteral("one"), wide, 1},
      {QStringLiteral("one\r\ntwo\r\nthree\r\n"), wide, 3},  // a final break adds no line
      {QStringLiteral("a\n\rb"), wide, 3},
      {QString(), wide, 0},
      {QStringLiteral("alpha beta gamma"), fm.horizontalAdvance(QStringLiteral("alpha beta")) + 5, 2},
      // A word wider than the box is broken rather than cut.
      {QStringLiteral("abcdefghij"), fm.horizontalAdvance(QStringLiteral("abcd")), 3},
  };
  for (const auto& c : cases) {
    const TMemoLayout layout(c.text, font, c.width, TTextAlign::Left);
    EXPECT_EQ(layout.LineCount(), c.lines) << c.text.toStdString();
    // Lines are h apart plus a 2-pixel gap between them, none after the last: three lines measure
    // 3h + 4, and no lines measure 0.
    EXPECT_EQ(layout.Height(layout.LineCount()), c.lines ? c.lines * h + (c.lines - 1) * 2 : 0);
  }
  const TMemoLayout wrapped(QStringLiteral("alpha beta gamma"), font,
                            fm.horizontalAdvance(QStringLiteral("alpha beta")) + 5, TTextAlign::Right);
  // "alpha " and "beta " take 11 characters, so the second line starts at "gamma"; one past the
  // last line gives 16, the text length.
  EXPECT_EQ(wrapped.LineStart(1), 11);  // "gamma"
  EXPECT_EQ(wrapped.LineStart(2), 16);
}

TEST(MemoLayout, SplitsAtLinesBelowAHeight) {
  const QFont font = TestFont();
  const int h = QFontMetrics(font).height();
  const QString text = QStringLiteral("1\r\n2\r\n3\r\n4\r\n5");
  const TMemoLayout layout(text, font, 1000, TTextAlign::Left);
  // Two lines measure 2h + 2.
  EXPECT_EQ(layout.LinesBelow(2 * h + 3), 2);
  EXPECT_EQ(layout.LinesBelow(2 * h + 2), 1);
  EXPECT_EQ(layout.LinesBelow(h / 2), 0);
  EXPECT_EQ(layout.LinesBelow(100 * h), 5);
  // LineStart takes a 0-based line, so 3 is the fourth line, starting at "4".
  EXPECT_EQ(text.mid(layout.LineStart(3)), QStringLiteral("4\r\n5"));

  // Justified lines start where their first word stands; "cc" goes down.
  const QFontMetrics fm(font);
  const QString words = QStringLiteral("aaaa bbbb cc dddd eeee");
  const TMemoLayout justified(words, font, fm.horizontalAdvance(QStringLiteral("aaaa bbbb cc")) + 5,
                              TTextAlign::Justified);
  ASSERT_GE(justified.LineCount(), 2);
  EXPECT_EQ(words.mid(justified.LineStart(1)), QStringLiteral("cc dddd eeee"));
}

TEST(ReportText, JustifiedLinesFillTheWidthExceptBrokenAndLastLines) {
  const QFont font = TestFont();
  const QFontMetrics fm(font);
  const QString text = QStringLiteral(
      "Alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike november "
      "oscar papa quebec\r\nromeo sierra tango");
  const QRect rect(100, 200, 900, 2000);
  // Lines advance by the font height plus this spacing of 2, as lineHeight below expects.
  const TJustifiedLayout layout = LayoutJustifiedText(text, font, rect, 2);
  ASSERT_FALSE(layout.words.empty());
  // A stop height of 0 means all the text fitted into the rectangle.
  EXPECT_EQ(layout.stopY, 0);

  std::map<int, std::vector<TJustifiedWord>> lines;
  // std::map keeps the lines sorted by y, so iteration goes from top to bottom.
  for (const auto& w : layout.words) lines[w.y].push_back(w);
  ASSERT_GE(lines.size(), 3u);
  const int lineHeight = fm.height() + 2;
  int expectedY = rect.top();
  for (const auto& [y, words] : lines) {
    EXPECT_EQ(y, expectedY);
    expectedY += lineHeight;
    EXPECT_EQ(words.front().x, rect.left());
  }
  // Every line but the one ended by the break and the last ends at the right edge.
  const auto endOf = [&](const std::vector<TJustifiedWord>& words) {
    return words.back().x + fm.horizontalAdvance(words.back().text);
  };
  auto it = lines.begin();
  // Only the last two lines are excluded: the one ended by "\r\n" after "quebec" and the final
  // one.
  for (size_t i = 0; i + 2 < lines.size(); ++i, ++it) EXPECT_EQ(endOf(it->second), rect.left() + rect.width());
  EXPECT_EQ(std::prev(lines.end(), 2)->second.back().text, QStringLiteral("quebec"));
  EXPECT_LT(endOf(std::prev(lines.end(), 2)->second), rect.left() + rect.width());
  EXPECT_EQ(std::prev(lines.end())->second.front().text, QStringLiteral("romeo"));
  // The layout's bottom is the y just past the last line.
  EXPECT_EQ(layout.bottom, expectedY);
}

TEST(ReportText, JustifiedTextMovesShortWordsDownAndStopsAtTheBottom) {
  const QFont font = TestFont();
  const QFontMetrics fm(font);
  const int width = fm.horizontalAdvance(QStringLiteral("aaaa bbbb cc")) + 5;
  const QRect rect(0, 0, width, 3 * (fm.height() + 2));
  const TJustifiedLayout layout =
      LayoutJustifiedText(QStringLiteral("aaaa bbbb cc dddd eeee ff gggg hhhh iiii jjjj"), font, rect, 2);
  // "cc" would fit but goes down with "dddd".
  ASSERT_GE(layout.words.size(), 3u);
  EXPECT_EQ(layout.words[2].text, QStringLiteral("cc"));
  // "cc" starts the second line at the left edge, one line height down.
  EXPECT_EQ(layout.words[2].y, fm.height() + 2);
  EXPECT_EQ(layout.words[2].x, 0);
  // Only three lines fit; the fourth's y is returned.
  EXPECT_EQ(layout.stopY, 3 * (fm.height() + 2));

  // Text of blanks only lays out no words and reports no stop.
  EXPECT_TRUE(LayoutJustifiedText(QStringLiteral("   "), font, rect, 2).words.empty());
  EXPECT_EQ(LayoutJustifiedText(QStringLiteral("   "), font, rect, 2).stopY, 0);
}
