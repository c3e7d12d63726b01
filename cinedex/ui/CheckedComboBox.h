#pragma once
// A combo box whose drop-down is a check list: the read-only edit shows the
// ticked entries joined by "," in the order they were ticked. Typing into it
// starts a name, completed from the entries; Enter hands the name on
// (EntryTyped) and Escape or leaving drops it.

#include <QColor>
#include <QFrame>
#include <QStringList>

class QAction;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolButton;

namespace cinedex {

class TCheckedComboBox : public QFrame {
  Q_OBJECT
 public:
  enum class TQuoteStyle { None, Single, Double };

  explicit TCheckedComboBox(QWidget* parent = nullptr);

  QStringList Items() const;
  int Count() const;
  int IndexOf(const QString& entry) const;  // exact, -1 when missing
  // Replaces the entries; every tick goes.
  void SetItems(QStringList items);
  // Adds an entry when missing (at its sorted place when Sorted); its index.
  int AddItem(const QString& entry);
  // Unticks the entry first, then removes it.
  void DeleteItem(int index);
  bool IsChecked(int index) const;
  void SetChecked(int index, bool on);
  void CheckAll(bool on);

  // The ticked entries in tick order, joined by ","; what the editor stores.
  QString Text() const { return text_; }
  // The text with every entry quoted as QuoteStyle asks.
  QString QuotedText() const;

  int DropDownLines() const { return dropDownLines_; }
  void SetDropDownLines(int lines);
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool on);
  TQuoteStyle QuoteStyle = TQuoteStyle::None;
  // The edit's background without the focus; invalid: the palette's window colour.
  QColor NotFocusColor;

  // Captions of the pop-up's context menu.
  void SetMenuCaptions(const QString& selectAll, const QString& deselectAll, const QString& delCurrent);

  void ShowPopup();
  void HidePopup();
  bool PopupVisible() const;

  QLineEdit* Edit() const { return edit_; }
  QToolButton* DropButton() const { return button_; }
  QWidget* Popup() const { return popup_; }
  QListWidget* List() const { return list_; }
  QMenu* PopupMenu() const { return menu_; }

 signals:
  void OnChange();
  void OnEnter();
  void OnExit();
  // A name typed and confirmed with Enter; the owner ticks or adds it.
  void EntryTyped(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ItemChanged(QListWidgetItem* item);
  void SetText(const QString& text);
  void UpdateEditColour(bool focused);
  // Typing a name: the edit takes keys, completed from the entries.
  void StartTyping();
  void StopTyping();
  bool TypingKey(QKeyEvent* key);
  int PopupHeight() const;

  QLineEdit* edit_;
  QToolButton* button_;
  QWidget* popup_;
  QListWidget* list_;
  QMenu* menu_;
  QAction* acSelectAll_;
  QAction* acDeSelectAll_;
  QAction* acDelCurrent_;
  QString text_;
  bool typing_ = false;
  int dropDownLines_ = 6;
  int columns_ = 1;
  bool sorted_ = false;
  bool updating_ = false;
};

}  // namespace cinedex
