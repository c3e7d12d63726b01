#include "XmlHighlighter.h"

XmlColourScheme LightXmlColours() {
  // Tag, attribute name, attribute value, comment, CDATA, instruction, declaration, entity.
  return {{QColor(0x1A, 0x4A, 0xA8), QColor(0x9C, 0x3D, 0x12), QColor(0x1B, 0x6E, 0x1B),
           QColor(0x6B, 0x6B, 0x6B), QColor(0x7A, 0x35, 0x90), QColor(0x8E, 0x2A, 0x6E),
           QColor(0x5F, 0x5F, 0x5F), QColor(0x8A, 0x4B, 0x00)}};
}

XmlColourScheme DarkXmlColours() {
  return {{QColor(0x80, 0xB6, 0xFF), QColor(0xF2, 0xA4, 0x74), QColor(0x92, 0xD8, 0x92),
           QColor(0xA0, 0xA0, 0xA0), QColor(0xD6, 0xA2, 0xE8), QColor(0xE8, 0x9C, 0xCC),
           QColor(0xB4, 0xB4, 0xB4), QColor(0xF0, 0xC6, 0x6A)}};
}

const XmlColourScheme& XmlColoursFor(const QColor& background) {
  static const XmlColourScheme light = LightXmlColours();
  static const XmlColourScheme dark = DarkXmlColours();
  return background.lightness() < 128 ? dark : light;
}

TXmlHighlighter::TXmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  recolour(Qt::white);
}

void TXmlHighlighter::recolour(const QColor& background, bool onlyIfChanged) {
  const XmlColourScheme& wanted = XmlColoursFor(background);
  if (onlyIfChanged && wanted.colours == scheme_.colours) return;
  scheme_ = wanted;
  for (int i = 0; i < kXmlSpanKinds; ++i) {
    formats_[i] = QTextCharFormat();
    formats_[i].setForeground(scheme_.colours[i]);
  }
  formats_[static_cast<int>(XmlSpanKind::Comment)].setFontItalic(true);
  formats_[static_cast<int>(XmlSpanKind::Tag)].setFontWeight(QFont::DemiBold);
  rehighlight();
}

void TXmlHighlighter::highlightBlock(const QString& text) {
  const int previous = previousBlockState();
  const auto state = previous < 0 ? XmlScanState::Text : static_cast<XmlScanState>(previous);
  spans_.clear();
  const XmlScanState end = ScanXmlLine(text, state, spans_);
  for (const XmlSpan& span : spans_)
    setFormat(static_cast<int>(span.start), static_cast<int>(span.length),
              formats_[static_cast<int>(span.kind)]);
  setCurrentBlockState(static_cast<int>(end));
}
