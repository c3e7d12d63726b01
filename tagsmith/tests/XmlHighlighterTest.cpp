#include "XmlHighlighter.h"
#include "XmlScanner.h"

#include "TagsmithTestApp.h"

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
  static const char* names[] = {"tag", "name", "value", "comment", "cdata", "pi", "decl", "entity"};
  std::string out;
  for (const XmlSpan& s : spans)
    out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(s.kind)] + ":" +
           line.mid(s.start, s.length).toString().toStdString();
  return out;
}

TEST(XmlScanner, ColoursEachConstructOfALine) {
  struct Case { const char* line; S from; const char* spans; S to; };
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
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Readable text needs a contrast of 4.5:1 against its background.
TEST(XmlColours, ReadableOnLightAndDarkBackgrounds) {
  const QColor backgrounds[] = {Qt::white, QColor(0xF0, 0xF0, 0xF0), QColor(0x1E, 0x1E, 0x1E),
                                QColor(0x2B, 0x2B, 0x2B), Qt::black};
  for (const QColor& background : backgrounds)
    for (const QColor& colour : XmlColoursFor(background).colours)
      EXPECT_GE(Contrast(colour, background), 4.5) << background.name().toStdString() << " "
                                                   << colour.name().toStdString();
}

TEST(TXmlHighlighter, FormatsTheDocumentAndFollowsTheBackground) {
  EnsureTestApp();
  QPlainTextEdit editor;
  auto* highlighter = new TXmlHighlighter(editor.document());
  editor.setPlainText(QStringLiteral("<a x=\"1\">\n<!-- two\nlines --></a>"));
  const QTextBlock last = editor.document()->lastBlock();
  const auto formats = last.layout()->formats();
  ASSERT_FALSE(formats.isEmpty());
  EXPECT_EQ(formats.front().start, 0);
  EXPECT_EQ(formats.front().format.foreground().color(), LightXmlColours().of(K::Comment));

  highlighter->recolour(QColor(0x20, 0x20, 0x20));
  EXPECT_EQ(editor.document()->lastBlock().layout()->formats().front().format.foreground().color(),
            DarkXmlColours().of(K::Comment));
}

}  // namespace
