#pragma once
// TfDriveSelector: the choice of the disc whose folders become films. It
// lists the mounted CD/DVD volumes; "Jiná složka..." adds any other folder,
// such as a copied disc on a USB drive.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace cinedex {

class TfDriveSelector : public QDialog {
  Q_OBJECT
 public:
  TfDriveSelector(const QStringList& drives, QWidget* parent = nullptr);

  // The chosen drive or folder; empty when none is selected.
  QString SelectedDrive() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void btnOtherFolderClick();
  void RetranslateUi();

  QLabel* lblFound;
  QListWidget* lbxDrivers;
  QPushButton* btnOtherFolder;
  QPushButton* btnOk;
  QPushButton* btnCancel;
};

}  // namespace cinedex
