/*
 * Builds and drives the design surface: a scroll area whose canvas stacks three grid panels (top,
 * body, bottom) with two splitter handles between them. Two rulers flank the stack, and margin
 * lines, resize nodes and guide lines lie over it. Elements are child widgets of a panel; mouse
 * events of panels and elements are filtered here to create, select, rubber-band, drag and snap
 * them. LayoutCanvas re-stacks everything after any size change. The selection is selection_ plus
 * selected_, the element picked last, which carries the nodes. LoadPage and StorePage convert
 * between template page and widgets; Copy, Cut and Paste carry records through kept_.
 */
#include "DesignSurface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <algorithm>

#include "DesignElement.h"
#include "DesignRules.h"
#include "QtText.h"
#include "SnapRules.h"
#include "SurfaceParts.h"
#include "T_QvPanelGrid.h"

namespace layoutdesk {

namespace {

// Indexed like parts_: 0 top, 1 body, 2 bottom.
const char* const kPartNamesShown[3] = {"TopTemplatePart", "BodyTemplatePart", "BottomTemplatePart"};
// Indexed as NodeCentre numbers the nodes: diagonal arrows on corners, vertical on the top and
// bottom middles, horizontal on the sides.
const Qt::CursorShape kNodeCursors[kNodeCount] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                  Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                  Qt::SizeBDiagCursor, Qt::SizeHorCursor};

// Sizes read from a file are kept within what a widget can hold.
int WidgetExtent(int v) { return std::clamp(v, 0, 100000); }

}  // namespace

TDesignSurface::TDesignSurface(QWidget* parent) : QScrollArea(parent), canvas_(new QWidget) {
  setObjectName(QStringLiteral("sbCanvas"));
  // A page set wider than the window can still be reached.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setWidgetResizable(false);
  canvas_->setObjectName(QStringLiteral("Canvas"));
  rulers_[0] = new TRuler(true, canvas_);
  rulers_[1] = new TRuler(false, canvas_);
  for (int i = 0; i < 3; ++i) {
    parts_[i] = new T_QvPanelGrid(canvas_);
    parts_[i]->setObjectName(QString::fromLatin1(kPartNamesShown[i]));
    parts_[i]->SetGridRange(5);
    parts_[i]->SetGridColor(Qt::gray);
    // Mouse tracking delivers moves without a button held, so the insertion target follows the
    // pointer.
    parts_[i]->setMouseTracking(true);
    // Routes the panel's mouse events to eventFilter and then PartMouse.
    parts_[i]->installEventFilter(this);
  }
  for (int i = 0; i < 2; ++i) {
    auto* splitter = new TDragHandle(canvas_);
    splitter->setObjectName(i == 0 ? QStringLiteral("stBeginOfBody") : QStringLiteral("stEndOfBody"));
    splitter->setCursor(Qt::SizeVerCursor);
    QPalette pal = splitter->palette();
    pal.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    splitter->setPalette(pal);
    // Only the vertical part of the drag is used.
    connect(splitter, &TDragHandle::MovedBy, this, [this, i](QPoint d) { MoveSplitterBy(i, d.y()); });
    splitters_[i] = splitter;
  }
  for (int i = 0; i < 4; ++i) marginLines_[i] = new TMarginLine(i < 2, canvas_);
  for (int i = 0; i < kNodeCount; ++i) {
    auto* node = new TDragHandle(canvas_);
    node->setObjectName(QStringLiteral("Node%1").arg(i));
    node->setCursor(kNodeCursors[i]);
    node->resize(kNodeSize, kNodeSize);
    node->hide();
    // The node reports the pointer in canvas coordinates, which ResizeSelected converts to part
    // coordinates.
    connect(node, &TDragHandle::MovedTo, this, [this, i](QPoint p) { ResizeSelected(i, p); });
    nodes_[i] = node;
  }
  for (auto& guide : guides_) guide = new TGuideLine(canvas_);
  setWidget(canvas_);
  // Runs last because LayoutCanvas positions every widget created above.
  RestoreNewLayout();
}

