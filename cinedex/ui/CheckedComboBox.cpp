/*
 * Builds a check-list combo from a read-only QLineEdit, a drop button and a pop-up QListWidget of
 * checkable items. text_ holds the ticked entries in tick order: ItemChanged adds or removes one
 * name per tick, and SetText copies it to the edit and emits OnChange only when it really changed.
 * Bulk changes set updating_ so ItemChanged ignores them, then set the text once. An event filter
 * on the edit and the list drives the focus colour, opening with Alt+Down or F4, the typing mode,
 * closing the pop-up and its context menu.
 */
#include "CheckedComboBox.h"

#include "FilmDetailLogic.h"

#include <QApplication>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace cinedex {

namespace {

// The edit gets the width less this and 3 px, e.g. a 120 px box gives a 101 px edit with the
// button at x 102.
constexpr int kButtonWidth = 16;
// The pop-up keeps this far from the bottom of the screen or opens upwards.
constexpr int kScreenMargin = 20;

// Paints the small down arrow of the drop button in the palette's text colour.
QIcon DropGlyph(const QColor& colour) {
  // A 9x5 picture holding a filled triangle with its point at the bottom middle.
  QPixmap pm(9, 5);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  const QPolygon arrow({QPoint(0, 0), QPoint(8, 0), QPoint(4, 4)});
  p.drawPolygon(arrow);
  p.end();
  return QIcon(pm);
}

// An unticked entry the user may tick.
QListWidgetItem* NewTickItem(const QString& entry) {
  auto* item = new QListWidgetItem(entry);
  // Not editable: the user can tick an entry but not rename it in place.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  return item;
}

}  // namespace

TCheckedComboBox::TCheckedComboBox(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  edit_ = new QLineEdit(this);
  edit_->setReadOnly(true);
  edit_->setFrame(false);
  edit_->installEventFilter(this);
  button_ = new QToolButton(this);
  button_->setIcon(DropGlyph(palette().color(QPalette::ButtonText)));
  button_->setFocusPolicy(Qt::NoFocus);
  connect(button_, &QToolButton::clicked, this, &TCheckedComboBox::ShowPopup);
  // Focusing the box focuses the edit, where the event filter does its work.
  setFocusProxy(edit_);
  setFixedHeight(fontMetrics().height() + 8);

  // As a Qt::Popup window it closes by itself when the user clicks outside it.
  popup_ = new QWidget(this, Qt::Popup | Qt::FramelessWindowHint);
  // The click that closes the pop-up over the drop button must not open it again.
  popup_->setAttribute(Qt::WA_NoMouseReplay);
  auto* layout = new QVBoxLayout(popup_);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new QListWidget(popup_);
  list_->setContextMenuPolicy(Qt::DefaultContextMenu);
  // Keys reach the list itself and context-menu events its viewport, so both are filtered.
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  layout->addWidget(list_);
  connect(list_, &QListWidget::itemChanged, this, &TCheckedComboBox::ItemChanged);

  menu_ = new QMenu(this);
  acSelectAll_ = menu_->addAction(QStringLiteral("&Označit vše"), this, [this] { CheckAll(true); });
  acDeSelectAll_ = menu_->addAction(QStringLiteral("O&doznačit vše"), this, [this] { CheckAll(false); });
  menu_->addSeparator();
  acDelCurrent_ = menu_->addAction(QStringLiteral("&Smazat označený řádek"), this, [this] {
    // Acts only when a row is current; eventFilter also disables this item when none is.
    if (list_->currentRow() >= 0) DeleteItem(list_->currentRow());
  });
  UpdateEditColour(false);
}

void TCheckedComboBox::SetMenuCaptions(const QString& selectAll, const QString& deselectAll,
                                       const QString& delCurrent) {
  acSelectAll_->setText(selectAll);
  acDeSelectAll_->setText(deselectAll);
  acDelCurrent_->setText(delCurrent);
}

QStringList TCheckedComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < list_->count(); ++i) items << list_->item(i)->text();
  return items;
}

int TCheckedComboBox::Count() const { return list_->count(); }

int TCheckedComboBox::IndexOf(const QString& entry) const {
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->text() == entry) return i;
  return -1;
}

void TCheckedComboBox::SetItems(QStringList items) {
  // items arrives by value so it can be sorted here; the rebuild runs under updating_, then the
  // text is cleared, so every tick is gone afterwards.
  if (sorted_) SortEntries(items);
  updating_ = true;
  list_->clear();
  for (const QString& entry : items) list_->addItem(NewTickItem(entry));
  updating_ = false;
  SetText(QString());
}

