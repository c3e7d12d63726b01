#pragma once
// Colours XML in a text editor. The colours follow the editor's background,
// so they stay readable on light and dark themes.
//
// Only the lines on screen are coloured, just before they are painted: a
// line's colours hang on its layout, and laying out and colouring every line
// of a large file up front costs seconds and hundreds of megabytes. A
// construct may run over several lines (comments, CDATA, tags), so each line
// remembers the scan state it ends in (its block's user state); the states
// are known up to a line and found on demand below it by scanning, which
// needs no layout. (TLineLayouts takes the layouts and colours of the lines
// off screen away again.)

#include "XmlScanner.h"

#include <QColor>
#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>
#include <array>
#include <vector>

class QPlainTextEdit;
class QTextBlock;

struct XmlColourScheme {
  std::array<QColor, kXmlSpanKinds> colours;  // by XmlSpanKind
  QColor of(XmlSpanKind kind) const { return colours[static_cast<size_t>(kind)]; }
};

XmlColourScheme LightXmlColours();
XmlColourScheme DarkXmlColours();
// The scheme for text drawn on `background`.
const XmlColourScheme& XmlColoursFor(const QColor& background);

class TXmlHighlighter : public QObject {
  Q_OBJECT
 public:
  explicit TXmlHighlighter(QPlainTextEdit* editor);

  // Picks the scheme for the background and colours the text on screen
  // again; with `onlyIfChanged` nothing happens unless the scheme changes.
  void recolour(const QColor& background, bool onlyIfChanged = false);
  const XmlColourScheme& scheme() const { return scheme_; }
  // Brings the colours of the lines on screen up to date (a paint of the
  // editor does this first).
  void colourVisibleLines();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void textChanged(int position);
  // The scan state the line starts in, scanning on from the last known one.
  XmlScanState stateBefore(const QTextBlock& block);
  // Sets the line's colours when they differ; returns the state it ends in.
  XmlScanState colourLine(QTextBlock& block, XmlScanState start);

  QPlainTextEdit* editor_;
  XmlColourScheme scheme_;
  std::array<QTextCharFormat, kXmlSpanKinds> formats_;
  int knownStates_ = 0;   // lines [0, knownStates_) hold their end state
  bool colouring_ = false;  // our own layout changes are no text changes
  std::vector<XmlSpan> spans_;  // one line's spans, reused from line to line
  QList<QTextLayout::FormatRange> ranges_;
};
