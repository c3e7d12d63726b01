/*
 * Builds the tool window of alignment commands for the design surface and runs those commands on
 * the selected elements. Each command is a QAction with an icon drawn here at 48 pixels.
 * NewCommand binds the fifteen place commands to Align, which moves each selected element to a
 * spot in its own part that AlignedPosition computes from a TAlignFrame. NewGroupCommand binds the
 * ten group commands to AlignToEachOther, which collects the selected elements of the reference
 * element's part and writes back AlignedToEachOther's rectangles. Two stacking commands lower or
 * raise the Selected() element, and every command does nothing when no element is selected.
 */
#include "uAlignment.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "DesignElement.h"
#include "DesignRules.h"
#include "DesignSurface.h"
#include "T_QvPanelGrid.h"

namespace layoutdesk {

namespace {

constexpr int kIconSide = 48;  // drawn large, shown at the button's size

// The block an icon shows, as fractions of the icon: which column and row of
// the nine positions, or -1 for "not this axis".
struct TIconShape {
  int column;     // 0 left, 1 centre, 2 right, -1 none
  int row;        // 0 top, 1 middle, 2 bottom, -1 none
  int guide;      // 0 none, 1 horizontal line, 2 vertical line
  bool before;    // the block above / left of the guide line
};

// Maps each place command to its icon layout: the nine positions get a column and a row, the two
// centrings leave one axis at -1, and the four guide commands set only the guide and the side the
// block sits on. A value the switch does not list falls through to {}, all zeros, which draws like
// the top-left block.
TIconShape ShapeOf(TAlignCommand c) {
  switch (c) {
    case TAlignCommand::LT: return {0, 0, 0, false};
    case TAlignCommand::T: return {1, 0, 0, false};
    case TAlignCommand::TR: return {2, 0, 0, false};
    case TAlignCommand::L: return {0, 1, 0, false};
    case TAlignCommand::C: return {1, 1, 0, false};
    case TAlignCommand::R: return {2, 1, 0, false};
    case TAlignCommand::BL: return {0, 2, 0, false};
    case TAlignCommand::B: return {1, 2, 0, false};
    case TAlignCommand::RB: return {2, 2, 0, false};
    case TAlignCommand::TC: return {1, -1, 0, false};
    case TAlignCommand::LC: return {-1, 1, 0, false};
    case TAlignCommand::TLine: return {-1, -1, 1, false};
    case TAlignCommand::BLine: return {-1, -1, 1, true};
    case TAlignCommand::LLine: return {-1, -1, 2, false};
    case TAlignCommand::RLine: return {-1, -1, 2, true};
  }
  return {};
}

QIcon AlignmentIcon(TAlignCommand command) {
  QPixmap pixmap(kIconSide, kIconSide);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // The page frame leaves 4 pixels all round: 40 by 40 pixels from (4,4).
  const QRect page(4, 4, kIconSide - 8, kIconSide - 8);
  const int block = 14;
  const TIconShape s = ShapeOf(command);
  // Index 0, 1 or 2 puts the 14-pixel block at the start, middle or end of the extent, and -1 also
  // centres it; for the page's 40 pixels (40-14)/2 = 13, giving left edges of 4, 17 or 30, so
  // index 2 ends exactly at the frame's edge at 44.
  auto along = [&](int index, int start, int extent) {
    return index < 0 ? start + (extent - block) / 2 : start + index * (extent - block) / 2;
  };
  QRect box(along(s.column, page.left(), page.width()), along(s.row, page.top(), page.height()), block, block);
  p.setPen(QPen(Qt::gray, 2, Qt::DotLine));
  if (s.guide == 0) {
    p.drawRect(page);
    // A column of -1 means vertical centring, shown by a line across the page's middle; a row of
    // -1 means horizontal centring, shown by a line down the middle.
    if (s.column < 0) p.drawLine(page.left(), page.center().y(), page.right(), page.center().y());
    if (s.row < 0) p.drawLine(page.center().x(), page.top(), page.center().x(), page.bottom());
  } else {
    // Guide commands draw a solid line through the icon's middle in place of the page frame.
    p.setPen(QPen(Qt::black, 3));
    const int mid = kIconSide / 2;
    if (s.guide == 1) {
      p.drawLine(2, mid, kIconSide - 2, mid);
      box.moveTop(s.before ? mid - 2 - block : mid + 3);
    } else {
      p.drawLine(mid, 2, mid, kIconSide - 2);
      box.moveLeft(s.before ? mid - 2 - block : mid + 3);
    }
  }
  p.fillRect(box, QColor(0x20, 0x40, 0x90));
  return QIcon(pixmap);
}

// Two overlapping squares; the element's own is filled, drawn behind or in
// front of the other.
QIcon StackingIcon(bool toFront) {
  QPixmap pixmap(kIconSide, kIconSide);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const QRect other(6, 6, 24, 24), own(18, 18, 24, 24);
  auto drawOther = [&] {
    p.fillRect(other, Qt::white);
    p.setPen(QPen(Qt::gray, 2));
    p.drawRect(other);
  };
  // Drawing order decides which square is in front: for toFront the other square is painted first,
  // so the filled one covers it.
  if (toFront) drawOther();
  p.fillRect(own, QColor(0x20, 0x40, 0x90));
  if (!toFront) drawOther();
  return QIcon(pixmap);
}

// Blocks against a line for the commands that align elements to each other;
// drawn for the horizontal axis and mirrored along the diagonal for the other.
QIcon GroupIcon(TGroupAlign command) {
  QPixmap pixmap(kIconSide, kIconSide);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // Only these five commands use the vertical axis; the switch draws each horizontal and vertical
  // pair with the same picture.
  const bool vertical = command == TGroupAlign::Top || command == TGroupAlign::CentreY ||
                        command == TGroupAlign::Bottom || command == TGroupAlign::SameHeight ||
                        command == TGroupAlign::SpreadY;
  // QTransform(0,1,1,0,0,0) swaps x and y, so the vertical line at x 6 drawn for Left becomes a
  // horizontal line at y 6 for Top.
  if (vertical) p.setTransform(QTransform(0, 1, 1, 0, 0, 0));
  const QColor fill(0x20, 0x40, 0x90);
  const QPen line(Qt::black, 3);
  switch (command) {
    case TGroupAlign::Left:
    case TGroupAlign::Top:
      p.fillRect(8, 10, 30, 10, fill);
      p.fillRect(8, 28, 18, 10, fill);
      p.setPen(line);
      p.drawLine(6, 4, 6, 44);
      break;
    case TGroupAlign::Right:
    case TGroupAlign::Bottom:
      p.fillRect(10, 10, 30, 10, fill);
      p.fillRect(22, 28, 18, 10, fill);
      p.setPen(line);
      p.drawLine(42, 4, 42, 44);
      break;
    case TGroupAlign::CentreX:
    case TGroupAlign::CentreY:
      p.fillRect(9, 10, 30, 10, fill);
      p.fillRect(15, 28, 18, 10, fill);
      p.setPen(QPen(Qt::black, 2, Qt::DashLine));
      p.drawLine(24, 4, 24, 44);
      break;
    case TGroupAlign::SameWidth:
    case TGroupAlign::SameHeight:
      p.fillRect(9, 16, 30, 10, fill);
      p.fillRect(9, 32, 30, 10, fill);
      p.setPen(QPen(Qt::black, 2));
      p.drawLine(9, 8, 39, 8);
      p.drawLine(9, 4, 9, 12);
      p.drawLine(39, 4, 39, 12);
      break;
    case TGroupAlign::SpreadX:
    case TGroupAlign::SpreadY:
      // Three 8-pixel bars at 4, 20 and 36 leave two equal gaps of 8 pixels, which the two short
      // lines below mark.
      for (int x : {4, 20, 36}) p.fillRect(x, 14, 8, 20, fill);
      p.setPen(QPen(Qt::black, 2));
      p.drawLine(12, 40, 20, 40);
      p.drawLine(28, 40, 36, 40);
      break;
  }
  return QIcon(pixmap);
}

QToolButton* Button(QAction* action, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setDefaultAction(action);
  // Drops the first two characters of the action's name, so acLT gives btnLT.
  button->setObjectName(QStringLiteral("btn") + action->objectName().mid(2));
  // The icons drawn at 48 pixels are shown at 24.
  button->setIconSize(QSize(24, 24));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

// Keeps the surface and the two splitter widgets for later commands; Frame reads the splitters'
// current geometry on every call.
TfAlignment::TfAlignment(TDesignSurface* surface, QWidget* vSplitter, QWidget* hSplitter, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      surface_(surface),
      vSplitter_(vSplitter),
      hSplitter_(hSplitter) {
  setObjectName(QStringLiteral("AlignForm"));
  setWindowTitle(QStringLiteral("Zarovnání"));
  acLT = NewCommand("acLT", QStringLiteral("Vlevo nahoru"), TAlignCommand::LT);
  acT = NewCommand("acT", QStringLiteral("Nahoru na střed"), TAlignCommand::T);
  acTR = NewCommand("acTR", QStringLiteral("Vpravo nahoru"), TAlignCommand::TR);
  acL = NewCommand("acL", QStringLiteral("Vlevo na střed"), TAlignCommand::L);
  acC = NewCommand("acC", QStringLiteral("Doprostřed"), TAlignCommand::C);
  acR = NewCommand("acR", QStringLiteral("Vpravo na střed"), TAlignCommand::R);
  acBL = NewCommand("acBL", QStringLiteral("Vlevo dolů"), TAlignCommand::BL);
  acB = NewCommand("acB", QStringLiteral("Dolů na střed"), TAlignCommand::B);
  acRB = NewCommand("acRB", QStringLiteral("Vpravo dolů"), TAlignCommand::RB);
  acTC = NewCommand("acTC", QStringLiteral("Vodorovně na střed"), TAlignCommand::TC);
  acLC = NewCommand("acLC", QStringLiteral("Svisle na střed"), TAlignCommand::LC);
  acT_Line = NewCommand("acT_Line", QStringLiteral("Horní hranou pod vodorovnou linku"), TAlignCommand::TLine);
  acB_Line = NewCommand("acB_Line", QStringLiteral("Dolní hranou na vodorovnou linku"), TAlignCommand::BLine);
  acL_Line = NewCommand("acL_Line", QStringLiteral("Levou hranou za svislou linku"), TAlignCommand::LLine);
  acR_Line = NewCommand("acR_Line", QStringLiteral("Pravou hranou na svislou linku"), TAlignCommand::RLine);
  // The stacking actions have no command value, so they are made here and connected below instead
  // of going through NewCommand.
  acSendToBack = new QAction(StackingIcon(false), QStringLiteral("Přesunout element o hladinu níž"), this);
  acSendToBack->setObjectName(QStringLiteral("acSendToBack"));
  acBringToFront = new QAction(StackingIcon(true), QStringLiteral("Přesunout element o hladinu výš"), this);
  acBringToFront->setObjectName(QStringLiteral("acBringToFront"));
  acGroupLeft = NewGroupCommand("acGroupLeft", QStringLiteral("Levé okraje k sobě"), TGroupAlign::Left);
  acGroupCentreX = NewGroupCommand("acGroupCentreX", QStringLiteral("Středy pod sebe"), TGroupAlign::CentreX);
  acGroupRight = NewGroupCommand("acGroupRight", QStringLiteral("Pravé okraje k sobě"), TGroupAlign::Right);
  acGroupSameWidth = NewGroupCommand("acGroupSameWidth", QStringLiteral("Stejná šířka jako naposledy vybraný"),
                                     TGroupAlign::SameWidth);
  acGroupSpreadX = NewGroupCommand("acGroupSpreadX", QStringLiteral("Rozmístit vodorovně rovnoměrně"),
                                   TGroupAlign::SpreadX);
  acGroupTop = NewGroupCommand("acGroupTop", QStringLiteral("Horní okraje k sobě"), TGroupAlign::Top);
  acGroupCentreY = NewGroupCommand("acGroupCentreY", QStringLiteral("Středy vedle sebe"), TGroupAlign::CentreY);
  acGroupBottom = NewGroupCommand("acGroupBottom", QStringLiteral("Dolní okraje k sobě"), TGroupAlign::Bottom);
  acGroupSameHeight = NewGroupCommand("acGroupSameHeight", QStringLiteral("Stejná výška jako naposledy vybraný"),
                                      TGroupAlign::SameHeight);
  acGroupSpreadY = NewGroupCommand("acGroupSpreadY", QStringLiteral("Rozmístit svisle rovnoměrně"),
                                   TGroupAlign::SpreadY);
  connect(acSendToBack, &QAction::triggered, this, &TfAlignment::acSendToBackExecute);
  connect(acBringToFront, &QAction::triggered, this, &TfAlignment::acBringToFrontExecute);

  // The nine positions in a 3 x 3 block; horizontal centring above it,
  // vertical centring left of it, the horizontal guide line's two commands
  // right of it and the vertical guide line's two below it.
  auto* positions = new QFrame(this);
  positions->setObjectName(QStringLiteral("pnlPositions"));
  positions->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(positions);
  grid->setSpacing(2);
  // The nine positions fill rows and columns 1 to 3, so row 0, column 2 is above the middle column
  // and row 2, column 0 is left of the middle row.
  grid->addWidget(Button(acTC, positions), 0, 2);
  grid->addWidget(Button(acLC, positions), 2, 0);
  QAction* nine[3][3] = {{acLT, acT, acTR}, {acL, acC, acR}, {acBL, acB, acRB}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) grid->addWidget(Button(nine[row][column], positions), row + 1, column + 1);
  // Column 4 lies right of the block and row 4 below it: the horizontal-guide pair takes rows 1
  // and 3, the vertical-guide pair columns 1 and 3.
  grid->addWidget(Button(acT_Line, positions), 1, 4);
  grid->addWidget(Button(acB_Line, positions), 3, 4);
  grid->addWidget(Button(acL_Line, positions), 4, 1);
  grid->addWidget(Button(acR_Line, positions), 4, 3);

  auto* stacking = new QFrame(this);
  stacking->setObjectName(QStringLiteral("pnlStacking"));
  stacking->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(stacking);
  row->setSpacing(2);
  row->addWidget(Button(acSendToBack, stacking));
  row->addWidget(Button(acBringToFront, stacking));
  row->addStretch();

  // Several selected elements against each other.
  auto* group = new QFrame(this);
  group->setObjectName(QStringLiteral("pnlToEachOther"));
  group->setFrameShape(QFrame::StyledPanel);
  auto* groupGrid = new QGridLayout(group);
  groupGrid->setSpacing(2);
  // The first row holds the horizontal-axis commands and the second the matching vertical ones,
  // column by column.
  QAction* groupRows[2][5] = {{acGroupLeft, acGroupCentreX, acGroupRight, acGroupSameWidth, acGroupSpreadX},
                                    {acGroupTop, acGroupCentreY, acGroupBottom, acGroupSameHeight, acGroupSpreadY}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) groupGrid->addWidget(Button(groupRows[r][c], group), r, c);

  // The two smaller panels beside the positions, so the window stays low
  // enough to go under "Vlastnosti" on a 768-pixel screen.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  // The positions panel spans both rows of column 0, and the group and stacking panels are stacked
  // in column 1.
  layout->addWidget(positions, 0, 0, 2, 1);
  layout->addWidget(group, 0, 1);
  layout->addWidget(stacking, 1, 1, Qt::AlignTop);
  // The window takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QAction* TfAlignment::NewCommand(const char* name, const QString& hint, TAlignCommand command) {
  auto* action = new QAction(AlignmentIcon(command), hint, this);
  action->setObjectName(QString::fromLatin1(name));
  // command is captured by value, so each action calls Align with its own value.
  connect(action, &QAction::triggered, this, [this, command] { Align(command); });
  return action;
}

TAlignFrame TfAlignment::Frame(const TDesignElement* element) const {
  const QWidget* part = element->parentWidget();
  TAlignFrame frame;
  // The part index and rectangle come from the element's parent widget, so elements in different
  // parts get different frames.
  frame.part = surface_->PartIndex(part);
  frame.partRect = part->geometry();
  // Left and top use the inner side of the margin line, its position plus its width; right and
  // bottom use the line's position itself.
  frame.leftMargin = surface_->MarginPos(mlLeft) + kMarginLineWidth;
  frame.rightMargin = surface_->MarginPos(mlRight);
  frame.topMargin = surface_->MarginPos(mlTop) + kMarginLineWidth;
  frame.bottomMargin = surface_->MarginPos(mlBottom);
  // The guide lines live on the main window: map their far edges into the
  // part, so the result holds at any scroll position.
  const QWidget* window = vSplitter_->parentWidget();
  // The x comes from the right edge of hSplitter_ and the y from the bottom edge of vSplitter_,
  // both in the coordinates of window; mapFrom needs window to be an ancestor of part.
  const QPoint guideEdges(hSplitter_->x() + hSplitter_->width(), vSplitter_->y() + vSplitter_->height());
  frame.guide = part->mapFrom(window, guideEdges);
  return frame;
}

QAction* TfAlignment::NewGroupCommand(const char* name, const QString& hint, TGroupAlign command) {
  auto* action = new QAction(GroupIcon(command), hint, this);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, [this, command] { AlignToEachOther(command); });
  return action;
}

void TfAlignment::Align(TAlignCommand command) {
  // Nothing is done unless an element is Selected(); that element is selected again after the
  // moves.
  TDesignElement* element = surface_->Selected();
  if (!element) return;
  // Every selected element goes to the same place of its own part.
  for (TDesignElement* e : surface_->Selection()) e->move(AlignedPosition(command, e->geometry(), Frame(e)));
  // Frame was computed per element above, since each selected element may sit in a different part.
  surface_->Select(element);
}

void TfAlignment::AlignToEachOther(TGroupAlign command) {
  TDesignElement* reference = surface_->Selected();
  if (!reference) return;
  // Only the selected elements in the reference's own part take part, since geometry() is relative
  // to each part.
  const std::vector<TDesignElement*> group = surface_->SelectionIn(surface_->PartIndex(reference->parentWidget()));
  std::vector<QRect> rects;
  // Stays 0 if the reference is not found in group.
  size_t referenceIndex = 0;
  for (size_t i = 0; i < group.size(); ++i) {
    rects.push_back(group[i]->geometry());
    if (group[i] == reference) referenceIndex = i;
  }
  // Gives one rectangle per input, in the same order, as the loop below relies on; for example
  // Left turns left edges of 10, 70 and 200 into 10 for all three, and SameWidth takes the
  // reference's width.
  const std::vector<QRect> aligned = AlignedToEachOther(command, rects, referenceIndex);
  // setGeometry is used rather than move because the size and spread commands change widths and
  // heights too.
  for (size_t i = 0; i < group.size(); ++i) group[i]->setGeometry(aligned[i]);
  surface_->Select(reference);
}

void TfAlignment::acSendToBackExecute() {
  TDesignElement* element = surface_->Selected();
  if (!element) return;
  // lower() and raise() change the order among the element's sibling widgets, so they act only
  // within its own part.
  element->lower();
  surface_->Select(element);
}

void TfAlignment::acBringToFrontExecute() {
  TDesignElement* element = surface_->Selected();
  if (!element) return;
  element->raise();
  surface_->Select(element);
}

}  // namespace layoutdesk
