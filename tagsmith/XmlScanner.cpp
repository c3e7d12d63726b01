/*
 * Cuts one line of XML into coloured spans, starting from the scan state the previous line ended
 * in. LineScanner moves a cursor `pos_` along the line, and `step` hands each position to the
 * handler for the current state. Each handler consumes at least one character, appends spans to
 * the caller's vector and returns the next state, so `run` always ends. A construct left open at
 * the line's end returns its own state, which the next line resumes from. That next line's span
 * then starts at column 0, because every call to ScanXmlLine makes a new scanner.
 */
#include "XmlScanner.h"

namespace {

// Any code unit at or above 0x80 counts as a name character, so non-ASCII names are never cut in
// the middle, surrogate halves included.
bool IsNameChar(QChar c) {
  return c.isLetterOrNumber() || c == u'_' || c == u':' || c == u'-' || c == u'.' || c.unicode() >= 0x80;
}

class LineScanner {
 public:
  LineScanner(QStringView line, std::vector<XmlSpan>& spans) : line_(line), spans_(spans) {}

  // An empty line runs no step and returns `state` unchanged, so a comment or quoted value stays
  // open across blank lines.
  XmlScanState run(XmlScanState state) {
    while (pos_ < line_.size()) state = step(state);
    return state;
  }

 private:
  // The final return is reached only for a value outside the enum.
  XmlScanState step(XmlScanState state) {
    switch (state) {
      case XmlScanState::Text: return text();
      case XmlScanState::Comment: return until(u"-->", XmlSpanKind::Comment, state);
      case XmlScanState::CData: return until(u"]]>", XmlSpanKind::CData, state);
      case XmlScanState::Instruction: return until(u"?>", XmlSpanKind::Instruction, state);
      case XmlScanState::Declaration: return until(u">", XmlSpanKind::Declaration, state);
      case XmlScanState::InsideTag: return insideTag();
      case XmlScanState::DoubleQuotedValue: return value(u'"', state);
      case XmlScanState::SingleQuotedValue: return value(u'\'', state);
    }
    return state;
  }

  // The prefixes are tested from the most specific down: if "<!" came before "<!--", a comment
  // would be scanned as a declaration, and "<" would swallow "<?" and "<!".
  XmlScanState text() {
    const QStringView rest = line_.mid(pos_);
    if (rest.startsWith(u"<!--")) return open(4, XmlScanState::Comment);
    if (rest.startsWith(u"<![CDATA[")) return open(9, XmlScanState::CData);
    if (rest.startsWith(u"<?")) return open(2, XmlScanState::Instruction);
    if (rest.startsWith(u"<!")) return open(2, XmlScanState::Declaration);
    if (rest.startsWith(u"<")) {
      // The tag span covers "<" or "</" and the name that follows; for "</x>" it is "</x" (3
      // characters), and the ">" is coloured later by insideTag.
      qsizetype end = pos_ + (rest.startsWith(u"</") ? 2 : 1);
      while (end < line_.size() && IsNameChar(line_[end])) ++end;
      addSpan(pos_, end, XmlSpanKind::Tag);
      pos_ = end;
      return XmlScanState::InsideTag;
    }
    // An entity is coloured only if a ';' ends it on the same line: "&amp;" gives a 5-character
    // span, while "& b" or "&amp" without ';' falls through and is stepped over as plain text.
    if (rest.startsWith(u"&")) {
      qsizetype end = pos_ + 1;
      while (end < line_.size() && (IsNameChar(line_[end]) || line_[end] == u'#')) ++end;
      if (end < line_.size() && line_[end] == u';') {
        addSpan(pos_, end + 1, XmlSpanKind::Entity);
        pos_ = end + 1;
        return XmlScanState::Text;
      }
    }
    // Any other character is plain text and gets no span.
    ++pos_;
    return XmlScanState::Text;
  }

  XmlScanState insideTag() {
    const QChar c = line_[pos_];
    // "/>" closes the tag only when both characters are on this line; a '/' at the line's end is
    // stepped over like a blank.
    if (c == u'>' || (c == u'/' && pos_ + 1 < line_.size() && line_[pos_ + 1] == u'>')) {
      const qsizetype end = pos_ + (c == u'>' ? 1 : 2);
      addSpan(pos_, end, XmlSpanKind::Tag);
      pos_ = end;
      return XmlScanState::Text;
    }
    if (c == u'"' || c == u'\'') {
      const XmlScanState inValue =
          c == u'"' ? XmlScanState::DoubleQuotedValue : XmlScanState::SingleQuotedValue;
      // `valueStart_` points at the opening quote so the quote is inside the span, and the closing
      // quote is searched from the character after it.
      valueStart_ = pos_++;
      return value(c, inValue);
    }
    if (IsNameChar(c)) {
      qsizetype end = pos_;
      while (end < line_.size() && IsNameChar(line_[end])) ++end;
      addSpan(pos_, end, XmlSpanKind::AttributeName);
      pos_ = end;
      return XmlScanState::InsideTag;
    }
    ++pos_;  // blanks and "="
    return XmlScanState::InsideTag;
  }

  // A quoted value; `valueStart_` is where its part on this line begins.
  XmlScanState value(QChar quote, XmlScanState state) {
    // With no closing quote the span runs to the line's end and the quoted state is returned, so
    // the next line goes on in the value. For example, `a="x` ends in DoubleQuotedValue, and a
    // following line `y">` gets the span `y"` from column 0 and goes back to InsideTag.
    const qsizetype close = line_.indexOf(quote, pos_);
    const qsizetype end = close < 0 ? line_.size() : close + 1;
    addSpan(valueStart_, end, XmlSpanKind::AttributeValue);
    pos_ = end;
    return close < 0 ? state : XmlScanState::InsideTag;
  }

  // The span starts at the opening mark; calling `step` at once makes the search for the closing
  // mark start after it. For "<!---->", openedAt_ is 0, pos_ becomes 4, "-->" is found at 4, and
  // the comment span is [0, 7).
  XmlScanState open(qsizetype markLength, XmlScanState state) {
    openedAt_ = pos_;
    pos_ += markLength;
    return step(state);
  }

  // Runs to `closing` (or the line's end); `openedAt_` is where it began.
  XmlScanState until(QStringView closing, XmlSpanKind kind, XmlScanState state) {
    const qsizetype close = line_.indexOf(closing, pos_);
    const qsizetype end = close < 0 ? line_.size() : close + closing.size();
    addSpan(openedAt_, end, kind);
    pos_ = end;
    return close < 0 ? state : XmlScanState::Text;
  }

  // Empty ranges are never stored.
  void addSpan(qsizetype start, qsizetype end, XmlSpanKind kind) {
    if (end > start) spans_.push_back({start, end - start, kind});
  }

  QStringView line_;
  std::vector<XmlSpan>& spans_;
  qsizetype pos_ = 0;
  qsizetype openedAt_ = 0;   // a construct continued from the previous line starts at 0
  qsizetype valueStart_ = 0;
};

}  // namespace

// Spans are appended, not cleared, so the caller empties the vector between lines.
XmlScanState ScanXmlLine(QStringView line, XmlScanState state, std::vector<XmlSpan>& spans) {
  return LineScanner(line, spans).run(state);
}
