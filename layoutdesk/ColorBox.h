#pragma once
// A colour box: the standard, extended and system colours with their names,
// and a custom colour chosen in the colour dialog. Colours are the template
// files' 32-bit values (0x00BBGGRR, or a system colour index with the high
// bit set).

#include <QComboBox>
#include <cstdint>

namespace layoutdesk {

class TColorBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TColorBox(QWidget* parent = nullptr);

  int32_t Color() const;
  // Selects the colour's item; a colour with no item becomes the custom one.
  void SetColor(int32_t color);

 signals:
  // The user chose a colour.
  void ColorChosen(int32_t color);

 private:
  void ItemActivated(int index);
  int AddColorItem(const QString& name, int32_t color);

  int customIndex_ = -1;
};

}  // namespace layoutdesk
