#pragma once
// Items and painters of the media tree and the film list.

#include <QListWidgetItem>
#include <QStyledItemDelegate>
#include <QTreeWidgetItem>
#include <QVariant>
#include <functional>
#include <string>

struct TDtNode;

namespace cinedex {

// Item data roles shared by the tree, the list and their painters.
enum BrowserRole {
  RecordRole = Qt::UserRole + 1,  // the TDtNode* of the item
  ImageRole,
  SelectedImageRole,
};

// The store node an item refers to (non-owning), and back.
inline TDtNode* RecordOf(const QVariant& v) { return reinterpret_cast<TDtNode*>(v.value<quintptr>()); }
inline QVariant RecordVariant(const TDtNode* node) { return QVariant::fromValue(reinterpret_cast<quintptr>(node)); }

// Removes the blanks at both ends: every character up to the space, as the
// name rules count them.
QString TrimBlanks(const QString& s);

// Tree nodes sort in Czech order, upper and lower case apart.
class MediumItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override;
};

// The plain and selected icons of a medium type.
void SetMediumIcons(QTreeWidgetItem* item, const std::string& type);

// A tree node for `medium` showing `text`, with its type's icons, renamable.
MediumItem* NewMediumItem(TDtNode* medium, const QString& text);

// Film items sort in Czech order without regard to case.
class FilmItem : public QListWidgetItem {
 public:
  using QListWidgetItem::QListWidgetItem;
  bool operator<(const QListWidgetItem& other) const override;
};

// Draws the selected node bold and its turning frame; edits the name in place.
class MediumNameDelegate : public QStyledItemDelegate {
 public:
  // Returns false when the new name is refused.
  using Commit = std::function<bool(const QModelIndex&, const QString&)>;
  MediumNameDelegate(Commit commit, std::function<void(bool)> editing, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 private:
  // The item as drawn: bold when selected, with its medium icon.
  QStyleOptionViewItem MediumOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  Commit commit_;
  std::function<void(bool)> editing_;
};

// Film rows: the film icon in a square at the left, bold text for a film on
// several discs.
class FilmItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  static int RowHeight(const QFont& font);
};

}  // namespace cinedex
