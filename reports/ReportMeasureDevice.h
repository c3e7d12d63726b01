#pragma once
// A paint device that keeps nothing: the painter lays a row out on it to
// measure the row before it paints it on a page.

#include <QPaintDevice>
#include <QPicture>
#include <QSize>

#include <memory>

class TMeasureDevice : public QPaintDevice {
 public:
  // Measures as the page pictures do: same size and resolution.
  explicit TMeasureDevice(QSize size);
  ~TMeasureDevice() override;
  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric m) const override;

 private:
  QSize size_;
  QPicture picture_;
  std::unique_ptr<QPaintEngine> engine_;
};
