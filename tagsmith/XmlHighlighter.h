#pragma once
// Colours XML in a text document. The colours follow the editor's
// background, so they stay readable on light and dark themes.

#include "XmlScanner.h"

#include <QColor>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>
#include <vector>

struct XmlColourScheme {
  std::array<QColor, kXmlSpanKinds> colours;  // by XmlSpanKind
  QColor of(XmlSpanKind kind) const { return colours[static_cast<size_t>(kind)]; }
};

XmlColourScheme LightXmlColours();
XmlColourScheme DarkXmlColours();
// The scheme for text drawn on `background`.
const XmlColourScheme& XmlColoursFor(const QColor& background);

class TXmlHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit TXmlHighlighter(QTextDocument* document);

  // Picks the scheme for the background and colours the whole text again;
  // with `onlyIfChanged` the full pass runs only when the scheme changes
  // (text put in since is coloured as it arrives).
  void recolour(const QColor& background, bool onlyIfChanged = false);
  const XmlColourScheme& scheme() const { return scheme_; }

 protected:
  void highlightBlock(const QString& text) override;

 private:
  XmlColourScheme scheme_;
  std::array<QTextCharFormat, kXmlSpanKinds> formats_;
  std::vector<XmlSpan> spans_;  // one block's spans, reused from block to block
};
