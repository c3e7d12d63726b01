/*
 * Checks XML colouring at three levels. ScanXmlLine is tested alone, one line at a time, from a
 * given start state to the state it hands on. The colour schemes are checked for contrast against
 * light and dark backgrounds. A shown QPlainTextEdit with TLineLayouts and TXmlHighlighter is
 * painted to see which blocks get formats, how a state travels down to lines that come into view,
 * and how lines scrolled away drop their layout and get it back.
 */
#include "XmlHighlighter.h"
#include "XmlScanner.h"

#include "LineLayouts.h"
#include "TagsmithTestApp.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using K = XmlSpanKind;
using S = XmlScanState;

// The spans as "kind:text" words, easy to read in a failure.
std::string Describe(QStringView line, const std::vector<XmlSpan>& spans) {
  // Indexed by the span kind's integer value, so this order has to follow XmlSpanKind.
  static const char* names[] = {"tag", "name", "value", "comment", "cdata", "pi", "decl", "entity"};
  std::string out;
  for (const XmlSpan& s : spans)
    out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(s.kind)] + ":" +
           line.mid(s.start, s.length).toString().toStdString();
  return out;
}

TEST(XmlScanner, ColoursEachConstructOfALine) {
  // Each case gives the line, its start state, the expected spans and the end state. Text outside
  // any construct gets no span.
  struct Case { const char* line; S from; const char* spans; S to; };
  // The later rows chain: each start state is the previous row's end state. For example, an
  // unclosed double-quoted value ends in DoubleQuotedValue, and the next line's first span runs up
  // to its closing quote. A bare "&" without ";" is no entity.
  const Case cases[] = {
      {"plain text", S::Text, "", S::Text},
      {"<a x=\"1\" y='2'>t &amp; u</a>", S::Text,
       "tag:<a name:x value:\"1\" name:y value:'2' tag:> entity:&amp; tag:</a tag:>", S::Text},
      {"<?xml version=\"1.0\"?><root/>", S::Text, "pi:<?xml version=\"1.0\"?> tag:<root tag:/>", S::Text},
      {"a <!-- c <b> --> <![CDATA[<x>]]>", S::Text, "comment:<!-- c <b> --> cdata:<![CDATA[<x>]]>", S::Text},
      {"<!DOCTYPE r>& no entity", S::Text, "decl:<!DOCTYPE r>", S::Text},
      // Constructs that run over the end of the line, and their continuation.
      {"<Movie guid=\"{6E}\"", S::Text, "tag:<Movie name:guid value:\"{6E}\"", S::InsideTag},
      {"  name=\"first line", S::InsideTag, "name:name value:\"first line", S::DoubleQuotedValue},
      {"second line\" />", S::DoubleQuotedValue, "value:second line\" tag:/>", S::Text},
      {"<!-- open", S::Text, "comment:<!-- open", S::Comment},
      {"", S::Comment, "", S::Comment},
      {"still --> <b>", S::Comment, "comment:still --> tag:<b tag:>", S::Text},
      {"x]]>y", S::CData, "cdata:x]]>", S::Text},
      {"<a v='it\"s", S::Text, "tag:<a name:v value:'it\"s", S::SingleQuotedValue},
  };
  for (const Case& c : cases) {
    const QString line = QString::fromUtf8(c.line);
    std::vector<XmlSpan> spans;
    EXPECT_EQ(ScanXmlLine(line, c.from, spans), c.to) << c.line;
    EXPECT_EQ(Describe(line, spans), c.spans) << c.line;
  }
}

