/*
 * Lays a memo's text out into printable lines and later draws them. Plain text is cut into
 * paragraphs at each CR LF, LF or CR, and each non-empty paragraph is wrapped to the width by its
 * own QTextLayout. Justified text comes from LayoutJustifiedText as line starts plus words placed
 * by x and line. Every entry in lines_ records where its line starts in the text, so a caller can
 * measure with Height or LinesBelow, draw a prefix with Draw, and take the rest of the text from
 * LineStart.
 */
#include "ReportMemoLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <climits>

#include "ReportText.h"

namespace {

// Pixels between lines. Both Height and the pitch in Draw use it, so the measured height matches
// what is drawn.
constexpr int kSpacing = 2;

// The length of the break at i (CR LF, LF or CR), 0 when there is none.
int BreakAt(const QString& text, qsizetype i) {
  if (text[i] == u'\n') return 1;
  if (text[i] != u'\r') return 0;
  // CR LF is a single break of length 2; a CR as the last character has length 1.
  return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
}

}  // namespace

Qt::Alignment HorizontalAlignment(TTextAlign align) {
  switch (align) {
    case TTextAlign::Right: return Qt::AlignRight;
    case TTextAlign::Centre: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

TMemoLayout::TMemoLayout(const QString& text, const QFont& font, int width, TTextAlign align)
    : font_(font), fontHeight_(QFontMetrics(font).height()), textLength_(text.size()) {
  if (align == TTextAlign::Justified)
    LayOutJustified(text, width);
  else
    LayOutPlain(text, width, align);
}

TMemoLayout::~TMemoLayout() = default;
TMemoLayout::TMemoLayout(TMemoLayout&&) noexcept = default;
TMemoLayout& TMemoLayout::operator=(TMemoLayout&&) noexcept = default;

void TMemoLayout::LayOutPlain(const QString& text, int width, TTextAlign align) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setAlignment(HorizontalAlignment(align));
  // Tab stops every eight average characters, as with expanded tabs on Windows.
  option.setTabStopDistance(8 * QFontMetrics(font_).averageCharWidth());
  const auto addParagraph = [&](qsizetype start, qsizetype end) {
    if (start == end) {
      // An empty paragraph, as between two adjacent breaks, still counts as a line. It has
      // paragraph -1, so Draw adds its height but draws nothing.
      lines_.push_back({start, -1, 0});
      return;
    }
    auto layout = std::make_unique<QTextLayout>(text.mid(start, end - start), font_);
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      // Clamped to at least 1, so a zero or negative box width still gets a positive line width.
      line.setLineWidth(std::max(1, width));
      // Draw places each line itself at top + i * pitch, so the position inside the layout stays
      // at the origin.
      line.setPosition(QPointF(0, 0));
      lines_.push_back({start + line.textStart(), static_cast<int>(paragraphs_.size()), line.lineNumber()});
    }
    layout->endLayout();
    paragraphs_.push_back(std::move(layout));
  };
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int length = BreakAt(text, i);
    if (!length) continue;
    addParagraph(start, i);
    // Skips the LF of a CR LF, so the next paragraph starts after both characters.
    i += length - 1;
    start = i + 1;
  }
  // A final break adds no empty line.
  if (start < text.size()) addParagraph(start, text.size());
}

void TMemoLayout::LayOutJustified(const QString& text, int width) {
  // The box is made very tall so that every line is laid out, not only those that fit.
  const TJustifiedLayout layout = LayoutJustifiedText(text, font_, QRect(0, 0, width, INT_MAX / 4), kSpacing);
  for (const qsizetype start : layout.lineStarts) lines_.push_back({start, -1, 0});
  for (const TJustifiedWord& word : layout.words) words_.push_back({word.text, word.x, word.line});
}

int TMemoLayout::Height(int lines) const {
  // With a font height of 13, 3 lines give 3 * 13 + 2 * 2 = 43.
  return lines <= 0 ? 0 : lines * fontHeight_ + (lines - 1) * kSpacing;
}

// Counts lines whose block is strictly lower than height. With a font height of 13 and height 43,
// Height(3) = 43 is not below 43, so the result is 2.
int TMemoLayout::LinesBelow(int height) const {
  int lines = 0;
  while (lines < LineCount() && Height(lines + 1) < height) ++lines;
  return lines;
}

qsizetype TMemoLayout::LineStart(int line) const {
  // Past the last line it returns the text's length, so the text from LineStart(drawn) is empty
  // when every line was drawn.
  return line < LineCount() ? lines_[line].start : textLength_;
}

int TMemoLayout::Draw(QPainter& painter, int left, int top, int lines) const {
  // Asking for more lines than exist draws them all.
  lines = std::min(lines, LineCount());
  const int pitch = fontHeight_ + kSpacing;
  for (int i = 0; i < lines; ++i) {
    const Line& line = lines_[i];
    if (line.paragraph >= 0)
      paragraphs_[line.paragraph]->lineAt(line.index).draw(&painter, QPointF(left, top + i * pitch));
  }
  // Justified words are drawn at their baseline, offset by the ascent of the painter's font rather
  // than font_.
  const int ascent = QFontMetrics(painter.font()).ascent();
  for (const Word& word : words_)
    if (word.line < lines) painter.drawText(QPoint(left + word.x, top + word.line * pitch + ascent), word.text);
  return top + Height(lines);
}
