#include "ReportText.h"

#include <QFontMetrics>
#include <QPainter>

QStringList TextLines(const QString& text) {
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines << line;
      line.clear();
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

namespace {

int BlockHeight(qsizetype lines, const QFontMetrics& fm, int spacing) {
  if (lines <= 0) return 0;
  return static_cast<int>(lines) * fm.height() + static_cast<int>(lines - 1) * spacing;
}

}  // namespace

int TextBlockHeight(const QString& text, const QFont& font, int spacing) {
  return BlockHeight(TextLines(text).size(), QFontMetrics(font), spacing);
}

std::pair<QString, QString> SplitTextToHeight(const QString& text, const QFont& font, int height) {
  const QFontMetrics fm(font);
  QStringList kept = TextLines(text);
  QStringList rest;
  while (!kept.isEmpty() && BlockHeight(kept.size(), fm, 2) >= height) rest.prepend(kept.takeLast());
  if (kept.isEmpty()) return {text, QString()};
  if (!rest.isEmpty()) kept.append(rest.takeFirst());
  return {kept.join(QStringLiteral("\r\n")), rest.join(QStringLiteral("\r\n"))};
}

namespace {

struct Token {
  QString word;
  bool lineEnd = false;
};

// Collapses each pair of spaces into one in a single pass.
QString CollapseSpacePairs(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == u' ' && i + 1 < text.size() && text[i + 1] == u' ') ++i;
  }
  return out;
}

std::vector<Token> Tokenize(const QString& text) {
  std::vector<Token> tokens;
  QString word;
  const auto flush = [&] {
    if (!word.isEmpty()) tokens.push_back({word, false});
    word.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u' ') {
      // An empty word (two spaces left after collapsing) ends the line.
      if (word.isEmpty())
        tokens.push_back({QString(), true});
      else
        flush();
    } else if (c == u'\t') {
      flush();
      tokens.push_back({QString(7, u' '), false});
    } else if (c == u'\r' || c == u'\n') {
      flush();
      tokens.push_back({QString(), true});
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      word += c;
    }
  }
  flush();
  return tokens;
}

struct Line {
  QStringList words;
  std::vector<int> gaps;
};

}  // namespace

TJustifiedLayout LayoutJustifiedText(const QString& text, const QFont& font, const QRect& rect,
                                     int spacing) {
  TJustifiedLayout layout;
  layout.bottom = rect.top();
  const QString collapsed = CollapseSpacePairs(text);
  if (collapsed.trimmed().isEmpty()) return layout;

  const QFontMetrics fm(font);
  const int space = fm.horizontalAdvance(u' ');
  const int width = rect.width();
  const auto lineWidth = [&](const QStringList& words) {
    return fm.horizontalAdvance(words.join(u' '));
  };

  std::vector<Line> lines;
  QStringList current;
  const auto finish = [&](const QStringList& words, bool justify) {
    Line line;
    line.words = words;
    line.gaps.assign(words.size(), space);
    if (justify && words.size() > 1) {
      // Measured the way the words are placed, word by word.
      int placed = space * static_cast<int>(words.size() - 1);
      for (const QString& w : words) placed += fm.horizontalAdvance(w);
      int missing = width - placed;
      // One pixel at a time into the gaps between words, cycling from the first.
      const int gapCount = static_cast<int>(words.size()) - 1;
      for (int i = 0; missing > 0; ++i, --missing) line.gaps[i % gapCount] += 1;
    }
    lines.push_back(std::move(line));
  };

  for (const Token& token : Tokenize(collapsed)) {
    if (token.lineEnd) {
      finish(current, false);
      current.clear();
      continue;
    }
    QStringList candidate = current;
    candidate << token.word;
    if (current.isEmpty() || lineWidth(candidate) < width) {
      current = candidate;
      continue;
    }
    QStringList next{token.word};
    // A short word at the end of the line goes down with the next one.
    if (current.size() > 1 && current.last().size() <= 2) next.prepend(current.takeLast());
    finish(current, true);
    current = next;
  }
  if (!current.isEmpty()) finish(current, false);

  const int lineHeight = fm.height() + spacing;  // the height of "G" is the cell height
  int y = rect.top();
  for (const Line& line : lines) {
    if (y + lineHeight > rect.bottom() + 1) {
      layout.stopY = y;
      return layout;
    }
    int x = rect.left();
    for (qsizetype i = 0; i < line.words.size(); ++i) {
      layout.words.push_back({line.words[i], x, y});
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
