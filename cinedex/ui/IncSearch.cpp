/*
 * An event filter on the control turns a typed character or the shortcut into a frameless pop-up
 * editor, and each change of its text calls Locate, which subclasses implement. The editor is
 * coloured by the result. Up and Down step to the next or previous match, Enter accepts, and
 * Escape or a click outside closes. TListIncSearch matches list item texts itself; TGenIncSearch
 * hands the lookup to its owner.
 */
#include "IncSearch.h"

#include "CodePage1250.h"
#include "DialogService.h"
#include "Translate.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace cinedex {

namespace {

// Keeps Up, Down, Enter and Escape for the search instead of the line edit.
class KeyRouter : public QObject {
 public:
  KeyRouter(QObject* parent, std::function<bool(int)> onKey) : QObject(parent), onKey_(std::move(onKey)) {}

 protected:
  // Only key presses reach the callback; a true answer consumes the key, anything else goes on to
  // the editor.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    return onKey_(static_cast<QKeyEvent*>(e)->key());
  }

 private:
  std::function<bool(int)> onKey_;
};

}  // namespace

TCustIncSr::TCustIncSr(QWidget* control, QObject* parent) : QObject(parent), control_(control) {
  retry_ = new QTimer(this);
  retry_->setSingleShot(true);
  retry_->setInterval(250);
  // After a failed step the red colour lasts 250 ms, then the colour shows again whether the
  // current entry matches the text.
  connect(retry_, &QTimer::timeout, this, [this] {
    if (editor_) Colour(Locate(editor_->text(), gloCurrent));
  });
  if (control_) control_->installEventFilter(this);
}

TCustIncSr::~TCustIncSr() {
  // The pop-up's destruction hides it, and a hidden pop-up ends the search:
  // this object must no longer hear of it.
  if (popup_) {
    popup_->removeEventFilter(this);
    delete popup_.data();
  }
}

bool TCustIncSr::OpensSearch(QChar c) {
  // A character is judged by its Windows-1250 code: 'A' gives 65 and opens the search, a space
  // gives 32 and does not.
  const int b = UnicodeToCp1250(c.unicode());
  return (b >= 33 && b <= 126) || b == 138 || b == 141 || b == 142 || b == 154 || b == 157 ||
         b == 158 || (b >= 192 && b <= 254);
}

bool TCustIncSr::eventFilter(QObject* watched, QEvent* event) {
  if (popup_ && watched == popup_ && event->type() == QEvent::Hide) {
    // Closing waits for the event loop so the pop-up is not torn down inside its own hide event;
    // false lets the hide go on.
    QTimer::singleShot(0, this, &TCustIncSr::Close);
    return false;
  }
  if (watched != control_ || event->type() != QEvent::KeyPress || IsOpen()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (keyDownHooked_ && key->key() == Shortcut && key->modifiers() == Qt::NoModifier) {
    Open(QString());
    return true;
  }
  const QString text = key->text();
  // Only a single character from the opening set opens the search, with no Ctrl or Alt, and only
  // if AllowHook does not refuse it.
  if (!CtrlReadOnly || text.size() != 1 || !OpensSearch(text[0])) return false;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (AllowHook && !AllowHook(text[0])) return false;
  Open(text);
  return true;
}

void TCustIncSr::Open(const QString& text) {
  if (!control_ || IsOpen()) return;
  // The subclass hook runs before the pop-up exists, so TListIncSearch records the row at open.
  Opened();
  popup_ = new QFrame(control_->window(), Qt::Popup | Qt::FramelessWindowHint);
  popup_->setObjectName(QStringLiteral("IncSearchPopup"));
  auto* layout = new QVBoxLayout(popup_);
  layout->setContentsMargins(0, 0, 0, 0);
  editor_ = new QLineEdit(popup_);
  editor_->setObjectName(QStringLiteral("IncSearchEditor"));
  layout->addWidget(editor_);
  const int height = editor_->sizeHint().height() > 0 ? editor_->sizeHint().height() : 22;
  popup_->resize(EditorWidth, height);
  // Over the control's top-left corner, reaching above it.
  QWidget* parent = control_->parentWidget() ? control_->parentWidget() : control_.data();
  // The pop-up's top is placed height minus 2 above the control's top: a control at (10, 50) with
  // a 22 pixel editor puts it at (12, 30) in parent coordinates.
  const QPoint inParent(control_->x() + 2, control_->y() - height + 2);
  popup_->move(control_->parentWidget() ? parent->mapToGlobal(inParent)
                                        : control_->mapToGlobal(QPoint(2, 2 - height)));
  editor_->installEventFilter(new KeyRouter(editor_, [this](int key) {
    switch (key) {
      case Qt::Key_Down: Search(gloNext); return true;
      case Qt::Key_Up: Search(gloPrev); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        const QString text = editor_->text();
        // Enter closes only when the current entry matches; otherwise OnNotFound or a warning
        // handles it and the editor stays open.
        if (Locate(text, gloCurrent)) {
          Close();
        } else if (OnNotFound) {
          OnNotFound(text);
        } else {
          ShowMessage(popup_, DlgKind::Warning,
                      Translate("nenalezeno", QStringLiteral("\"%1\" - nenalezeno!")).arg(text));
          if (editor_) editor_->setFocus();
        }
        return true;
      }
      case Qt::Key_Escape: Close(); return true;
      default: return false;
    }
  }));
  // A click outside hides the pop-up by itself: that ends the search too.
  popup_->installEventFilter(this);
  openedEmpty_ = text.isEmpty();
  editor_->setText(text);
  editor_->setCursorPosition(int(text.size()));
  // Connected after setText, so the opening text does not fire TextChanged; a non-empty start
  // searches explicitly below.
  connect(editor_, &QLineEdit::textChanged, this, &TCustIncSr::TextChanged);
  popup_->show();
  editor_->setFocus();
  if (!text.isEmpty()) Search(gloFirst);
}

