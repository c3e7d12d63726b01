/*
 * Provides the items and painters of the media tree and the film list. Items carry their store
 * node as a pointer under RecordRole and their icon frame indices under ImageRole and
 * SelectedImageRole. MediumItem and FilmItem sort in Czech order. MediumNameDelegate builds one
 * style option, bold when selected and with the frame from ilRotateCD. It uses that option both to
 * paint and to place the name editor. It also reports the start and end of editing through
 * editing_ and lets commit_ accept or refuse a new name. FilmItemDelegate draws film rows by hand
 * at a height derived from the font.
 */
#include "BrowserItems.h"

#include "CatalogueRecords.h"
#include "CzechCollation.h"
#include "MediaBrowser.h"
#include "MediaImages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

namespace cinedex {

namespace {

QPixmap FilmIconPixmap() {
  // White is the icon's transparent colour.
  static const QPixmap pm = [] {
    QImage img = FilmIconImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == qRgb(255, 255, 255)) img.setPixel(x, y, qRgba(0, 0, 0, 0));
    return QPixmap::fromImage(img);
  }();
  return pm;
}

}  // namespace

// Every code unit at or below 32 counts as blank, control characters included. For example, "\t
// Abc \n" gives "Abc", and a string of blanks only gives "".
QString TrimBlanks(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= ' ') ++b;
  while (e > b && s[e - 1].unicode() <= ' ') --e;
  return s.mid(b, e - b);
}

void SetMediumIcons(QTreeWidgetItem* item, const std::string& type) {
  item->setData(0, ImageRole, MediumImageIndex(type));
  item->setData(0, SelectedImageRole, MediumSelectedImageIndex(type));
}

MediumItem* NewMediumItem(TDtNode* medium, const QString& text) {
  auto* item = new MediumItem;
  item->setText(0, text);
  item->setData(0, RecordRole, RecordVariant(medium));
  SetMediumIcons(item, RecordValue(medium, "type"));
  // Editable so that the tree can open MediumNameDelegate's editor on the name.
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  return item;
}

bool MediumItem::operator<(const QTreeWidgetItem& other) const {
  return CzechLess(text(0), other.text(0));
}

bool FilmItem::operator<(const QListWidgetItem& other) const {
  return CzechLessIgnoringCase(text(), other.text());
}

MediumNameDelegate::MediumNameDelegate(Commit commit, std::function<void(bool)> editing, QObject* parent)
    : QStyledItemDelegate(parent), commit_(std::move(commit)), editing_(std::move(editing)) {}

QStyleOptionViewItem MediumNameDelegate::MediumOption(const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  // Selection decides both the bold font and which image role supplies the frame.
  const bool selected = opt.state & QStyle::State_Selected;
  opt.font.setBold(selected);
  const int frame = index.data(selected ? SelectedImageRole : ImageRole).toInt();
  const auto& frames = ilRotateCD();
  // An index outside ilRotateCD's frames leaves the item without an icon.
  if (frame >= 0 && frame < int(frames.size())) {
    opt.icon = frames[size_t(frame)];
    opt.features |= QStyleOptionViewItem::HasDecoration;
  }
  return opt;
}

void MediumNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const QStyleOptionViewItem opt = MediumOption(option, index);
  const QWidget* w = opt.widget;
  (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

void MediumNameDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
  // The icon is not the model's decoration, so the base class would put the
  // name editor over it.
  const QStyleOptionViewItem opt = MediumOption(option, index);
  const QWidget* w = opt.widget;
  editor->setGeometry((w ? w->style() : QApplication::style())->subElementRect(QStyle::SE_ItemViewItemText, &opt, w));
}

QWidget* MediumNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  // The editing_(true) here pairs with editing_(false) in destroyEditor, which runs after the
  // editor is gone. Both calls are skipped when no callback was given.
  if (editing_) editing_(true);
  return QStyledItemDelegate::createEditor(parent, option, index);
}

void MediumNameDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  // Editors that are not a QLineEdit are ignored.
  if (!edit) return;
  // The model changes only when commit_ accepts the name; a refused name leaves the item's text as
  // it was.
  if (commit_(index, edit->text())) model->setData(index, edit->text(), Qt::EditRole);
}

void MediumNameDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  QStyledItemDelegate::destroyEditor(editor, index);
  if (editing_) editing_(false);
}

int FilmItemDelegate::RowHeight(const QFont& font) {
  // 13 pixels as designed, or more when the font needs it.
  return std::max(13, QFontMetrics(font).height() + 2);
}

QSize FilmItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The width comes from the option; the index is not used.
  return {option.rect.width(), RowHeight(option.font)};
}

void FilmItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const QRect r = option.rect;
  const int h = r.height();
  const TDtNode* film = RecordOf(index.data(RecordRole));
  QFont font = option.font;
  // A num that is not a number draws the film as on one disc.
  if (film && RecordInt(film, "num", 1) > 1) font.setBold(true);
  const bool selected = option.state & QStyle::State_Selected;
  // Saved and restored so that the font, pen and render hint set here don't leak into later
  // painting.
  painter->save();
  painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
  // An inset square: with h = 18 the icon is 16×16 at one pixel from the top-left corner.
  const QRect iconBox(r.left() + 1, r.top() + 1, h - 2, h - 2);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawPixmap(iconBox, FilmIconPixmap());
  QRect textBox = r;
  // The text starts h + 4 pixels from the left. With h = 18 that is 22, which leaves a 5-pixel gap
  // after the icon's right edge at 17.
  textBox.setLeft(r.left() + (h - 1) + 5);
  painter->setFont(font);
  painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
  painter->drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
}

}  // namespace cinedex