int TDesignSurface::PartIndex(const QWidget* part) const {
  for (int i = 0; i < 3; ++i)
    if (parts_[i] == part) return i;
  // Any other widget, null included, gives -1; eventFilter relies on this to tell parts from other
  // objects.
  return -1;
}

// All three parts are kept at one width, so the top one stands for all.
int TDesignSurface::PartWidth() const { return parts_[0]->width(); }
int TDesignSurface::PartHeight(int index) const { return parts_[index]->height(); }

void TDesignSurface::SetPartHeight(int index, int height) {
  // The body keeps at least 1 unit; top and bottom may collapse to 0.
  parts_[index]->resize(parts_[index]->width(), std::max(index == 1 ? 1 : 0, height));
  LayoutCanvas();
}

void TDesignSurface::SetPartWidth(int width) {
  for (auto* part : parts_) part->resize(std::max(1, width), part->height());
  LayoutCanvas();
}

int TDesignSurface::MarginPos(int which) const {
  const QWidget* line = marginLines_[which];
  // Left and right lines are vertical, so their x is the margin; top and bottom give their y.
  // These are canvas coordinates, ruler strip included.
  return which < 2 ? line->x() : line->y();
}

void TDesignSurface::SetMarginPos(int which, int pos) {
  QWidget* line = marginLines_[which];
  // LayoutCanvas then stretches the line over the canvas height or the part width.
  if (which < 2)
    line->move(pos, 0);
  else
    line->move(kMarginImageWidth, pos);
  LayoutCanvas();
}

// A new page: parts 705 wide and 250/500/250 high, side margins 34 units inside the page, top
// margin at 34, bottom at 976.
void TDesignSurface::RestoreNewLayout() {
  for (auto* part : parts_) part->resize(kPageWidth, part->height());
  parts_[0]->resize(kPageWidth, kNewTopHeight);
  parts_[1]->resize(kPageWidth, kNewBodyHeight);
  parts_[2]->resize(kPageWidth, kNewBottomHeight);
  marginLines_[mlLeft]->move(kMarginImageWidth + 34, 0);
  marginLines_[mlRight]->move(kMarginImageWidth + kPageWidth - 34, 0);
  marginLines_[mlTop]->move(kMarginImageWidth, 34);
  marginLines_[mlBottom]->move(kMarginImageWidth, 976);
  LayoutCanvas();
}

// Parts stack from y 0 with a 5-unit splitter after the first two. Heights 250/500/250 put them at
// 0, 255 and 760 for a total of 1010, on a canvas 755 wide with a 25-unit ruler strip each side.
void TDesignSurface::LayoutCanvas() {
  const int w = PartWidth();
  int y = 0;
  for (int i = 0; i < 3; ++i) {
    parts_[i]->move(kMarginImageWidth, y);
    y += parts_[i]->height();
    if (i < 2) {
      splitters_[i]->setGeometry(kMarginImageWidth, y, w, kSplitterHeight);
      y += kSplitterHeight;
    }
  }
  const int height = y;
  canvas_->resize(2 * kMarginImageWidth + w, height);
  rulers_[0]->setGeometry(0, 0, kMarginImageWidth, height);
  rulers_[1]->setGeometry(kMarginImageWidth + w, 0, kMarginImageWidth, height);
  marginLines_[mlLeft]->setGeometry(marginLines_[mlLeft]->x(), 0, kMarginLineWidth, height);
  marginLines_[mlRight]->setGeometry(marginLines_[mlRight]->x(), 0, kMarginLineWidth, height);
  marginLines_[mlTop]->setGeometry(kMarginImageWidth, marginLines_[mlTop]->y(), w, kMarginLineWidth);
  marginLines_[mlBottom]->setGeometry(kMarginImageWidth, marginLines_[mlBottom]->y(), w, kMarginLineWidth);
  // Raised after the parts moved so the margin lines stay drawn above them.
  for (auto* line : marginLines_) line->raise();
  // The picked element's part may have moved, so its nodes follow.
  PlaceNodes();
}

