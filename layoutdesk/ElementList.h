#pragma once
// The element list of the bottom bar: rebuilt every 100 ms from the surface
// (unless it has the focus or is dropped down), one "name|class" item per
// element, sorted, drawn with the name on the left and the class on the
// right. Choosing an item selects its element.

#include <QObject>
#include <QStringList>
#include <utility>
#include <vector>

#include <QComboBox>

class QTimer;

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
  // One rebuild, as the timer does it.
  void Refresh();
  QTimer* Timer() const { return timer_; }

 private:
  void ItemChosen(int index);

  QComboBox* box_;
  TDesignSurface* surface_;
  QTimer* timer_;
  bool filling_ = false;
  std::vector<std::pair<QString, TDesignElement*>> shown_;
};

}  // namespace layoutdesk
