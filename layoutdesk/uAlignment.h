#pragma once
// TfAlignment, the tool window "Zarovnání": puts the selected element on the
// margin lines, in the middle of its part or on a guide line, and moves it
// down or up one layer among the elements of its part.

#include <QWidget>

#include "AlignmentRules.h"
#include "GroupAlignRules.h"

class QAction;

namespace layoutdesk {

class TDesignElement;
class TDesignSurface;

class TfAlignment : public QWidget {
  Q_OBJECT
 public:
  // vSplitter, hSplitter: the main window's guide lines.
  TfAlignment(TDesignSurface* surface, QWidget* vSplitter, QWidget* hSplitter, QWidget* parent = nullptr);

  // Every command does nothing without a selected element and selects the
  // element again afterwards, so the nodes and the properties follow.
  void Align(TAlignCommand command);
  // Aligns the selected elements of the last picked one's part to each other.
  void AlignToEachOther(TGroupAlign command);
  void acSendToBackExecute();
  void acBringToFrontExecute();

  QAction* acLT;
  QAction* acT;
  QAction* acTR;
  QAction* acL;
  QAction* acC;
  QAction* acR;
  QAction* acBL;
  QAction* acB;
  QAction* acRB;
  QAction* acTC;
  QAction* acLC;
  QAction* acT_Line;
  QAction* acB_Line;
  QAction* acL_Line;
  QAction* acR_Line;
  QAction* acSendToBack;
  QAction* acBringToFront;
  // To each other: edges, centres, sizes, even gaps.
  QAction* acGroupLeft;
  QAction* acGroupCentreX;
  QAction* acGroupRight;
  QAction* acGroupSameWidth;
  QAction* acGroupSpreadX;
  QAction* acGroupTop;
  QAction* acGroupCentreY;
  QAction* acGroupBottom;
  QAction* acGroupSameHeight;
  QAction* acGroupSpreadY;

 private:
  QAction* NewCommand(const char* name, const QString& hint, TAlignCommand command);
  QAction* NewGroupCommand(const char* name, const QString& hint, TGroupAlign command);
  TAlignFrame Frame(const TDesignElement* element) const;

  TDesignSurface* surface_;
  QWidget* vSplitter_;
  QWidget* hSplitter_;
};

}  // namespace layoutdesk