// Splitter i lies between parts i and i+1. With 250 and 500, a drag of -300 is clamped, giving 1
// and 749.
void TDesignSurface::MoveSplitterBy(int index, int dy) {
  const TPartPair moved = MoveSplitter({PartHeight(index), PartHeight(index + 1)}, dy);
  parts_[index]->resize(PartWidth(), moved.upper);
  parts_[index + 1]->resize(PartWidth(), moved.lower);
  LayoutCanvas();
  emit SplitterMoved();
}

void TDesignSurface::LoadPage(const TTemplatePage& page, bool keepLayout) {
  const TPageValues& v = page.values;
  // Only the four default font values are copied. Every element holds a pointer to defaults_, so
  // elements already shown follow the new default font.
  defaults_.defFontName = v.defFontName;
  defaults_.defFontSize = v.defFontSize;
  defaults_.defFontStyle = v.defFontStyle;
  defaults_.defFontColor = v.defFontColor;
  // keepLayout leaves sizes and margins as they are. Elements are added to those already on the
  // surface in either case; none are removed here.
  if (!keepLayout) {
    SetPartWidth(page.top.width);
    parts_[0]->resize(PartWidth(), std::max(0, page.top.height));
    parts_[1]->resize(PartWidth(), std::max(1, page.body.height));
    parts_[2]->resize(PartWidth(), std::max(0, page.bottom.height));
    // Indents are canvas coordinates, taken as stored.
    marginLines_[mlLeft]->move(v.leftIndent, 0);
    marginLines_[mlRight]->move(v.rightIndent, 0);
    marginLines_[mlTop]->move(kMarginImageWidth, v.topIndent);
    marginLines_[mlBottom]->move(kMarginImageWidth, v.bottomIndent);
    LayoutCanvas();
  }
  // Added after the layout so each element's fractions resolve against the loaded part sizes.
  const TTemplatePart* parts[3] = {&page.top, &page.body, &page.bottom};
  for (int i = 0; i < 3; ++i)
    for (const TReportElement& record : parts[i]->elements) AddElement(i, record);
}

TTemplatePage TDesignSurface::StorePage() const {
  TTemplatePage page;
  // Starts from defaults_, then the four indents are overwritten with the margin lines' positions.
  page.values = defaults_;
  page.values.leftIndent = MarginPos(mlLeft);
  page.values.rightIndent = MarginPos(mlRight);
  page.values.topIndent = MarginPos(mlTop);
  page.values.bottomIndent = MarginPos(mlBottom);
  TTemplatePart* parts[3] = {&page.top, &page.body, &page.bottom};
  for (int i = 0; i < 3; ++i) {
    parts[i]->present = true;
    parts[i]->width = PartWidth();
    parts[i]->height = PartHeight(i);
    // Each record folds the widget's geometry into fractions of its own part's size.
    for (const TDesignElement* e : Elements(i)) parts[i]->elements.push_back(e->StoredRecord(parts_[i]->size()));
  }
  // The body takes what the other two leave of the page.
  page.body.height = 1000 - page.top.height - page.bottom.height;
  return page;
}

// Child order is creation order; the rubber band and any other non-element child is skipped by the
// cast.
std::vector<TDesignElement*> TDesignSurface::Elements(int part) const {
  std::vector<TDesignElement*> list;
  for (QObject* child : parts_[part]->children())
    if (auto* e = qobject_cast<TDesignElement*>(child)) list.push_back(e);
  return list;
}

