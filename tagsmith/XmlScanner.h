#pragma once
// Cuts XML text into coloured spans line by line. A construct may run over
// several lines (comments, CDATA, tags with attributes on their own lines),
// so each line starts in the state the previous one ended in.

#include <QStringView>
#include <vector>

enum class XmlSpanKind { Tag, AttributeName, AttributeValue, Comment, CData, Instruction, Declaration, Entity };
inline constexpr int kXmlSpanKinds = 8;

struct XmlSpan {
  qsizetype start = 0;
  qsizetype length = 0;
  XmlSpanKind kind = XmlSpanKind::Tag;
  bool operator==(const XmlSpan&) const = default;
};

enum class XmlScanState {
  Text,
  Comment,
  CData,
  Instruction,
  Declaration,
  InsideTag,
  DoubleQuotedValue,
  SingleQuotedValue,
};

// Appends the spans of `line` to `spans`; returns the state at its end.
XmlScanState ScanXmlLine(QStringView line, XmlScanState state, std::vector<XmlSpan>& spans);
