#pragma once
// "Informace": counts and rating figures of the whole catalogue, with two
// small charts of the films per rating band and per decade.

#include "CatalogueStatistics.h"
#include "StatisticsChart.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace cinedex {

class LookupAdminHost;

class TfInformace : public QDialog {
  Q_OBJECT
 public:
  TfInformace(LookupAdminHost& host, QWidget* parent);

  // Everything is gathered when the dialog is shown.
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();
  void ShowFigures();

  QLabel *lblTitle, *lblNumOfFilms, *lblNumOfCD, *lblNumOfDVD;
  QLabel *lblRegisteredLangs, *lblRegisteredReziers, *lblRegisteredGenres, *lblRegisteredActors;
  QLabel *lblAvgScore, *lblMinRatio, *lblMaxRatio;
  StatisticsChart *chRatings, *chDecades;
  QPushButton* btnClose;

  LookupAdminHost& host_;
  CatalogueStatistics stats_;
  int listCounts_[4] = {};
};

// The decade chart's bars: every decade from the oldest to the newest while
// that span is short, else only the decades that have films.
QList<ChartBar> DecadeBars(const std::vector<std::pair<int, int>>& decades);

}  // namespace cinedex
