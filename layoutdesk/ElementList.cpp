/*
 * Keeps a combo box listing the surface's elements and selecting the one the user chooses. The
 * ElementsChanged and SelectionChanged signals queue a single zero-delay refresh. Refresh builds
 * sorted "name|class" items, refills the box only when they differ from shown_, and then points
 * the current index at the surface's selected element. Choosing an item hands its element to the
 * surface's Select. The delegate and TElementComboBox both draw each text split at the bar, the
 * list rows and the closed box alike.
 */
#include "ElementList.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>

#include "CzechCollation.h"
#include "DesignElement.h"
#include "DesignRules.h"
#include "DesignSurface.h"

namespace layoutdesk {

namespace {

// Name left-aligned, class name right-aligned, both inset by the width of "W".
// Draws "name|class" into box: the name left-aligned, the class right-aligned,
// both inset by the width of "W".
void DrawNameAndClass(QPainter* painter, const QRect& rect, const QFontMetrics& metrics, const QString& text) {
  // With no bar, indexOf gives -1, and both halves are the whole text.
  const int bar = text.indexOf(QLatin1Char('|'));
  const int inset = metrics.horizontalAdvance(QLatin1Char('W'));
  const QRect box = rect.adjusted(inset, 0, -inset, 0);
  painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text.left(bar));
  painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, text.mid(bar + 1));
}

class TElementItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The style draws the background, selection and focus with no text of its own; the name and
    // class are drawn over them.
    opt.text.clear();
    opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    painter->save();
    // The pen follows the row's selected state, so the text stays readable on the highlight.
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                          : QPalette::Text));
    DrawNameAndClass(painter, opt.rect, opt.fontMetrics, text);
    painter->restore();
  }
};

// The element pointer lives in its own role, apart from the display text.
constexpr int kElementRole = Qt::UserRole + 1;

}  // namespace

void TElementComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  const QString text = opt.currentText;
  // As in the list, the style draws the frame and arrow with an empty label, and the text is then
  // drawn inside the edit-field rectangle.
  opt.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, opt);
  painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  painter.setPen(palette().color(QPalette::Text));
  // The text is empty when the current index is -1, and then nothing is drawn.
  if (!text.isEmpty()) DrawNameAndClass(&painter, field, fontMetrics(), text);
}

TElementList::TElementList(QComboBox* box, TDesignSurface* surface)
    : QObject(box), box_(box), surface_(surface) {
  box_->setItemDelegate(new TElementItemDelegate(box_));
  connect(box_, &QComboBox::activated, this, &TElementList::ItemChosen);
  connect(surface_, &TDesignSurface::ElementsChanged, this, &TElementList::RefreshSoon);
  connect(surface_, &TDesignSurface::SelectionChanged, this, &TElementList::RefreshSoon);
}

void TElementList::RefreshSoon() {
  // Any number of signals from one action collapse into one Refresh once the event loop runs. The
  // flag is cleared before Refresh, so a change made during it queues another.
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshPending_ = false;
    Refresh();
  });
}

QStringList TElementList::Items(const TDesignSurface* surface) {
  QStringList items;
  for (const TDesignElement* e : surface->Elements()) items << ElementListItem(e->Name(), e->ClassName());
  // Items returns only strings, so equal entries cannot be told apart, and the plain sort is
  // enough.
  std::sort(items.begin(), items.end(), CzechLessIgnoringCase);
  return items;
}

void TElementList::Refresh() {
  // Not under the user's hands while the list is open.
  if (box_->view()->isVisible()) return;
  std::vector<TDesignElement*> elements = surface_->Elements();
  std::vector<std::pair<QString, TDesignElement*>> items;
  items.reserve(elements.size());
  for (TDesignElement* e : elements) items.emplace_back(ElementListItem(e->Name(), e->ClassName()), e);
  // The stable sort keeps elements with equal texts in child order, so shown_ compares alike
  // across refreshes.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return CzechLessIgnoringCase(a.first, b.first); });
  // The pairs compare both text and element, so the box is refilled only when either changed.
  if (items != shown_) {
    // filling_ makes ItemChosen ignore any index that arrives while the box is cleared and
    // refilled.
    filling_ = true;
    box_->clear();
    for (const auto& [text, element] : items) {
      box_->addItem(text);
      // The element is stored as a QObject pointer so that ItemChosen can check its type with
      // qobject_cast.
      box_->setItemData(box_->count() - 1, QVariant::fromValue(static_cast<QObject*>(element)), kElementRole);
    }
    filling_ = false;
    shown_ = std::move(items);
  }
  int current = -1;
  // A selected element missing from the list leaves current at -1.
  for (size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i].second == surface_->Selected()) current = static_cast<int>(i);
  // With nothing selected the list shows no item: selecting one here would
  // arm Del for an element the user never picked.
  box_->setCurrentIndex(current);
}

void TElementList::ItemChosen(int index) {
  if (filling_ || index < 0) return;
  // A value that is not a design element casts to null, and the choice is then ignored.
  auto* element = qobject_cast<TDesignElement*>(box_->itemData(index, kElementRole).value<QObject*>());
  if (element) surface_->Select(element);
}

}  // namespace layoutdesk
