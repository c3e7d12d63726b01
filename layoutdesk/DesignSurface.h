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

namespace layoutdesk {

class TDesignElement;
class TDragHandle;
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

  TDesignElement* Selected() const { return selected_; }
  void Select(TDesignElement* element);
  void ClearSelection();
  // Moves the nodes to the selected element again.
  void PlaceNodes();

  void SetPendingKind(std::optional<TElementClass> kind) { pendingKind_ = kind; }
  std::optional<TElementClass> PendingKind() const { return pendingKind_; }
  int TargetPart() const { return targetPart_; }
  QPoint InsertionPoint() const { return insertion_; }
  void SetTarget(int part, QPoint insertion);

  // The keyboard table for the selected element; false when not handled.
  bool ArrowKey(int key, bool shift, bool ctrl);
  void SetCopyFlag() { copyFlag_ = true; }
  bool CopyFlag() const { return copyFlag_; }
  // Ctrl+X: hides the selected element and the nodes.
  void HideSelected();
  // Ctrl+V.
  void Paste();

 signals:
  // The selected element changed place, size or identity.
  void SelectionChanged();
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
  void PartMouse(int part, QEvent* event);
  void WatchElement(TDesignElement* element);

  QWidget* canvas_;
  std::array<T_QvPanelGrid*, 3> parts_{};
  std::array<TDragHandle*, 2> splitters_{};
  std::array<TMarginLine*, 4> marginLines_{};
  std::array<TRuler*, 2> rulers_{};
  std::array<TDragHandle*, 8> nodes_{};
  TPageValues defaults_;
  TDesignElement* selected_ = nullptr;
  std::optional<TElementClass> pendingKind_;
  int targetPart_ = -1;
  QPoint insertion_;
  bool copyFlag_ = false;
  bool dragging_ = false;
  QPoint pressPos_;
};

}  // namespace layoutdesk
