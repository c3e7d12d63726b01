/*
 * Colours XML in the editor only on the lines in view, each time the viewport paints. Each block's
 * userState holds the scanner state at its end, and knownStates_ counts the leading blocks whose
 * state is current: an edit lowers it to the edited block, and stateBefore rescans from there up
 * to the first line in view. colourLine sets the spans ScanXmlLine finds as format ranges on the
 * block's layout, and colouring_ makes textChanged and colourVisibleLines ignore what its own
 * markContentsDirty sets off.
 */
#include "XmlHighlighter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

XmlColourScheme LightXmlColours() {
  // Tag, attribute name, attribute value, comment, CDATA, instruction, declaration, entity.
  return {{QColor(0x1A, 0x4A, 0xA8), QColor(0x9C, 0x3D, 0x12), QColor(0x1B, 0x6E, 0x1B),
           QColor(0x6B, 0x6B, 0x6B), QColor(0x7A, 0x35, 0x90), QColor(0x8E, 0x2A, 0x6E),
           QColor(0x5F, 0x5F, 0x5F), QColor(0x8A, 0x4B, 0x00)}};
}

XmlColourScheme DarkXmlColours() {
  return {{QColor(0x80, 0xB6, 0xFF), QColor(0xF2, 0xA4, 0x74), QColor(0x92, 0xD8, 0x92),
           QColor(0xA0, 0xA0, 0xA0), QColor(0xD6, 0xA2, 0xE8), QColor(0xE8, 0x9C, 0xCC),
           QColor(0xB4, 0xB4, 0xB4), QColor(0xF0, 0xC6, 0x6A)}};
}

// A grey of 0x70 (lightness 112) gets the dark scheme, one of 0x90 (lightness 144) the light one.
const XmlColourScheme& XmlColoursFor(const QColor& background) {
  static const XmlColourScheme light = LightXmlColours();
  static const XmlColourScheme dark = DarkXmlColours();
  return background.lightness() < 128 ? dark : light;
}

// The connection is to the editor's current document, so the highlighter has to be made after the
// editor gets its document.
TXmlHighlighter::TXmlHighlighter(QPlainTextEdit* editor) : QObject(editor), editor_(editor) {
  connect(editor->document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int) { textChanged(position); });
  editor->viewport()->installEventFilter(this);
  recolour(Qt::white);
}

void TXmlHighlighter::recolour(const QColor& background, bool onlyIfChanged) {
  const XmlColourScheme& wanted = XmlColoursFor(background);
  if (onlyIfChanged && wanted.colours == scheme_.colours) return;
  scheme_ = wanted;
  for (int i = 0; i < kXmlSpanKinds; ++i) {
    formats_[i] = QTextCharFormat();
    formats_[i].setForeground(scheme_.colours[i]);
  }
  formats_[static_cast<int>(XmlSpanKind::Comment)].setFontItalic(true);
  formats_[static_cast<int>(XmlSpanKind::Tag)].setFontWeight(QFont::DemiBold);
  colourVisibleLines();
}

bool TXmlHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) colourVisibleLines();
  return QObject::eventFilter(watched, event);
}

void TXmlHighlighter::textChanged(int position) {
  if (colouring_) return;
  knownStates_ = std::min(knownStates_, editor_->document()->findBlock(position).blockNumber());
}

XmlScanState TXmlHighlighter::stateBefore(const QTextBlock& block) {
  const int number = block.blockNumber();
  if (number == 0) return XmlScanState::Text;
  if (knownStates_ < number) {
    QTextBlock known = editor_->document()->findBlockByNumber(knownStates_);
    auto state = knownStates_ == 0 ? XmlScanState::Text : static_cast<XmlScanState>(known.previous().userState());
    for (; known.blockNumber() < number; known = known.next()) {
      spans_.clear();
      state = ScanXmlLine(known.text(), state, spans_);
      known.setUserState(static_cast<int>(state));
    }
    knownStates_ = number;
  }
  return static_cast<XmlScanState>(block.previous().userState());
}

XmlScanState TXmlHighlighter::colourLine(QTextBlock& block, XmlScanState start) {
  spans_.clear();
  const XmlScanState end = ScanXmlLine(block.text(), start, spans_);
  block.setUserState(static_cast<int>(end));
  // Line n's end state is now known too; max keeps a count that is already past it.
  knownStates_ = std::max(knownStates_, block.blockNumber() + 1);

  ranges_.clear();
  for (const XmlSpan& span : spans_)
    ranges_.append({static_cast<int>(span.start), static_cast<int>(span.length),
                    formats_[static_cast<int>(span.kind)]});
  QTextLayout* layout = block.layout();
  // Formats that already match are left alone, so a paint that changes nothing dirties nothing and
  // painting comes to rest.
  if (layout->formats() != ranges_) {
    layout->setFormats(ranges_);
    colouring_ = true;
    editor_->document()->markContentsDirty(block.position(), block.length());
    colouring_ = false;
  }
  return end;
}

void TXmlHighlighter::colourVisibleLines() {
  if (colouring_) return;
  // The blocks at the viewport's top and bottom edges bound the lines coloured.
  QTextBlock block = editor_->cursorForPosition(QPoint(0, 0)).block();
  const QTextBlock last = editor_->cursorForPosition(QPoint(0, editor_->viewport()->height())).block();
  XmlScanState state = stateBefore(block);
  for (; block.isValid(); block = block.next()) {
    state = colourLine(block, state);
    if (block == last) break;
  }
}
