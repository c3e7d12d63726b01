#pragma once
// TfFinding, "Hledat...": filters the films of the whole catalogue by the
// criteria of its left panel and lists them in a sortable grid. Not modal;
// one instance lives for the whole run. The main window's "Export do CSV..."
// runs its search without showing it.

#include "FilmSearch.h"

#include <QDialog>

class FindingCriteriaPanel;
class FindingHost;
class QCheckBox;
class QLabel;
class QPushButton;
class TDtStorage;
class TQv_StringGrid;

class TfFinding : public QDialog {
  Q_OBJECT
 public:
  TfFinding(TDtStorage& store, FindingHost& host, QWidget* parent);

  // "Ignorovat diakritiku", stored by the main window as findingdia.
  bool IgnoreDiacritics() const;
  void SetIgnoreDiacritics(bool on);

  // Fills the lists while the grid is empty and restores the grid's layout.
  void FormShow();
  // Stores the grid's layout into the catalogue.
  void FormClose();
  void btnFindClick();
  void btnClearClick();
  void btnExportClick();
  // Shows the film of the current row in the main window.
  void actLocateFilmExecute();
  // "Tisk...": the print preparation over the films of the result, in the
  // grid's order.
  void acPrintResultExecute();
  // "Export do CSV..." of the main window.
  void ExportCsv();

  const TQv_StringGrid& Grid() const { return *sgResult; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RetranslateUi();
  void ShowCount();
  // The live films that `rows` of the grid carry, in that order; a film
  // deleted since the search is left out.
  std::vector<TDtNode*> LiveFilmsOfRows(const std::vector<int>& rows) const;
  bool DrawMediumIcon(QPainter& painter, const QRect& rect, int col, int row) const;
  // Writes the export, telling the user when that fails.
  void SaveExport(const QString& path, const std::string& bytes);

  TDtStorage& store_;
  FindingHost& host_;
  FilmResultSet result_;
  FindingCriteriaPanel* criteria_;
  TQv_StringGrid* sgResult;
  QCheckBox* chkClearBeforeFinding;
  QCheckBox* chkIgnDia;
  QLabel* lblCount;
  QPushButton* btnFind;
  QPushButton* btnClear;
  QPushButton* btnExport;
  QPushButton* bbnPrint;
  QPushButton* btnClose;
  QWidget* gbResult;
  QWidget* gbCriteria;
};
