#pragma once
// TfPrePrint, "Tisk": the print dialog of Cinedex. Its caller hands it the
// films; the user picks a report template, the order of the list and the
// printer, then previews ("Náhled...") or prints ("Tisk", after which the
// caller runs Prepare(true)).

#include "FilmReportRows.h"

#include <QDialog>
#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TReportPainter;
struct TDtNode;

class TfPrePrint : public QDialog {
  Q_OBJECT
 public:
  explicit TfPrePrint(QWidget* parent = nullptr);
  ~TfPrePrint() override;

  // Not owned; printed in this order before sorting.
  std::vector<TDtNode*> Films;

  PrintOrder Order() const;
  TReportPainter& Painter() { return *painter_; }

  // Builds the report of the films and paints it: with print set onto the
  // printer, else for the preview. False (the user has been told why) when
  // the template is missing or damaged, a column is unknown or printing
  // could not start.
  bool Prepare(bool print);
  void btnPrinterSetupClick();
  void bbnPreviewClick();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();
  // There is no template to choose: the Reports folder is empty.
  QString NoTemplateText() const;

  std::unique_ptr<TReportPainter> painter_;
  QGroupBox* gbTemplate;
  QComboBox* cmbTemplate;
  QLabel* lblNoTemplate;
  QGroupBox* rgKind;
  QButtonGroup* kinds_;
  QPushButton* btnPrinterSetup;
  QPushButton* bbnPreview;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};

// The main window's "Tisk seznamu filmů..." and the find dialog's "Tisk...":
// the dialog over these films, and the print when the user chose "Tisk".
void PrintFilms(QWidget* parent, std::vector<TDtNode*> films);