// Top, then body, then bottom; SelectNext cycles in this order.
std::vector<TDesignElement*> TDesignSurface::Elements() const {
  std::vector<TDesignElement*> all;
  for (int i = 0; i < 3; ++i) {
    auto part = Elements(i);
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

void TDesignSurface::WatchElement(TDesignElement* element) {
  // Element mouse events go to ElementMouse. The widget is shown explicitly because a child added
  // to a visible parent stays hidden until shown.
  element->installEventFilter(this);
  element->show();
  emit ElementsChanged();
}

TDesignElement* TDesignSurface::AddElement(int part, const TReportElement& record) {
  auto* element = new TDesignElement(record, &defaults_, parts_[part]);
  const QSize size = parts_[part]->size();
  // Positions come from the fractions against the part's current size; 0.5 of 705 gives 352.
  element->setGeometry(FractionToPosition(record.left, size.width()), FractionToPosition(record.top, size.height()),
                       WidgetExtent(record.width), WidgetExtent(record.height));
  WatchElement(element);
  return element;
}

TDesignElement* TDesignSurface::CreateElement(TElementClass kind, int part, QPoint pos) {
  TReportElement record;
  record.cls = kind;
  // One design unit as a fraction of the part width, for example 1/705.
  record.lineWidth = 1.0 / std::max(1, PartWidth());
  auto* element = new TDesignElement(record, &defaults_, parts_[part]);
  const int fontHeight = QFontMetrics(element->ElementFont()).height();
  QSize size(45, 45);
  switch (kind) {
    case TElementClass::Edit: size = QSize(121, element->ElementFont().pixelSize() + 9); break;
    case TElementClass::Label:
      element->SetText(QStringLiteral("Text"));
      // Width 0 is left for ApplyAutosize to replace from the caption and font.
      size = QSize(0, fontHeight);
      break;
    case TElementClass::Memo: size = QSize(185, 89); break;
    default: break;
  }
  // pos is normally insertion_, already snapped to the grid by SetTarget.
  element->setGeometry(QRect(pos, size));
  element->ApplyAutosize();
  WatchElement(element);
  return element;
}

void TDesignSurface::RemoveElement(TDesignElement* element) {
  if (!element) return;
  // The rest is reselected first so selected_ and the nodes never refer to the deleted widget; the
  // last remaining entry becomes the picked one.
  if (IsSelected(element)) {
    std::vector<TDesignElement*> rest = selection_;
    std::erase(rest, element);
    SetSelection(rest);
  }
  delete element;
  emit ElementsChanged();
}

void TDesignSurface::RemoveSelection() {
  // Copied first because ClearSelection empties selection_. Clearing before deleting keeps deleted
  // pointers out of the selection while SelectionChanged is handled.
  const std::vector<TDesignElement*> doomed = selection_;
  ClearSelection();
  for (TDesignElement* e : doomed) delete e;
  emit ElementsChanged();
}

void TDesignSurface::RemoveAllElements() {
  ClearSelection();
  for (TDesignElement* e : Elements()) delete e;
  emit ElementsChanged();
}

bool TDesignSurface::NameIsFree(const TDesignElement* element, const QString& name) const {
  // The element itself is excluded, so keeping its own name counts as free.
  return NameIsFreeIn(PartIndex(element->parentWidget()), name, element);
}

bool TDesignSurface::NameIsFreeIn(int part, const QString& name, const TDesignElement* except) const {
  // An empty name never clashes. Otherwise names clash case-insensitively ("Total" against
  // "TOTAL"), within one part only.
  if (name.isEmpty()) return true;
  for (const TDesignElement* other : Elements(part))
    if (other != except && other->Name().compare(name, Qt::CaseInsensitive) == 0) return false;
  return true;
}

bool TDesignSurface::IsSelected(const TDesignElement* element) const {
  return element && std::find(selection_.begin(), selection_.end(), element) != selection_.end();
}

void TDesignSurface::Select(TDesignElement* element) {
  if (!element) return ClearSelection();
  // An element already selected keeps the whole selection and only becomes the picked one; its
  // place in selection_ does not change.
  if (!IsSelected(element)) selection_ = {element};
  selected_ = element;
  MarkSelection();
  PlaceNodes();
  emit SelectionChanged();
}

void TDesignSurface::SelectOnly(TDesignElement* element) {
  SetSelection(element ? std::vector<TDesignElement*>{element} : std::vector<TDesignElement*>{});
}

// Removing leaves the last remaining entry picked. Adding moves the current picked element to just
// before the new one, so with [A,B] and A picked, adding C gives [B,A,C] with C picked.
void TDesignSurface::ToggleSelected(TDesignElement* element) {
  std::vector<TDesignElement*> next = selection_;
  if (IsSelected(element)) {
    std::erase(next, element);
  } else {
    std::erase(next, selected_);
    if (selected_) next.push_back(selected_);
    next.push_back(element);
  }
  SetSelection(next);
}

void TDesignSurface::SetSelection(const std::vector<TDesignElement*>& elements) {
  selection_ = elements;
  // The picked element is always the last entry; an empty list picks none.
  selected_ = selection_.empty() ? nullptr : selection_.back();
  MarkSelection();
  PlaceNodes();
  emit SelectionChanged();
}

void TDesignSurface::ClearSelection() { SetSelection({}); }

void TDesignSurface::MarkSelection() {
  // The dashed frame goes on every selected element but the picked one, which shows the nodes
  // instead.
  for (TDesignElement* e : Elements()) e->SetMarked(e != selected_ && IsSelected(e));
}

std::vector<TDesignElement*> TDesignSurface::SelectionIn(int part) const {
  std::vector<TDesignElement*> in;
  for (TDesignElement* e : Elements(part))
    if (IsSelected(e)) in.push_back(e);
  return in;
}

// The rectangles snapping aligns to: hidden elements and the moving selection are left out.
std::vector<QRect> TDesignSurface::UnselectedRects(int part) const {
  std::vector<QRect> rects;
  for (const TDesignElement* e : Elements(part))
    if (!IsSelected(e) && !e->isHidden()) rects.push_back(e->geometry());
  return rects;
}

void TDesignSurface::MoveSelection(QPoint offset) {
  // No bounds check here; ArrowKey limits its offset before calling, dragging does not.
  for (TDesignElement* e : selection_) e->move(e->pos() + offset);
  PlaceNodes();
  emit SelectionChanged();
}

void TDesignSurface::ShowGuides(int part, std::optional<int> x, std::optional<int> y) {
  // x and y are part coordinates; the part's geometry moves them onto the canvas. A missing value
  // hides that guide.
  const QRect area = parts_[part]->geometry();
  guides_[0]->setVisible(x.has_value());
  guides_[1]->setVisible(y.has_value());
  if (x) guides_[0]->setGeometry(area.x() + *x, area.y(), 1, area.height());
  if (y) guides_[1]->setGeometry(area.x(), area.y() + *y, area.width(), 1);
  for (auto* guide : guides_) guide->raise();
}

void TDesignSurface::HideGuides() {
  for (auto* guide : guides_) guide->hide();
}

void TDesignSurface::PlaceNodes() {
  // Nodes are hidden when nothing is picked or the picked element is hidden.
  if (!selected_ || selected_->isHidden()) {
    for (auto* node : nodes_) node->hide();
    return;
  }
  QWidget* part = selected_->parentWidget();
  // An element at (10,20) in the body at (25,255) maps to (35,275); node 0 is then placed at
  // (33,273), since kNodeSize / 2 is 2.
  const QRect r = selected_->geometry().translated(part->pos());
  for (int i = 0; i < kNodeCount; ++i) {
    nodes_[i]->move(NodeCentre(r, i) - QPoint(kNodeSize / 2, kNodeSize / 2));
    nodes_[i]->show();
    nodes_[i]->raise();
  }
}

// Only the picked element is resized; the rest of the selection keeps its size.
void TDesignSurface::ResizeSelected(int node, QPoint inCanvas) {
  if (!selected_) return;
  const QPoint inPart = inCanvas - selected_->parentWidget()->pos();
  const QRect resized = ResizeByNode(selected_->geometry(), node, inPart);
  // Alt held resizes freely.
  if (QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier)) {
    selected_->setGeometry(resized);
    HideGuides();
  } else {
    const int part = PartIndex(selected_->parentWidget());
    // Snaps against the grid of 10 and the other visible, unselected elements of the part, and
    // shows the guides SnapResize reports.
    const TSnapped snapped = SnapResize(resized, node, UnselectedRects(part), kGridStep);
    selected_->setGeometry(snapped.rect);
    ShowGuides(part, snapped.guideX, snapped.guideY);
  }
  PlaceNodes();
  emit SelectionChanged();
}

void TDesignSurface::SetTarget(int part, QPoint insertion) {
  targetPart_ = part;
  // Every pointer move over a part or element updates this target, which CreateElement and Paste
  // use.
  insertion_ = SnapToGrid(insertion);
  emit TargetChanged();
}

bool TDesignSurface::ArrowKey(int key, Qt::KeyboardModifiers modifiers) {
  // False means the key was not taken, so the caller may handle it. True is also returned when
  // clamping leaves nothing to move.
  if (!selected_) return false;
  // The grid step is worked out from the picked element's position and applied to the whole
  // selection.
  const TArrowStep step = ArrowKeyStep(selected_->geometry(), key, modifiers);
  if (step.move.isNull() && step.resize.isNull()) return false;
  if (!step.move.isNull()) {
    // The selection moves together, and none of it past the part's origin.
    QPoint move = step.move;
    // The step is cut so the element nearest the origin stops exactly at 0. An element at x 3 with
    // step -7 gives -3; one already at or below 0 stops the move on that axis.
    for (const TDesignElement* e : selection_) {
      if (e->x() + move.x() < 0) move.setX(std::min(0, -e->x()));
      if (e->y() + move.y() < 0) move.setY(std::min(0, -e->y()));
    }
    if (move.isNull()) return true;
    MoveSelection(move);
  } else {
    for (TDesignElement* e : selection_)
      e->resize(std::max(0, e->width() + step.resize.x()), std::max(0, e->height() + step.resize.y()));
    PlaceNodes();
    emit SelectionChanged();
  }
  return true;
}

void TDesignSurface::HideSelected() {
  // Hidden elements stay in Elements(), so StorePage still stores them, but band selection,
  // snapping and the nodes skip them.
  for (TDesignElement* e : selection_) e->hide();
  ClearSelection();
}

bool TDesignSurface::ShowHidden() {
  bool any = false;
  for (TDesignElement* e : Elements())
    if (e->isHidden()) {
      e->show();
      any = true;
    }
  // Tells whether any hidden element was shown.
  return any;
}

void TDesignSurface::Copy() {
  kept_.clear();
  // Walks Elements() rather than selection_, so kept_ is in part and creation order, not the order
  // of picking.
  for (const TDesignElement* e : Elements())
    if (IsSelected(e)) kept_.push_back({e->StoredRecord(e->parentWidget()->size()), e->geometry()});
  keptByCut_ = false;
  // The flag is set only when something was kept.
  copyFlag_ = !kept_.empty();
}

void TDesignSurface::Cut() {
  Copy();
  // Marks the kept records as cut, so Paste keeps their names.
  keptByCut_ = true;
  copyFlag_ = false;
  RemoveSelection();
}

void TDesignSurface::Paste() {
  // Without a target part (negative), nothing is pasted and kept_ is left alone.
  if (targetPart_ < 0) return;
  const int part = targetPart_;
  // Kept items are taken out, so one Copy or Cut pastes only once.
  std::vector<TKept> items = std::move(kept_);
  kept_.clear();
  const bool byCut = keptByCut_;
  keptByCut_ = false;
  copyFlag_ = false;
  // Nothing kept: the selection itself moves into the part, under its names.
  const bool move = items.empty();
  if (move) {
    if (selection_.empty()) return;
    for (const TDesignElement* e : Elements())
      if (IsSelected(e)) items.push_back({e->StoredRecord(e->parentWidget()->size()), e->geometry()});
    // The selection is deleted and recreated in the target part from its records, its names kept.
    RemoveSelection();
  }
  std::vector<TDesignElement*> pasted;
  for (TKept& item : items) {
    // Copies are unnamed: a name binds one element to one column.
    if (!move && !byCut) item.record.name.clear();
    // The stored name is converted to a QString before comparing. A name already used in the
    // target part, compared case-insensitively, is dropped.
    if (!NameIsFreeIn(part, FromCp1250(item.record.name))) item.record.name.clear();
    auto* element = new TDesignElement(item.record, &defaults_, parts_[part]);
    // Placed 5 units right and down from the source geometry, not at the insertion point.
    element->setGeometry(item.geometry.translated(5, 5));
    WatchElement(element);
    pasted.push_back(element);
  }
  // The pasted elements become the selection, the last one picked.
  SetSelection(pasted);
}

void TDesignSurface::SelectNext(bool backwards) {
  const std::vector<TDesignElement*> all = Elements();
  if (all.empty()) return;
  auto at = std::find(all.begin(), all.end(), selected_);
  // Without a picked element in the list, forward starts at the first and backward at the last.
  // With three elements and index 0 picked, backwards gives (0+3-1)%3 = 2.
  size_t index = at == all.end() ? (backwards ? all.size() - 1 : 0) : static_cast<size_t>(at - all.begin());
  if (at != all.end()) index = backwards ? (index + all.size() - 1) % all.size() : (index + 1) % all.size();
  SelectOnly(all[index]);
}

bool TDesignSurface::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Only press, move and release are handled; every other event, double clicks included, passes
  // on.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return QScrollArea::eventFilter(watched, event);
  // Returning true keeps these mouse events from the element and part widgets themselves.
  if (auto* element = qobject_cast<TDesignElement*>(watched)) {
    ElementMouse(element, event);
    return true;
  }
  const int part = PartIndex(qobject_cast<QWidget*>(watched));
  if (part >= 0) {
    PartMouse(part, event);
    return true;
  }
  return QScrollArea::eventFilter(watched, event);
}

