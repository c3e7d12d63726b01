#pragma once
// One title search on the three film sites: the worker only fetches, in the
// order IMDB, CSFD, FDB, and hands every page to the window, which reads it.
// The page and redirect signals are meant for a blocking queued connection
// (the worker waits until the window has handled them), the end for a queued
// one. The thread deletes itself when it ends.

#include <QByteArray>
#include <QThread>

#include <string>

#include "FetchUrl.h"
#include "FilmSites.h"

class TDwnldThread : public QThread {
  Q_OBJECT
 public:
  explicit TDwnldThread(QObject* parent = nullptr);

  std::string Title;  // Windows-1250, as typed
  bool SearchImdb = false, SearchCsfd = false, SearchFdb = false;
  SiteHosts Hosts;
  TFetchLimits Limits;

 signals:
  // A site's result page (CSFD's already in Windows-1250).
  void ResultsPage(int source, const QByteArray& page);
  // The site answered with one film page at once: its address, without the query.
  void Redirected(int source, const QByteArray& url);
  // Every site was asked and the search was not aborted.
  void SearchFinished();

 protected:
  void run() override;

 private:
  void SearchSite(int source);
};
