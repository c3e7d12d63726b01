#pragma once
// TfPageSetting, the modal dialog "Vlastnosti stránky": the page width, the
// three part heights and the four margin lines in design units, each with
// its length in centimetres. A change applies to the surface at once; "Ok"
// closes the dialog.

#include <QDialog>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace layoutdesk {

class TDesignSurface;

class TfPageSetting : public QDialog {
  Q_OBJECT
 public:
  explicit TfPageSetting(TDesignSurface* surface, QWidget* parent = nullptr);

  // Fills every value from the surface (also done on each show).
  void FillFromSurface();
  // The centimetre label beside a spin edit.
  QLabel* CentimetreLabel(const QSpinBox* spin) const;

  QTabWidget* pcPage;
  QSpinBox* seHeight;
  QSpinBox* seWidth;
  QSpinBox* seHeightOfTop;
  QSpinBox* seHeightOfBody;
  QSpinBox* seHeightOfBottom;
  QSpinBox* seTopIndent;
  QSpinBox* seBottomIndent;
  QSpinBox* seLeftIndent;
  QSpinBox* seRightIndent;
  QCheckBox* chkRepeatBody;
  QPushButton* btnOk;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QSpinBox* AddRow(QWidget* tab, const char* name, const QString& caption, bool editable);
  void ShowCentimetres(const QSpinBox* spin);
  void WidthEdited(int width);
  void TopHeightEdited(int height);
  void BottomHeightEdited(int height);
  void MarginEdited(const QSpinBox* spin, int value);
  // The surface's bottom margin line for a "Odsazení zdola" value and back.
  int BottomLineFor(int indent) const;
  template <typename F>
  void OnUser(F&& f) {
    if (!filling_) f();
  }

  TDesignSurface* surface_;
  std::vector<std::pair<const QSpinBox*, QLabel*>> centimetres_;
  bool filling_ = false;
};

}  // namespace layoutdesk