void TCustIncSr::TextChanged(const QString& text) {
  if (text.isEmpty()) {
    // Opened empty by the shortcut: the first emptying does not close.
    if (openedEmpty_) {
      openedEmpty_ = false;
      return;
    }
    Close();
    return;
  }
  // Any non-empty text clears the flag, so once something was typed, deleting it all closes the
  // search.
  openedEmpty_ = false;
  Search(gloFirst);
}

void TCustIncSr::Search(TGenLocateOp op) {
  if (!editor_) return;
  const bool found = Locate(editor_->text(), op);
  Colour(found);
  if (!found && (op == gloNext || op == gloPrev)) retry_->start();
}

void TCustIncSr::Colour(bool found) {
  if (!editor_) return;
  QPalette pal = editor_->palette();
  pal.setColor(QPalette::Base, found ? Ok_Color : Bad_Color);
  pal.setColor(QPalette::Text, found ? Ok_FontColor : Bad_FontColor);
  editor_->setPalette(pal);
}

void TCustIncSr::Close() {
  if (!popup_) return;
  retry_->stop();
  QFrame* popup = popup_;
  // Cleared before hiding, so the hide event no longer matches popup_ and queues no second Close.
  popup_ = nullptr;
  editor_ = nullptr;
  popup->hide();
  // Deleted later because Close can run from inside the editor's own key handling.
  popup->deleteLater();
  if (control_) {
    if (control_->isEnabled() && control_->focusPolicy() != Qt::NoFocus)
      control_->setFocus();
    else
      control_->nextInFocusChain()->setFocus();
    control_->window()->activateWindow();
  }
  Closed();
}

TListIncSearch::TListIncSearch(QListWidget* list, QObject* parent) : TCustIncSr(list, parent), list_(list) {}

void TListIncSearch::Opened() { indexAtOpen_ = list_->currentRow(); }

void TListIncSearch::Closed() {
  if (list_->currentRow() != indexAtOpen_ && OnListClick) OnListClick();
}

bool TListIncSearch::Locate(const QString& text, TGenLocateOp op) {
  const int count = list_->count();
  auto matches = [&](int row) {
    const QString item = list_->item(row)->text();
    // Case-insensitive: SubString matches anywhere in the item text, otherwise only at its start.
    return SubString ? item.contains(text, Qt::CaseInsensitive) : item.startsWith(text, Qt::CaseInsensitive);
  };
  const int current = list_->currentRow();
  int found = -1;
  switch (op) {
    case gloFirst:
      for (int i = 0; i < count && found < 0; ++i)
        if (matches(i)) found = i;
      break;
    // Next and Prev step from the current row without wrapping; with no current row (-1) Next
    // starts at row 0. For items Alien, Aliens, Brazil and text "ali", First gives row 0, Next row
    // 1, and a further Next fails.
    case gloNext:
      for (int i = current + 1; i < count && found < 0; ++i)
        if (matches(i)) found = i;
      break;
    case gloPrev:
      for (int i = current - 1; i >= 0 && found < 0; --i)
        if (matches(i)) found = i;
      break;
    case gloCurrent:
      if (current >= 0 && current < count && matches(current)) found = current;
      break;
  }
  if (found < 0) return false;
  if (list_->selectionMode() == QAbstractItemView::MultiSelection ||
      list_->selectionMode() == QAbstractItemView::ExtendedSelection)
    list_->clearSelection();
  list_->setCurrentRow(found);
  return true;
}

}  // namespace cinedex
