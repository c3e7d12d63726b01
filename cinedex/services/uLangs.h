#pragma once
// TfLangs: the choice of the program's language among the files of "Langs".

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TfLangs : public QDialog {
  Q_OBJECT
 public:
  // Lists the files of rootDir/Langs; `current` (the chosen file) starts selected.
  TfLangs(const QString& rootDir, const QString& current, QWidget* parent = nullptr);

  // The path of the chosen file; empty when nothing is chosen.
  QString ChosenFile() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FormShow(const QString& rootDir, const QString& current);
  void RetranslateUi();

  QLabel* lblLangs = nullptr;
  QComboBox* cmbLangs = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;
};
