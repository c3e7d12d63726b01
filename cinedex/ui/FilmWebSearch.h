#pragma once
// The main window's title search on the film sites: the status panel with
// its abort button, the worker that fetches the result pages, and the result
// dialog that reads and shows them.

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "FilmSites.h"

class QByteArray;
class QWidget;

namespace cinedex {

class TfDwnldResult;

class FilmWebSearch : public QObject {
  Q_OBJECT
 public:
  // `hosts` gives the site hosts at the start of each search.
  FilmWebSearch(QWidget* window, std::function<SiteHosts()> hosts);

  void StartFilmSearch(const QString& title, bool searchImdb, bool searchFdb, bool searchCsfd);
  TfDwnldResult* DwnldResult() const { return dwnldResult_; }
  // The status panel while a search runs; null otherwise.
  QLabel* StatusPanel() const { return panel_; }
  // Short time-outs for tests.
  void SetFetchLimits(long connectSeconds, long lowSpeedSeconds);

 signals:
  void ResultChosen(const QString& url, int source);

 private:
  void ResultsPage(int source, const QByteArray& page);
  void Redirected(int source, const QByteArray& url);
  void SearchFinished();
  void FreePanel();

  QWidget* window_;
  std::function<SiteHosts()> hosts_;
  TfDwnldResult* dwnldResult_;
  QPointer<QLabel> panel_;
  QString title_;
  long connectSeconds_ = 30, lowSpeedSeconds_ = 60;
};

}  // namespace cinedex