int TCheckedComboBox::AddItem(const QString& entry) {
  const int existing = IndexOf(entry);
  // Adding an existing entry changes nothing and gives back its index.
  if (existing >= 0) return existing;
  int index = list_->count();
  if (sorted_) {
    QStringList items = Items();
    // InsertSorted works on a copy of the entries and only supplies the position; the item itself
    // goes into the list below.
    index = InsertSorted(items, entry);
  }
  updating_ = true;
  // The new entry is unticked, so the text stays as it was.
  list_->insertItem(index, NewTickItem(entry));
  updating_ = false;
  return index;
}

void TCheckedComboBox::DeleteItem(int index) {
  if (index < 0 || index >= list_->count()) return;
  // Unticking outside updating_ lets ItemChanged take the name out of the text before the item is
  // removed; out-of-range indexes are ignored.
  SetChecked(index, false);
  updating_ = true;
  delete list_->takeItem(index);
  updating_ = false;
}

bool TCheckedComboBox::IsChecked(int index) const {
  const QListWidgetItem* item = list_->item(index);
  // An index with no item counts as unticked.
  return item && item->checkState() == Qt::Checked;
}

void TCheckedComboBox::SetChecked(int index, bool on) {
  // Not under updating_, so the tick reaches ItemChanged and the text follows; a missing index
  // does nothing.
  if (QListWidgetItem* item = list_->item(index)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TCheckedComboBox::CheckAll(bool on) {
  updating_ = true;
  for (int i = 0; i < list_->count(); ++i) list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  updating_ = false;
  // The text is rebuilt in list order rather than tick order, e.g. entries A and B give "A,B";
  // unticking all gives an empty text.
  SetText(on ? Items().join(QLatin1Char(',')) : QString());
}

void TCheckedComboBox::ItemChanged(QListWidgetItem* item) {
  if (updating_) return;
  // Each tick appends the entry's name to the text and each untick removes it, which keeps the
  // tick order.
  SetText(item->checkState() == Qt::Checked ? TickedTextAdd(text_, item->text())
                                            : TickedTextRemove(text_, item->text()));
}

void TCheckedComboBox::SetText(const QString& text) {
  // Equal text returns early, so OnChange fires only on a real change; the cursor goes to 0 so a
  // long text shows its start.
  if (text == text_) return;
  text_ = text;
  edit_->setText(text);
  edit_->setCursorPosition(0);
  emit OnChange();
}

QString TCheckedComboBox::QuotedText() const {
  // With no quote style the plain text is returned; otherwise two ticked entries A and B give
  // 'A','B' or "A","B".
  if (QuoteStyle == TQuoteStyle::None) return text_;
  const QChar q = QuoteStyle == TQuoteStyle::Single ? QLatin1Char('\'') : QLatin1Char('"');
  QStringList parts = TickedEntries(text_);
  for (QString& p : parts) p = q + p + q;
  return parts.join(QLatin1Char(','));
}

// Kept between 6 and 10: 3 gives 6 and 15 gives 10.
void TCheckedComboBox::SetDropDownLines(int lines) { dropDownLines_ = std::clamp(lines, 6, 10); }

void TCheckedComboBox::SetColumns(int columns) {
  columns_ = std::max(1, columns);
  // Entries run down each column and wrap into the next.
  list_->setFlow(QListView::TopToBottom);
  list_->setWrapping(columns_ > 1);
  // With several columns the height follows the count, e.g. 25 entries in 3 columns give 25 / 3 +
  // 1 = 9 lines.
  if (columns_ > 1) SetDropDownLines(list_->count() / columns_ + 1);
}

void TCheckedComboBox::SetSorted(bool on) {
  sorted_ = on;
  if (on) {
    // Turning sorting off leaves the order alone. Turning it on saves the ticked text first,
    // because SetItems clears every tick.
    const QString ticked = text_;
    QStringList items = Items();
    SortEntries(items);
    // Already sorted: nothing to redo and the ticks stay.
    if (items == Items()) return;
    SetItems(items);
    // Re-ticking in the old tick order lets ItemChanged rebuild the text as it was; a name no
    // longer listed gives index -1, which SetChecked ignores.
    for (const QString& entry : TickedEntries(ticked)) SetChecked(IndexOf(entry), true);
  }
}

int TCheckedComboBox::PopupHeight() const {
  // Row height is the larger of the first row's hint and the font height plus 2, e.g. 18 px and 6
  // lines give 112 px with the 4 px frame.
  const int itemHeight = std::max(list_->sizeHintForRow(0), fontMetrics().height() + 2);
  return itemHeight * dropDownLines_ + 4;
}

void TCheckedComboBox::ShowPopup() {
  if (popup_->isVisible()) return;
  // The entry count may have changed since SetColumns, so the line count is worked out again.
  if (columns_ > 1) SetDropDownLines(list_->count() / columns_ + 1);
  const int h = PopupHeight();
  QPoint at = mapToGlobal(QPoint(0, height()));
  const QScreen* screen = this->screen();
  // When the pop-up would reach within 20 px of the screen's bottom, it opens above the box
  // instead.
  if (screen && at.y() + h > screen->geometry().bottom() - kScreenMargin) at = mapToGlobal(QPoint(0, -h));
  popup_->setGeometry(at.x(), at.y(), width(), h);
  popup_->show();
  list_->setFocus();
  // Focus goes to the list with a current row, so the arrow keys and space work at once.
  if (list_->currentRow() < 0 && list_->count() > 0) list_->setCurrentRow(0);
}

void TCheckedComboBox::HidePopup() { popup_->hide(); }

bool TCheckedComboBox::PopupVisible() const { return popup_->isVisible(); }

void TCheckedComboBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  const int editWidth = std::max(0, width() - kButtonWidth - 3);
  edit_->setGeometry(0, 0, editWidth, height());
  // The button sits just right of the edit, 2 px shorter than the box.
  button_->setGeometry(editWidth + 1, 0, kButtonWidth, height() - 2);
}

void TCheckedComboBox::UpdateEditColour(bool focused) {
  // The box's own palette (not the edit's, which this sets) gives the
  // colours, so a dark palette keeps its light text readable.
  const QColor resting = NotFocusColor.isValid() ? NotFocusColor : palette().color(QPalette::Window);
  QPalette pal = edit_->palette();
  pal.setColor(QPalette::Base, focused ? palette().color(QPalette::Base) : resting);
  edit_->setPalette(pal);
}

void TCheckedComboBox::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    // A new palette recolours the edit's background and repaints the arrow; disabling the box
    // closes an open pop-up.
    UpdateEditColour(edit_->hasFocus());
    button_->setIcon(DropGlyph(palette().color(QPalette::ButtonText)));
  }
  if (event->type() == QEvent::EnabledChange && !isEnabled()) HidePopup();
}