void TDesignSurface::PartMouse(int part, QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint pos = mouse->position().toPoint();
  // Every event updates the target part and the snapped insertion point.
  SetTarget(part, pos);
  const bool adding =
      mouse->modifiers().testFlag(Qt::ShiftModifier) || mouse->modifiers().testFlag(Qt::ControlModifier);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      if (mouse->button() != Qt::LeftButton) return;
      setFocus(Qt::MouseFocusReason);
      // A pending kind is used once: the click creates that element at the insertion point and
      // selects it alone, with no rubber band.
      if (pendingKind_) {
        const TElementClass kind = *pendingKind_;
        pendingKind_.reset();
        TDesignElement* created = CreateElement(kind, part, insertion_);
        emit PendingKindUsed();
        SelectOnly(created);
        return;
      }
      // Shift or Ctrl adds to the selection; a plain click clears it.
      if (!adding) ClearSelection();
      // A rubber band selects what it touches.
      bandPart_ = part;
      bandOrigin_ = pos;
      // The band is a child of one part, so it is made again when the press is in another part.
      if (!band_ || band_->parentWidget() != parts_[part]) {
        delete band_;
        band_ = new QRubberBand(QRubberBand::Rectangle, parts_[part]);
      }
      band_->setGeometry(QRect(pos, QSize()));
      break;
    }
    case QEvent::MouseMove:
      // The band shows only from the first move with the left button held. A click without a move
      // leaves it hidden, so its release selects nothing.
      if (bandPart_ == part && mouse->buttons().testFlag(Qt::LeftButton)) {
        band_->setGeometry(QRect(bandOrigin_, pos).normalized());
        band_->show();
      }
      break;
    case QEvent::MouseButtonRelease:
      if (bandPart_ == part && band_ && !band_->isHidden()) {
        const QRect area = band_->geometry();
        // Adding appends the touched elements to the old selection, so the last touched becomes
        // the picked one.
        std::vector<TDesignElement*> chosen = adding ? selection_ : std::vector<TDesignElement*>{};
        for (TDesignElement* e : Elements(part))
          if (!e->isHidden() && area.intersects(e->geometry()) && !IsSelected(e)) chosen.push_back(e);
        band_->hide();
        SetSelection(chosen);
      }
      // Reset so later moves without a press leave the band alone.
      bandPart_ = -1;
      break;
    default: break;
  }
}

