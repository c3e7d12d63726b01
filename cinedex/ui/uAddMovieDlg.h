#pragma once
// "Přidat film": the name of a new film and the choice of sites to search.
// The five check states live in the catalogue under Options\AddMovieDlg:
// read when the dialog is made, written back when it goes.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDtStorage;

class TfAddMovieDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TfAddMovieDlg(TDtStorage& store, QWidget* parent = nullptr);
  ~TfAddMovieDlg() override;

  QLineEdit* edMovieName;
  QCheckBox* chkDownloadInfoNow;
  QCheckBox* chkAllServers;
  QCheckBox* chkIMDB;
  QCheckBox* chkCSFD;
  QCheckBox* chkFDB;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 private:
  void chkServerClick();
  void chkAllServersClick();
  void chkDownloadInfoNowClick();
  void LoadOptions();
  void StoreOptions();

  TDtStorage& store_;
};
