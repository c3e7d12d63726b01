#pragma once
// The lookup-list administrator: one of the four lookup lists with every film
// that uses an entry. An entry can get a new name in all those films, be
// removed from them, or be dropped when no film uses it.

#include "LookupUsers.h"

#include <QDialog>
#include <QElapsedTimer>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cinedex {

class LookupAdminHost;
class TListIncSearch;
class TfItemsProgress;

class TfItemsEditor : public QDialog {
  Q_OBJECT
 public:
  TfItemsEditor(LookupAdminHost& host, QWidget* parent);
  ~TfItemsEditor() override;

  LookupKind Mode() const { return mode_; }
  // Shows the list of `mode`; an open window of another list is built anew.
  void Open(LookupKind mode);

  void lbxListClick();
  void btnChangeClick();
  void btnRemoveClick();
  void btnRemoveUnhandledClick();

  // The progress memo, filled in batches while the window is open.
  TfItemsProgress* Progress() const { return progress_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();
  void FormShow();
  void FormHide();
  void Finished();
  // The films using the entry in row `row` of lbxList.
  std::vector<TDtNode*> UsersOf(int row) const;
  void RemoveRow(int row);
  void SelectFirst();

  QGroupBox *gbList, *gbTools;
  QListWidget* lbxList;
  QLineEdit* edCurrentRow;
  QPushButton *btnChange, *btnRemove, *btnRemoveUnhandled, *btnClose;
  QCheckBox* chkRemoveFromMainList;
  QLabel* lblMS;
  TListIncSearch* incSearch_;
  TfItemsProgress* progress_;

  LookupAdminHost& host_;
  LookupKind mode_ = LookupKind::Languages;
  // Valid while the window is shown; rows follow lbxList's rows.
  LookupUsers users_;
  std::vector<std::string> entries_;  // the entries as they were when the table was built
  QElapsedTimer elapsed_;
};

}  // namespace cinedex
