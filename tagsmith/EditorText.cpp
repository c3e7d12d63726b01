#include "EditorText.h"

#include "QtText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Kept only on blocks whose line end differs from the default one.
class LineEndData : public QTextBlockUserData {
 public:
  explicit LineEndData(std::string_view end) : end(end) {}
  std::string end;
};

}  // namespace

SplitLines SplitAtLineEnds(std::string_view bytes) {
  SplitLines out;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    const size_t endLength = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
    out.lines.push_back(bytes.substr(start, i - start));
    out.ends.push_back(bytes.substr(i, endLength));
    i += endLength - 1;
    start = i + 1;
  }
  out.lines.push_back(bytes.substr(start));
  return out;
}

void EditorText::setBytes(std::string_view bytes, bool undoable) {
  const SplitLines split = SplitAtLineEnds(bytes);
  defaultEnd_ = split.ends.empty() ? std::string("\r\n") : std::string(split.ends.front());

  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (size_t i = 0; i < split.lines.size(); ++i) {
    if (i > 0) text += QLatin1Char('\n');
    text += FromCp1250(split.lines[i]);
  }
  if (undoable) {
    QTextCursor cursor(document_);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
  } else {
    document_->setPlainText(text);
  }

  QTextBlock block = document_->begin();
  for (size_t i = 0; block.isValid(); ++i, block = block.next()) {
    const bool own = i < split.ends.size() && split.ends[i] != defaultEnd_;
    block.setUserData(own ? new LineEndData(split.ends[i]) : nullptr);
  }
}

std::string EditorText::bytes() const {
  std::string out;
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    out += ToCp1250(block.text());
    if (!block.next().isValid()) break;
    const auto* data = static_cast<const LineEndData*>(block.userData());
    out += data ? data->end : defaultEnd_;
  }
  return out;
}