bool TCheckedComboBox::TypingKey(QKeyEvent* key) {
  // Returns true when the key was used up here.
  if (!typing_) {
    // A printable key starts a name; the edit, writable now, takes the key.
    const bool printable = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable) StartTyping();
    // The filter runs before the edit sees the key, so the edit, cleared and writable now, takes
    // this key as the first letter.
    return false;
  }
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // The typed text is read before StopTyping puts the ticked text back; blank names are
      // dropped.
      const QString typed = edit_->text();
      StopTyping();
      if (!typed.trimmed().isEmpty()) emit EntryTyped(typed);
      return true;
    }
    case Qt::Key_Escape:
      StopTyping();
      return true;
    default:
      return false;
  }
}

void TCheckedComboBox::StartTyping() {
  typing_ = true;
  // One completer for the whole life of the box; a read-only edit leaves it idle.
  if (!edit_->completer()) {
    auto* completer = new QCompleter(new QStringListModel(edit_), edit_);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    edit_->setCompleter(completer);
  }
  // The completer's list is refreshed on every start, so it offers the entries as they are now,
  // case-insensitively and inline.
  static_cast<QStringListModel*>(edit_->completer()->model())->setStringList(Items());
  edit_->setReadOnly(false);
  edit_->clear();
}

void TCheckedComboBox::StopTyping() {
  typing_ = false;
  edit_->setReadOnly(true);
  // The edit shows the ticked text again, whatever was typed.
  edit_->setText(text_);
  edit_->setCursorPosition(0);
}

bool TCheckedComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    if (event->type() == QEvent::FocusIn) {
      UpdateEditColour(true);
      emit OnEnter();
    } else if (event->type() == QEvent::FocusOut) {
      // Typing stops when focus leaves, except for a pop-up taking it.
      if (typing_ && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) StopTyping();
      // Focus moving into our own pop-up is not leaving the control.
      if (!popup_->isVisible()) {
        UpdateEditColour(false);
        emit OnExit();
      }
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Alt+Down or F4 opens the list and is not passed on to the edit.
      if ((key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) || key->key() == Qt::Key_F4) {
        ShowPopup();
        return true;
      }
      if (TypingKey(key)) return true;
    }
  } else if (watched == list_ || watched == list_->viewport()) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Escape, Return and Enter close the pop-up and give focus back to the edit; ticks already
      // made stay.
      if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        HidePopup();
        edit_->setFocus();
        return true;
      }
    } else if (event->type() == QEvent::ContextMenu) {
      auto* menuEvent = static_cast<QContextMenuEvent*>(event);
      // A right-click over an entry makes it current, so the delete item acts on the row under the
      // pointer.
      if (QListWidgetItem* item = list_->itemAt(list_->viewport()->mapFromGlobal(menuEvent->globalPos())))
        list_->setCurrentItem(item);
      acDelCurrent_->setEnabled(list_->currentRow() >= 0);
      menu_->popup(menuEvent->globalPos());
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace cinedex