double Luminance(const QColor& c) {
  // Turns each sRGB channel from 0..1 into linear light, using a straight line below the threshold
  // and a 2.4 power curve above it, then weights the channels into a luminance from 0 (black) to 1
  // (white).
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Lighter over darker luminance, each plus 0.05. It runs from 1 for equal colours to 21 for white
// on black, since (1 + 0.05) / (0 + 0.05) = 21.
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Readable text needs a contrast of 4.5:1 against its background.
TEST(XmlColours, ReadableOnLightAndDarkBackgrounds) {
  // Light, dark and both extremes, so XmlColoursFor must pick a readable scheme on either side.
  const QColor backgrounds[] = {Qt::white, QColor(0xF0, 0xF0, 0xF0), QColor(0x1E, 0x1E, 0x1E),
                                QColor(0x2B, 0x2B, 0x2B), Qt::black};
  for (const QColor& background : backgrounds)
    for (const QColor& colour : XmlColoursFor(background).colours)
      EXPECT_GE(Contrast(colour, background), 4.5) << background.name().toStdString() << " "
                                                   << colour.name().toStdString();
}

// An invalid QColor for a block without formats, so an uncoloured line fails the comparison.
QColor FirstColour(const QTextBlock& block) {
  const auto formats = block.layout()->formats();
  return formats.isEmpty() ? QColor() : formats.front().format.foreground().color();
}

// The editor is sized and shown so its viewport really paints and lines count as on screen.
class HighlightedEditor : public ::testing::Test {
 protected:
  HighlightedEditor() {
    TLineLayouts::Install(&editor);
    highlighter = new TXmlHighlighter(&editor);
    editor.resize(400, 300);
    editor.show();
  }
  // repaint() paints at once, and processEvents() runs whatever the paint queued, so formats can
  // be read straight after.
  void paint() {
    editor.viewport()->repaint();
    QApplication::processEvents();
  }
  // Declared before editor, so the QApplication exists before the widget is constructed.
  QApplication* app = EnsureTestApp();
  QPlainTextEdit editor;
  TXmlHighlighter* highlighter = nullptr;
};

TEST_F(HighlightedEditor, ColoursTheLinesOnScreenAndFollowsTheBackground) {
  editor.setPlainText(QStringLiteral("<a x=\"1\">\n<!-- two\nlines --></a>"));
  paint();
  const QTextBlock last = editor.document()->lastBlock();
  const auto formats = last.layout()->formats();
  ASSERT_FALSE(formats.isEmpty());
  // The last line continues the comment opened above, so its colouring starts at column 0.
  EXPECT_EQ(formats.front().start, 0);
  EXPECT_EQ(FirstColour(last), LightXmlColours().of(K::Comment));
  EXPECT_EQ(FirstColour(editor.document()->firstBlock()), LightXmlColours().of(K::Tag));

  // A dark background must switch lines already coloured to the dark scheme.
  highlighter->recolour(QColor(0x20, 0x20, 0x20));
  EXPECT_EQ(FirstColour(editor.document()->lastBlock()), DarkXmlColours().of(K::Comment));
}

TEST_F(HighlightedEditor, ALineFarDownTakesTheStateFromAboveWhenItComesOnScreen) {
  // A comment opened on the first line runs over 5,000 lines.
  QString text = QStringLiteral("<!-- open\n");
  for (int i = 0; i < 5000; ++i) text += QStringLiteral("<a x=\"%1\"/>\n").arg(i);
  text += QStringLiteral("--> <b/>\n<c/>");
  editor.setPlainText(text);
  paint();
  const QTextDocument* document = editor.document();
  EXPECT_EQ(FirstColour(document->findBlockByNumber(1)), LightXmlColours().of(K::Comment));
  // Block 2500 lies between the visible top and bottom, and only lines that have been on screen
  // carry formats.
  EXPECT_TRUE(document->findBlockByNumber(2500).layout()->formats().isEmpty());  // off screen: not yet

  // Jumping to the end brings the last lines on screen. They must still read as a comment, carried
  // down from the first line.
  editor.moveCursor(QTextCursor::End);
  paint();
  EXPECT_EQ(FirstColour(document->lastBlock().previous()), LightXmlColours().of(K::Comment));
  EXPECT_EQ(FirstColour(document->lastBlock()), LightXmlColours().of(K::Tag));

  // Closing the comment at the top changes the lines on screen at the bottom.
  QTextCursor top(editor.document());
  top.movePosition(QTextCursor::EndOfBlock);
  top.insertText(QStringLiteral(" -->"));
  paint();
  const QTextBlock closing = document->lastBlock().previous();
  ASSERT_FALSE(closing.layout()->formats().isEmpty());
  // With the comment closed, "--> " is four characters of plain text, so the first format is the
  // tag at column 4.
  EXPECT_EQ(closing.layout()->formats().front().start, 4);  // "-->" is plain text now
  EXPECT_EQ(FirstColour(closing), LightXmlColours().of(K::Tag));
}

TEST_F(HighlightedEditor, LinesScrolledAwayGiveUpTheirLayoutAndAreColouredAgainWhenBack) {
  QString text;
  for (int i = 0; i < 5000; ++i) text += QStringLiteral("<a x=\"%1\"/>\n").arg(i);
  editor.setPlainText(text);
  paint();
  const QTextBlock second = editor.document()->findBlockByNumber(1);
  ASSERT_GT(second.layout()->lineCount(), 0);

  editor.moveCursor(QTextCursor::End);
  paint();
  // Block 1 is now far out of view, so its layout holds neither lines nor formats.
  EXPECT_EQ(second.layout()->lineCount(), 0);
  EXPECT_TRUE(second.layout()->formats().isEmpty());

  editor.moveCursor(QTextCursor::Start);
  paint();
  EXPECT_EQ(FirstColour(second), LightXmlColours().of(K::Tag));
}

}  // namespace
