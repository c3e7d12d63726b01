#pragma once
// A memo's text laid out as it is printed: paragraphs at line breaks, each
// wrapped at words to the box width (a word wider than the box is broken),
// or justified word by word; one line every font height plus 2 pixels. What
// is measured is what is drawn, so a memo can be split between pages at a
// line and no line is ever cut.

#include <QFont>
#include <QString>

#include <memory>
#include <vector>

#include "ReportTemplate.h"

class QPainter;
class QTextLayout;

// Left, right or centre; justified text is placed word by word instead.
Qt::Alignment HorizontalAlignment(TTextAlign align);

class TMemoLayout {
 public:
  TMemoLayout(const QString& text, const QFont& font, int width, TTextAlign align);
  ~TMemoLayout();
  TMemoLayout(TMemoLayout&&) noexcept;
  TMemoLayout& operator=(TMemoLayout&&) noexcept;

  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Height of the first `lines` lines: lines x font height + (lines - 1) x 2.
  int Height(int lines) const;
  // How many lines make a block lower than `height`.
  int LinesBelow(int height) const;
  // Where line i starts in the text; the text's length for LineCount().
  qsizetype LineStart(int line) const;

  // Draws the first `lines` lines in the painter's font and pen, the first
  // line's top at (left, top); returns top + Height(lines).
  int Draw(QPainter& painter, int left, int top, int lines) const;

 private:
  struct Line {
    qsizetype start = 0;
    int paragraph = -1;  // plain text: its layout; -1 for a justified or empty line
    int index = 0;       // the line within that layout
  };
  void LayOutPlain(const QString& text, int width, TTextAlign align);
  void LayOutJustified(const QString& text, int width);

  QFont font_;
  int fontHeight_ = 0;
  qsizetype textLength_ = 0;
  std::vector<Line> lines_;
  std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
  struct Word {
    QString text;
    int x = 0;
    int line = 0;
  };
  std::vector<Word> words_;  // justified text
};
