#pragma once
// The design surface: one template page at real size, the top, body and
// bottom parts stacked with two splitters between them, margin images with
// rulers and four margin lines, in a canvas that scrolls vertically. It
// places, selects, drags and resizes elements by the mouse rules and moves
// the page between the widgets and a TTemplatePage.

#include <QPoint>
#include <QScrollArea>
#include <array>
#include <optional>
#include <vector>

#include "ReportTemplate.h"

class QRubberBand;

namespace layoutdesk {

class TDesignElement;
class TDragHandle;
class TGuideLine;
class TMarginLine;
class TRuler;
class T_QvPanelGrid;

enum TMargin { mlLeft = 0, mlRight = 1, mlTop = 2, mlBottom = 3 };

class TDesignSurface : public QScrollArea {
  Q_OBJECT
 public:
  explicit TDesignSurface(QWidget* parent = nullptr);

  T_QvPanelGrid* Part(int index) const { return parts_[index]; }
  int PartIndex(const QWidget* part) const;
  TDragHandle* Splitter(int index) const { return splitters_[index]; }
  TMarginLine* MarginLine(int which) const { return marginLines_[which]; }
  QWidget* Canvas() const { return canvas_; }
  int PartWidth() const;
  int PartHeight(int index) const;
  void SetPartHeight(int index, int height);
  void SetPartWidth(int width);
  // Margin lines in canvas coordinates (x for left/right, y for top/bottom).
  int MarginPos(int which) const;
  void SetMarginPos(int which, int pos);

  // Page defaults: the default font; the guide lines are the window's.
  TPageValues& Defaults() { return defaults_; }
  const TPageValues& Defaults() const { return defaults_; }

  void RestoreNewLayout();
  // Applies the page: defaults always; part sizes and margins unless
  // keepLayout; then creates its elements.
  void LoadPage(const TTemplatePage& page, bool keepLayout);
  TTemplatePage StorePage() const;

  // Elements of one part, or of all three, in child (stacking) order.
  std::vector<TDesignElement*> Elements(int part) const;
  std::vector<TDesignElement*> Elements() const;
  TDesignElement* AddElement(int part, const TReportElement& record);
  // A new element of a kind with the designer's defaults at pos in part.
  TDesignElement* CreateElement(TElementClass kind, int part, QPoint pos);
  void RemoveElement(TDesignElement* element);
  void RemoveAllElements();
  // False when another element of the same part has this name.
  bool NameIsFree(const TDesignElement* element, const QString& name) const;
  bool NameIsFreeIn(int part, const QString& name, const TDesignElement* except = nullptr) const;

  // The selection: every element the user picked. Selected() is the one
  // picked last; the nodes and the properties window show it.
  TDesignElement* Selected() const { return selected_; }
  const std::vector<TDesignElement*>& Selection() const { return selection_; }
  bool IsSelected(const TDesignElement* element) const;
  // Makes element the one picked last; one that is not selected yet becomes
  // the only selected element.
  void Select(TDesignElement* element);
  // Selects element alone.
  void SelectOnly(TDesignElement* element);
  // Shift/Ctrl+click: adds element, or takes it out when it is selected.
  void ToggleSelected(TDesignElement* element);
  // elements, the last of them picked last.
  void SetSelection(const std::vector<TDesignElement*>& elements);
  void ClearSelection();
  // Removes every selected element.
  void RemoveSelection();
  // Moves every selected element by offset within its part.
  void MoveSelection(QPoint offset);
  // The selected elements of part, in child order.
  std::vector<TDesignElement*> SelectionIn(int part) const;
  // Rectangles of the elements of part that are not selected (what a drag
  // snaps to).
  std::vector<QRect> UnselectedRects(int part) const;
  // Moves the nodes to the selected element again.
  void PlaceNodes();

  void SetPendingKind(std::optional<TElementClass> kind) { pendingKind_ = kind; }
  std::optional<TElementClass> PendingKind() const { return pendingKind_; }
  int TargetPart() const { return targetPart_; }
  QPoint InsertionPoint() const { return insertion_; }
  void SetTarget(int part, QPoint insertion);

  // The keyboard table for the selection; false when not handled.
  bool ArrowKey(int key, Qt::KeyboardModifiers modifiers);
  // Ctrl+C: the selection is kept for the next paste, which makes copies.
  void Copy();
  bool CopyFlag() const { return copyFlag_; }
  // Ctrl+X: the selection is kept for the next paste and removed.
  void Cut();
  // Hides the selection and the nodes; a hidden element is still stored.
  void HideSelected();
  // Shows the hidden elements again; false when there were none.
  bool ShowHidden();
  // Ctrl+V: what Copy or Cut kept goes into the target part, 5 units right
  // and down; with nothing kept the selection moves there under its names.
  void Paste();
  // Tab / Shift+Tab: selects the next or previous element.
  void SelectNext(bool backwards);

 signals:
  // The selected element changed place, size or identity.
  void SelectionChanged();
  // Elements were added or removed.
  void ElementsChanged();
  void PendingKindUsed();
  void SplitterMoved();
  void TargetChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayoutCanvas();
  void MoveSplitterBy(int index, int dy);
  void ResizeSelected(int node, QPoint inPart);
  void ElementMouse(TDesignElement* element, QEvent* event);
  void DragSelection(TDesignElement* element, QPoint offset, Qt::KeyboardModifiers modifiers);
  void PartMouse(int part, QEvent* event);
  void WatchElement(TDesignElement* element);
  void MarkSelection();
  void ShowGuides(int part, std::optional<int> x, std::optional<int> y);
  void HideGuides();
  // What Copy and Cut keep: records with their geometry, and their part.
  struct TKept {
    TReportElement record;
    QRect geometry;
  };

  QWidget* canvas_;
  std::array<T_QvPanelGrid*, 3> parts_{};
  std::array<TDragHandle*, 2> splitters_{};
  std::array<TMarginLine*, 4> marginLines_{};
  std::array<TRuler*, 2> rulers_{};
  std::array<TDragHandle*, 8> nodes_{};
  TPageValues defaults_;
  TDesignElement* selected_ = nullptr;
  std::vector<TDesignElement*> selection_;
  std::vector<TKept> kept_;
  bool keptByCut_ = false;
  std::array<TGuideLine*, 2> guides_{};
  QRubberBand* band_ = nullptr;
  int bandPart_ = -1;
  QPoint bandOrigin_;
  bool moved_ = false;
  std::optional<TElementClass> pendingKind_;
  int targetPart_ = -1;
  QPoint insertion_;
  bool copyFlag_ = false;
  bool dragging_ = false;
  QPoint pressPos_;
};

}  // namespace layoutdesk
