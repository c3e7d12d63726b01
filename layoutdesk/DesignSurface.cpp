#include "DesignSurface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "DesignElement.h"
#include "DesignRules.h"
#include "PreviewMath.h"
#include "SurfaceParts.h"
#include "T_QvPanelGrid.h"

namespace layoutdesk {

namespace {

const char* const kPartNamesShown[3] = {"TopTemplatePart", "BodyTemplatePart", "BottomTemplatePart"};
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
    parts_[i]->setMouseTracking(true);
    parts_[i]->installEventFilter(this);
  }
  for (int i = 0; i < 2; ++i) {
    auto* splitter = new TDragHandle(canvas_);
    splitter->setObjectName(i == 0 ? QStringLiteral("stBeginOfBody") : QStringLiteral("stEndOfBody"));
    splitter->setCursor(Qt::SizeVerCursor);
    QPalette pal = splitter->palette();
    pal.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    splitter->setPalette(pal);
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
    connect(node, &TDragHandle::MovedTo, this, [this, i](QPoint p) { ResizeSelected(i, p); });
    nodes_[i] = node;
  }
  setWidget(canvas_);
  RestoreNewLayout();
}

int TDesignSurface::PartIndex(const QWidget* part) const {
  for (int i = 0; i < 3; ++i)
    if (parts_[i] == part) return i;
  return -1;
}

int TDesignSurface::PartWidth() const { return parts_[0]->width(); }
int TDesignSurface::PartHeight(int index) const { return parts_[index]->height(); }

void TDesignSurface::SetPartHeight(int index, int height) {
  parts_[index]->resize(parts_[index]->width(), std::max(index == 1 ? 1 : 0, height));
  LayoutCanvas();
}

void TDesignSurface::SetPartWidth(int width) {
  for (auto* part : parts_) part->resize(std::max(1, width), part->height());
  LayoutCanvas();
}

int TDesignSurface::MarginPos(int which) const {
  const QWidget* line = marginLines_[which];
  return which < 2 ? line->x() : line->y();
}

void TDesignSurface::SetMarginPos(int which, int pos) {
  QWidget* line = marginLines_[which];
  if (which < 2)
    line->move(pos, 0);
  else
    line->move(kMarginImageWidth, pos);
  LayoutCanvas();
}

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
  for (auto* line : marginLines_) line->raise();
  PlaceNodes();
}

void TDesignSurface::MoveSplitterBy(int index, int dy) {
  const TPartPair moved = MoveSplitter({PartHeight(index), PartHeight(index + 1)}, dy);
  parts_[index]->resize(PartWidth(), moved.upper);
  parts_[index + 1]->resize(PartWidth(), moved.lower);
  LayoutCanvas();
  emit SplitterMoved();
}

void TDesignSurface::LoadPage(const TTemplatePage& page, bool keepLayout) {
  const TPageValues& v = page.values;
  defaults_.defFontName = v.defFontName;
  defaults_.defFontSize = v.defFontSize;
  defaults_.defFontStyle = v.defFontStyle;
  defaults_.defFontColor = v.defFontColor;
  if (!keepLayout) {
    SetPartWidth(page.top.width);
    parts_[0]->resize(PartWidth(), std::max(0, page.top.height));
    parts_[1]->resize(PartWidth(), std::max(1, page.body.height));
    parts_[2]->resize(PartWidth(), std::max(0, page.bottom.height));
    marginLines_[mlLeft]->move(v.leftIndent, 0);
    marginLines_[mlRight]->move(v.rightIndent, 0);
    marginLines_[mlTop]->move(kMarginImageWidth, v.topIndent);
    marginLines_[mlBottom]->move(kMarginImageWidth, v.bottomIndent);
    LayoutCanvas();
  }
  const TTemplatePart* parts[3] = {&page.top, &page.body, &page.bottom};
  for (int i = 0; i < 3; ++i)
    for (const TReportElement& record : parts[i]->elements) AddElement(i, record);
}

TTemplatePage TDesignSurface::StorePage() const {
  TTemplatePage page;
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
    for (const TDesignElement* e : Elements(i)) parts[i]->elements.push_back(e->StoredRecord(parts_[i]->size()));
  }
  // The body takes what the other two leave of the page.
  page.body.height = 1000 - page.top.height - page.bottom.height;
  return page;
}

std::vector<TDesignElement*> TDesignSurface::Elements(int part) const {
  std::vector<TDesignElement*> list;
  for (QObject* child : parts_[part]->children())
    if (auto* e = qobject_cast<TDesignElement*>(child)) list.push_back(e);
  return list;
}

