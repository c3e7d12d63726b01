#pragma once
// TfProperties, the tool window "Vlastnosti": the selected element's
// position, size and name, and one tab per element kind with its settings.
// It also shows the two guide lines. Refresh() takes the place of the
// described message 1025: 0 the selected element, 1 the horizontal guide
// line, 2 the vertical one.

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace layoutdesk {

class TColorBox;
class TDesignElement;
class TDesignSurface;

enum TRefreshWhat { rfElement = 0, rfVSplitter = 1, rfHSplitter = 2 };

class TfProperties : public QWidget {
  Q_OBJECT
 public:
  // vSplitter, hSplitter: the main window's guide lines.
  TfProperties(TDesignSurface* surface, QWidget* vSplitter, QWidget* hSplitter, QWidget* parent = nullptr);

  void Refresh(int what);
  // Wide enough to show every kind's tab.
  int PreferredWidth() const;
  int Shown() const { return shown_; }
  // What the font dialog's OK does: the sample and the selected text
  // element take the font.
  void ApplyFont(const std::string& face, int size, unsigned style);
  // The bevel's picture button: draws the picture into the selected bevel.
  void sbnRepaintClick();

  QSpinBox* seMoveCatcherX;
  QSpinBox* seMoveCatcherY;
  QSpinBox* seMoveCatcherWidth;
  QSpinBox* seMoveCatcherHeight;
  QLineEdit* edName;
  QTabWidget* pcKinds;
  QWidget* tsEdit;
  QWidget* tsLabel;
  QWidget* tsMemo;
  QWidget* tsLine;
  QWidget* tsBevel;
  QWidget* tsNothing;
  QLineEdit* edText;
  QLineEdit* edCaption;
  QComboBox* cbxZarovnaniLabel;
  QCheckBox* chkAutosize;
  QSpinBox* seGroupLabel;
  QPlainTextEdit* mmoText;
  QPushButton* btnFromFile;
  QToolButton* btnFullView;
  QCheckBox* chkWordWrap;
  QComboBox* cbxZarovnani;
  QSpinBox* seGroup;
  QSpinBox* seWidth;
  QComboBox* cbxDirection;
  TColorBox* ColorBox;
  QComboBox* cbxStyle;
  QSpinBox* seGroupLine;
  QSpinBox* seWidthBevel;
  TColorBox* ColorBoxBevel;
  QCheckBox* cbxLeft;
  QCheckBox* cbxRight;
  QCheckBox* cbxTop;
  QCheckBox* cbxBottom;
  QComboBox* cbxStyleBevel;
  QLineEdit* edPictPath;
  QToolButton* btnPictPath;
  QToolButton* sbnRepaint;
  QCheckBox* chkKeeped;
  QPushButton* btnFont;
  TColorBox* ColorBoxFont;
  QLabel* lblFontSample;

 signals:
  // An edit changed the selected element's place or size.
  void GeometryEdited();

 private:
  void BuildCommon();
  void BuildTabs();
  QWidget* BuildEditTab();
  QWidget* BuildLabelTab();
  QWidget* BuildMemoTab();
  QWidget* BuildLineTab();
  QWidget* BuildBevelTab();
  void FillCommon();
  void FillTab(TDesignElement* e);
  void ShowGuideLine(int what);
  void ShowFontControls(bool on);
  void FillFontSample(const TDesignElement* e);
  void GeometryChanged();
  void NameEdited();
  void btnFontClick();
  void btnFromFileClick();
  void btnFullViewClick();
  void btnPictPathClick();
  TDesignElement* Element() const;
  // Applies edit to every selected element of the shown element's kind.
  void ForShared(const std::function<void(TDesignElement*)>& edit) const;
  // Runs an edit only when the user made it, not while the window fills.
  template <typename F>
  void OnUser(F&& f) {
    if (!filling_) f();
  }

  TDesignSurface* surface_;
  QWidget* vSplitter_;
  QWidget* hSplitter_;
  int shown_ = rfElement;
  bool filling_ = false;
};

}  // namespace layoutdesk
