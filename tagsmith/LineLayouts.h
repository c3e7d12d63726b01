#pragma once
// The editor's document layout. A line keeps its layout (its glyphs, some
// 60 bytes a character) once it has been laid out, for a paint or for the
// cursor passing through it: paging through a large file would keep them all
// and grow the window by gigabytes. This layout remembers the lines it lays
// out, and whenever the editor scrolls or paints, those off screen give their
// layouts and colours up; a line needed again is laid out again.

#include <QPlainTextDocumentLayout>
#include <vector>

class QPlainTextEdit;

class TLineLayouts : public QPlainTextDocumentLayout {
  Q_OBJECT
 public:
  // Gives the editor a new, empty document laid out by a TLineLayouts.
  static void Install(QPlainTextEdit* editor);

  QRectF blockBoundingRect(const QTextBlock& block) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TLineLayouts(QTextDocument* document, QPlainTextEdit* editor);
  void releaseOffScreen();

  QPlainTextEdit* editor_;
  mutable std::vector<int> laidOut_;  // line numbers, in no order
};