std::vector<TDesignElement*> TDesignSurface::Elements() const {
  std::vector<TDesignElement*> all;
  for (int i = 0; i < 3; ++i) {
    auto part = Elements(i);
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

void TDesignSurface::WatchElement(TDesignElement* element) {
  element->installEventFilter(this);
  element->show();
}

TDesignElement* TDesignSurface::AddElement(int part, const TReportElement& record) {
  auto* element = new TDesignElement(record, &defaults_, parts_[part]);
  const QSize size = parts_[part]->size();
  element->setGeometry(FractionToPosition(record.left, size.width()), FractionToPosition(record.top, size.height()),
                       WidgetExtent(record.width), WidgetExtent(record.height));
  WatchElement(element);
  return element;
}

TDesignElement* TDesignSurface::CreateElement(TElementClass kind, int part, QPoint pos) {
  TReportElement record;
  record.cls = kind;
  record.lineWidth = 1.0 / std::max(1, PartWidth());
  auto* element = new TDesignElement(record, &defaults_, parts_[part]);
  const int fontHeight = QFontMetrics(element->ElementFont()).height();
  QSize size(45, 45);
  switch (kind) {
    case TElementClass::Edit: size = QSize(121, element->ElementFont().pixelSize() + 9); break;
    case TElementClass::Label:
      element->SetText(QStringLiteral("Text"));
      size = QSize(0, fontHeight);
      break;
    case TElementClass::Memo: size = QSize(185, 89); break;
    default: break;
  }
  element->setGeometry(QRect(pos, size));
  element->ApplyAutosize();
  WatchElement(element);
  return element;
}

void TDesignSurface::RemoveElement(TDesignElement* element) {
  if (!element) return;
  if (element == selected_) ClearSelection();
  delete element;
}

void TDesignSurface::RemoveAllElements() {
  ClearSelection();
  for (TDesignElement* e : Elements()) delete e;
}

bool TDesignSurface::NameIsFree(const TDesignElement* element, const QString& name) const {
  if (name.isEmpty()) return true;
  const int part = PartIndex(element->parentWidget());
  for (const TDesignElement* other : Elements(part))
    if (other != element && other->Name().compare(name, Qt::CaseInsensitive) == 0) return false;
  return true;
}

void TDesignSurface::Select(TDesignElement* element) {
  selected_ = element;
  PlaceNodes();
  emit SelectionChanged();
}

void TDesignSurface::ClearSelection() {
  selected_ = nullptr;
  for (auto* node : nodes_) node->hide();
  emit SelectionChanged();
}

void TDesignSurface::PlaceNodes() {
  if (!selected_ || selected_->isHidden()) {
    for (auto* node : nodes_) node->hide();
    return;
  }
  QWidget* part = selected_->parentWidget();
  const QRect r = selected_->geometry().translated(part->pos());
  for (int i = 0; i < kNodeCount; ++i) {
    nodes_[i]->move(NodeCentre(r, i) - QPoint(kNodeSize / 2, kNodeSize / 2));
    nodes_[i]->show();
    nodes_[i]->raise();
  }
}

void TDesignSurface::ResizeSelected(int node, QPoint inCanvas) {
  if (!selected_) return;
  const QPoint inPart = inCanvas - selected_->parentWidget()->pos();
  selected_->setGeometry(ResizeByNode(selected_->geometry(), node, inPart));
  PlaceNodes();
  emit SelectionChanged();
}

void TDesignSurface::SetTarget(int part, QPoint insertion) {
  targetPart_ = part;
  insertion_ = SnapToGrid(insertion);
  emit TargetChanged();
}

bool TDesignSurface::ArrowKey(int key, bool shift, bool ctrl) {
  if (!selected_) return false;
  const auto step = ArrowKeyStep(selected_->geometry(), key, shift, ctrl);
  if (!step) return false;
  selected_->setGeometry(*step);
  Select(selected_);
  return true;
}

void TDesignSurface::HideSelected() {
  if (!selected_) return;
  selected_->hide();
  for (auto* node : nodes_) node->hide();
}

void TDesignSurface::Paste() {
  TDesignElement* source = selected_;
  if (!source || targetPart_ < 0) return;
  const int part = targetPart_;
  TReportElement record = source->StoredRecord(source->parentWidget()->size());
  const bool move = !copyFlag_;
  copyFlag_ = false;
  record.name = move ? record.name : std::string();
  auto* pasted = new TDesignElement(record, &defaults_, parts_[part]);
  pasted->setGeometry(source->geometry().translated(5, 5));
  if (move) RemoveElement(source);
  WatchElement(pasted);
  Select(pasted);
}

bool TDesignSurface::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return QScrollArea::eventFilter(watched, event);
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
  SetTarget(part, mouse->position().toPoint());
  if (event->type() != QEvent::MouseButtonPress || mouse->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  if (pendingKind_) {
    const TElementClass kind = *pendingKind_;
    pendingKind_.reset();
    TDesignElement* created = CreateElement(kind, part, insertion_);
    emit PendingKindUsed();
    Select(created);
  } else {
    ClearSelection();
  }
}

void TDesignSurface::ElementMouse(TDesignElement* element, QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint pos = mouse->position().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) return;
      setFocus(Qt::MouseFocusReason);
      Select(element);
      dragging_ = true;
      pressPos_ = pos;
      element->setCursor(Qt::SizeAllCursor);
      break;
    case QEvent::MouseMove:
      if (dragging_ && element == selected_) {
        const Qt::KeyboardModifiers m = mouse->modifiers();
        const QPoint move = PreviewDragMove(pos - pressPos_, {m.testFlag(Qt::ShiftModifier),
                                                              m.testFlag(Qt::ControlModifier),
                                                              m.testFlag(Qt::AltModifier)});
        if (!move.isNull()) {
          element->move(element->pos() + move);
          Select(element);
        }
      } else {
        SetTarget(PartIndex(element->parentWidget()), pos);
      }
      break;
    default:
      if (dragging_) element->unsetCursor();
      dragging_ = false;
      break;
  }
}

}  // namespace layoutdesk
