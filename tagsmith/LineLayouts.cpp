#include "LineLayouts.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

void TLineLayouts::Install(QPlainTextEdit* editor) {
  auto* document = new QTextDocument(editor);
  document->setDocumentLayout(new TLineLayouts(document, editor));
  editor->setDocument(document);
}

TLineLayouts::TLineLayouts(QTextDocument* document, QPlainTextEdit* editor)
    : QPlainTextDocumentLayout(document), editor_(editor) {
  // Paging with the keys lays out many lines between two paints.
  connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, &TLineLayouts::releaseOffScreen);
  editor->viewport()->installEventFilter(this);
}

namespace {

// Lines laid out since the last scroll or paint before the older half of them
// gives their layouts up: paging with the keys held down lays out page after
// page before the editor gets round to either.
constexpr size_t kMostLaidOut = 1000;

// Clearing the lines alone keeps the shaped glyphs; a change of the formats
// lets them go.
void Release(const QTextDocument* document, int number) {
  // Edits may have moved the lines since: a wrong one is laid out again when
  // it is needed.
  QTextBlock block = document->findBlockByNumber(number);
  if (!block.isValid()) return;
  QTextLayout* layout = block.layout();
  layout->setFormats({QTextLayout::FormatRange{0, 0, {}}});
  layout->clearFormats();
  block.clearLayout();
}

}  // namespace

QRectF TLineLayouts::blockBoundingRect(const QTextBlock& block) const {
  // The base class lays out a line that has no lines yet.
  if (block.isValid() && block.layout()->lineCount() == 0) {
    if (laidOut_.size() >= kMostLaidOut) {
      const auto older = laidOut_.begin() + kMostLaidOut / 2;
      for (auto it = laidOut_.begin(); it != older; ++it) Release(document(), *it);
      laidOut_.erase(laidOut_.begin(), older);
    }
    laidOut_.push_back(block.blockNumber());
  }
  return QPlainTextDocumentLayout::blockBoundingRect(block);
}

bool TLineLayouts::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_->viewport() && event->type() == QEvent::Paint) releaseOffScreen();
  return QPlainTextDocumentLayout::eventFilter(watched, event);
}

void TLineLayouts::releaseOffScreen() {
  if (laidOut_.empty()) return;
  const int first = editor_->cursorForPosition(QPoint(0, 0)).blockNumber();
  const int last = editor_->cursorForPosition(QPoint(0, editor_->viewport()->height())).blockNumber();
  const auto offScreen = [&](int number) { return number < first || number > last; };
  const QTextDocument* document = this->document();
  for (const int number : laidOut_)
    if (offScreen(number)) Release(document, number);
  laidOut_.erase(std::remove_if(laidOut_.begin(), laidOut_.end(), offScreen), laidOut_.end());
}
