#pragma once
// TfCsvImport: the preview of a CSV import. It shows the encoding and the
// separator found (both can be changed), what each column of the file fills
// (a combo box per column, "nepoužít" to pass it over), the first rows as
// they will be stored and the counts. Accepting it leaves the plan to apply.

#include "CsvImport.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace cinedex {

class TfCsvImport : public QDialog {
  Q_OBJECT
 public:
  TfCsvImport(std::string fileBytes, const TDtStorage& store, QWidget* parent = nullptr);

  // The import the dialog shows; what "Importovat" applies.
  const ImportPlan& Plan() const { return plan_; }

  static constexpr int kPreviewRows = 20;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ReadFile();
  void ShowColumns();
  void PlanAgain();
  void ShowPreview();
  void RetranslateUi();
  QComboBox* FieldBox(int column) const;

  std::string bytes_;
  const TDtStorage& store_;
  CsvReadResult read_;
  ImportPlan plan_;

  QLabel* lblEncoding;
  QComboBox* cmbEncoding;
  QLabel* lblSeparator;
  QComboBox* cmbSeparator;
  QGroupBox* gbColumns;
  QTableWidget* sgColumns;
  QGroupBox* gbPreview;
  QTableWidget* sgPreview;
  QLabel* lblCounts;
  QPushButton* btnImport;
  QPushButton* btnCancel;
};

}  // namespace cinedex
