#pragma once
// The element list of the bottom bar: rebuilt from the surface when elements
// come or go or the selection changes (and when the window ends an action,
// which covers renames), one "name|class" item per element, sorted, drawn
// with the name on the left and the class on the right. Choosing an item
// selects its element; the list itself never selects one.

#include <QObject>
#include <QStringList>
#include <utility>
#include <vector>

#include <QComboBox>

namespace layoutdesk {

// The list box itself: the closed box draws its item as the list does,
// name on the left and class on the right.
class TElementComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TDesignElement;
class TDesignSurface;

class TElementList : public QObject {
  Q_OBJECT
 public:
  TElementList(QComboBox* box, TDesignSurface* surface);

  // The items as the list shows them.
  static QStringList Items(const TDesignSurface* surface);
  // Rebuilds the list now (a list that did not change is left alone).
  void Refresh();

 private:
  // One rebuild for any number of changes made by one action.
  void RefreshSoon();
  void ItemChosen(int index);

  QComboBox* box_;
  TDesignSurface* surface_;
  bool filling_ = false;
  bool refreshPending_ = false;
  std::vector<std::pair<QString, TDesignElement*>> shown_;
};

}  // namespace layoutdesk
