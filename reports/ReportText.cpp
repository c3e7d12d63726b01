#include "ReportText.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

struct Token {
  QString word;
  bool lineEnd = false;
  qsizetype pos = 0;  // where it starts in the text
};

// Cuts the text into words at spaces, each pair of spaces read as one; a
// tab becomes a word of seven spaces; a line break and an empty word (two
// spaces left after collapsing) end the line.
std::vector<Token> Tokenize(const QString& text) {
  std::vector<Token> tokens;
  QString word;
  qsizetype wordPos = 0;
  const auto flush = [&] {
    if (!word.isEmpty()) tokens.push_back({word, false, wordPos});
    word.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u' ') {
      if (word.isEmpty())
        tokens.push_back({QString(), true, i});
      else
        flush();
      if (i + 1 < text.size() && text[i + 1] == u' ') ++i;
    } else if (c == u'\t') {
      flush();
      tokens.push_back({QString(7, u' '), false, i});
    } else if (c == u'\r' || c == u'\n') {
      flush();
      tokens.push_back({QString(), true, i});
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      if (word.isEmpty()) wordPos = i;
      word += c;
    }
  }
  flush();
  return tokens;
}

struct Line {
  QStringList words;
  std::vector<int> gaps;
  qsizetype start = 0;
};

}  // namespace

TJustifiedLayout LayoutJustifiedText(const QString& text, const QFont& font, const QRect& rect,
                                     int spacing) {
  TJustifiedLayout layout;
  layout.bottom = rect.top();
  if (text.trimmed().isEmpty()) return layout;

  const QFontMetrics fm(font);
  const int space = fm.horizontalAdvance(u' ');
  const int width = rect.width();
  const auto lineWidth = [&](const std::vector<Token>& words) {
    QStringList joined;
    for (const Token& t : words) joined << t.word;
    return fm.horizontalAdvance(joined.join(u' '));
  };

  std::vector<Line> lines;
  std::vector<Token> current;
  const auto finish = [&](const std::vector<Token>& words, qsizetype start, bool justify) {
    Line line;
    for (const Token& t : words) line.words << t.word;
    line.start = start;
    line.gaps.assign(words.size(), space);
    if (justify && words.size() > 1) {
      // Measured the way the words are placed, word by word.
      int placed = space * static_cast<int>(words.size() - 1);
      for (const QString& w : line.words) placed += fm.horizontalAdvance(w);
      int missing = width - placed;
      // One pixel at a time into the gaps between words, cycling from the first.
      const int gapCount = static_cast<int>(words.size()) - 1;
      for (int i = 0; missing > 0; ++i, --missing) line.gaps[i % gapCount] += 1;
    }
    lines.push_back(std::move(line));
  };

  for (const Token& token : Tokenize(text)) {
    if (token.lineEnd) {
      // An empty line starts where the mark that ends it stands.
      finish(current, current.empty() ? token.pos : current.front().pos, false);
      current.clear();
      continue;
    }
    std::vector<Token> candidate = current;
    candidate.push_back(token);
    if (current.empty() || lineWidth(candidate) < width) {
      current = std::move(candidate);
      continue;
    }
    std::vector<Token> next{token};
    // A short word at the end of the line goes down with the next one.
    if (current.size() > 1 && current.back().word.size() <= 2) {
      next.insert(next.begin(), current.back());
      current.pop_back();
    }
    finish(current, current.front().pos, true);
    current = std::move(next);
  }
  if (!current.empty()) finish(current, current.front().pos, false);

  const int lineHeight = fm.height() + spacing;  // the height of "G" is the cell height
  int y = rect.top();
  for (const Line& line : lines) {
    if (y + lineHeight > rect.bottom() + 1) {
      layout.stopY = y;
      return layout;
    }
    const int index = static_cast<int>(layout.lineStarts.size());
    layout.lineStarts.push_back(line.start);
    int x = rect.left();
    for (qsizetype i = 0; i < line.words.size(); ++i) {
      layout.words.push_back({line.words[i], x, y, index});
      x += fm.horizontalAdvance(line.words[i]) + line.gaps[i];
    }
    y += lineHeight;
    layout.bottom = y;
  }
  return layout;
}

TJustifiedLayout DrawJustifiedText(QPainter& painter, const QString& text, const QRect& rect,
                                   int spacing) {
  TJustifiedLayout layout = LayoutJustifiedText(text, painter.font(), rect, spacing);
  const int ascent = QFontMetrics(painter.font()).ascent();
  for (const auto& word : layout.words) painter.drawText(QPoint(word.x, word.y + ascent), word.text);
  return layout;
}