void TDesignSurface::ElementMouse(TDesignElement* element, QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint pos = mouse->position().toPoint();
  const Qt::KeyboardModifiers m = mouse->modifiers();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) return;
      setFocus(Qt::MouseFocusReason);
      if (m.testFlag(Qt::ShiftModifier) || m.testFlag(Qt::ControlModifier))
        ToggleSelected(element);
      else
        Select(element);  // a selected element keeps the others, to drag them along
      // A Shift or Ctrl click can remove the element, and then no drag starts. pressPos_ is in
      // element coordinates. The element moves with the pointer, so pos - pressPos_ is the
      // distance from the grab point.
      dragging_ = IsSelected(element);
      moved_ = false;
      pressPos_ = pos;
      if (dragging_) element->setCursor(Qt::SizeAllCursor);
      break;
    case QEvent::MouseMove:
      // Only the picked element drives a drag; the pointer over any other element just updates the
      // target.
      if (dragging_ && element == selected_)
        DragSelection(element, pos - pressPos_, m);
      else
        SetTarget(PartIndex(element->parentWidget()), pos);
      break;
    default:
      // Release: a click without a move on one of several selected elements picks it alone.
      if (dragging_) {
        element->unsetCursor();
        // A click on one of several selected elements picks it alone.
        if (!moved_ && !m.testFlag(Qt::ShiftModifier) && !m.testFlag(Qt::ControlModifier) && selection_.size() > 1)
          SelectOnly(element);
      }
      dragging_ = false;
      HideGuides();
      break;
  }
}

