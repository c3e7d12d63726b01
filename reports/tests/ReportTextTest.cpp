#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontInfo>

#include <iterator>
#include <map>

#include "ReportFonts.h"
#include "ReportText.h"
#include "TestApp.h"

namespace {

QFont TestFont() {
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
  EXPECT_EQ(MapFontFace(QStringLiteral("times new roman")), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(MapFontFace(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(MapFontFace(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
  const QFont font = MakeReportFont(QStringLiteral("MS Sans Serif"), 8, 0, 300);
  EXPECT_EQ(font.pixelSize(), 33);
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

TEST(ReportText, BlockHeightCountsLinesWithoutWrapping) {
  const QFont font = TestFont();
  const int h = QFontMetrics(font).height();
  EXPECT_EQ(TextBlockHeight(QStringLiteral("one"), font, 2), h);
  EXPECT_EQ(TextBlockHeight(QStringLiteral("one\r\ntwo\r\nthree\r\n"), font, 2), 3 * h + 4);
  EXPECT_EQ(TextBlockHeight(QStringLiteral("a\n\nb"), font, 5), 3 * h + 10);
  EXPECT_EQ(TextBlockHeight(QString(), font, 2), 0);
}

TEST(ReportText, SplitKeepsOneLineMoreThanFits) {
  const QFont font = TestFont();
  const int h = QFontMetrics(font).height();
  const QString text = QStringLiteral("1\r\n2\r\n3\r\n4\r\n5");
  // Two lines measure 2h + 2: room for two, so three are kept.
  auto [kept, rest] = SplitTextToHeight(text, font, 2 * h + 3);
  EXPECT_EQ(kept, QStringLiteral("1\r\n2\r\n3"));
  EXPECT_EQ(rest, QStringLiteral("4\r\n5"));
  // All fits: nothing is carried.
  std::tie(kept, rest) = SplitTextToHeight(text, font, 10 * h);
  EXPECT_EQ(kept, text);
  EXPECT_TRUE(rest.isEmpty());
  // Not even one line fits: the text stays whole.
  std::tie(kept, rest) = SplitTextToHeight(text, font, h / 2);
  EXPECT_EQ(kept, text);
  EXPECT_TRUE(rest.isEmpty());
}

TEST(ReportText, JustifiedLinesFillTheWidthExceptBrokenAndLastLines) {
  const QFont font = TestFont();
  const QFontMetrics fm(font);
  const QString text = QStringLiteral(
      "Alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike november "
      "oscar papa quebec\r\nromeo sierra tango");
  const QRect rect(100, 200, 900, 2000);
  const TJustifiedLayout layout = LayoutJustifiedText(text, font, rect, 2);
  ASSERT_FALSE(layout.words.empty());
  EXPECT_EQ(layout.stopY, 0);

  std::map<int, std::vector<TJustifiedWord>> lines;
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
  for (size_t i = 0; i + 2 < lines.size(); ++i, ++it) EXPECT_EQ(endOf(it->second), rect.left() + rect.width());
  EXPECT_EQ(std::prev(lines.end(), 2)->second.back().text, QStringLiteral("quebec"));
  EXPECT_LT(endOf(std::prev(lines.end(), 2)->second), rect.left() + rect.width());
  EXPECT_EQ(std::prev(lines.end())->second.front().text, QStringLiteral("romeo"));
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
  EXPECT_EQ(layout.words[2].y, fm.height() + 2);
  EXPECT_EQ(layout.words[2].x, 0);
  // Only three lines fit; the fourth's y is returned.
  EXPECT_EQ(layout.stopY, 3 * (fm.height() + 2));

  EXPECT_TRUE(LayoutJustifiedText(QStringLiteral("   "), font, rect, 2).words.empty());
  EXPECT_EQ(LayoutJustifiedText(QStringLiteral("   "), font, rect, 2).stopY, 0);
}
