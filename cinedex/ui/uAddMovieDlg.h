#pragma once
// "Přidat film": the name of a new film and the choice of sites to search.
// The five check states live in the catalogue under Options\AddMovieDlg:
// read when the dialog is made, written back when it goes.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDtStorage;

namespace cinedex {

class TfAddMovieDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TfAddMovieDlg(TDtStorage& store, QWidget* parent = nullptr);
  ~TfAddMovieDlg() override;

  // The name typed into edMovieName.
  QString MovieName() const;
  void SetMovieName(const QString& name);
  // The ticked choices: search at once, and on which sites.
  bool DownloadInfoNow() const;
  bool SearchImdb() const;
  bool SearchCsfd() const;
  bool SearchFdb() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();
  void chkServerClick();
  void chkAllServersClick();
  void chkDownloadInfoNowClick();
  void LoadOptions();
  void StoreOptions();
  // The box whose state is stored under `name`.
  QCheckBox* StoredBox(const char* name) const;

  QGroupBox* gbMovieName;
  QLineEdit* edMovieName;
  QCheckBox* chkDownloadInfoNow;
  QCheckBox* chkAllServers;
  QCheckBox* chkIMDB;
  QCheckBox* chkCSFD;
  QCheckBox* chkFDB;
  QPushButton* btnOk;
  QPushButton* btnCancel;

  TDtStorage& store_;
};

}  // namespace cinedex