void TDesignSurface::DragSelection(TDesignElement* element, QPoint offset, Qt::KeyboardModifiers m) {
  const bool shift = m.testFlag(Qt::ShiftModifier), ctrl = m.testFlag(Qt::ControlModifier);
  // Shift keeps the move sideways, Ctrl up and down; both together allow both.
  if (shift && !ctrl) offset.setY(0);
  if (ctrl && !shift) offset.setX(0);
  QPoint move = offset;
  // Alt moves by the raw offset, with no dead zone, snapping or guides.
  if (!m.testFlag(Qt::AltModifier)) {
    // A small shake of the hand moves nothing.
    if (std::abs(offset.x()) <= 4) offset.setX(0);
    if (std::abs(offset.y()) <= 4) offset.setY(0);
    if (offset.isNull()) return;
    const int part = PartIndex(element->parentWidget());
    const TSnapped snapped = SnapMove(element->geometry(), offset, UnselectedRects(part), kGridStep);
    // SnapMove snaps the picked element's rectangle. The difference from its current position
    // moves the whole selection.
    move = snapped.rect.topLeft() - element->pos();
    ShowGuides(part, snapped.guideX, snapped.guideY);
  }
  // A snapped move of zero leaves moved_ false, so the release can still count as a click.
  if (move.isNull()) return;
  moved_ = true;
  MoveSelection(move);
}

}  // namespace layoutdesk
