/*
 * Runs a title search on the film sites on a worker thread and feeds the result pages to the
 * result dialog. StartFilmSearch shows a busy panel with an abort button, then starts a
 * TDwnldThread whose page and redirect signals block the worker until ResultsPage or Redirected
 * has fed TfDwnldResult on the GUI thread. SearchFinished is posted without blocking; it frees the
 * panel and shows the results unless the abort button set SearchAborted.
 */
#include "FilmWebSearch.h"

#include "BusyPanel.h"
#include "DwnldThread.h"
#include "QtText.h"
#include "StopFlags.h"
#include "Translate.h"
#include "uDwnldResult.h"

#include <QLabel>
#include <QToolButton>

namespace cinedex {

FilmWebSearch::FilmWebSearch(QWidget* window, std::function<SiteHosts()> hosts)
    : QObject(window), window_(window), hosts_(std::move(hosts)), dwnldResult_(new TfDwnldResult(window)) {
  // The dialog's choice is passed on as this object's own ResultChosen signal.
  connect(dwnldResult_, &TfDwnldResult::ResultChosen, this, &FilmWebSearch::ResultChosen);
}

void FilmWebSearch::SetFetchLimits(long connectSeconds, long lowSpeedSeconds) {
  connectSeconds_ = connectSeconds;
  lowSpeedSeconds_ = lowSpeedSeconds;
}

void FilmWebSearch::FreePanel() { delete panel_.data(); }

void FilmWebSearch::StartFilmSearch(const QString& title, bool searchImdb, bool searchFdb, bool searchCsfd) {
  SearchAborted = false;
  FreePanel();  // the hidden panel of an aborted search
  panel_ = ShowBusyPanel(window_, Translate("Stahujivysledky", QStringLiteral("Stahuji výsledky hledání...")), 250);
  auto* abort = new QToolButton(panel_);
  abort->setObjectName(QStringLiteral("btnAbortSearch"));
  abort->setText(QStringLiteral("X"));
  abort->setGeometry(panel_->width() - 12, 2, 10, 10);
  abort->show();
  // Aborting only raises the stop flags and hides the panel; the panel is freed when the worker
  // reports its end or the next search starts.
  connect(abort, &QToolButton::clicked, this, [this] {
    SearchAborted = true;
    DownloadCancelled = true;
    if (panel_) panel_->hide();
  });
  // Read once, so the result dialog and the worker use the same hosts for the whole search.
  const SiteHosts hosts = hosts_();
  dwnldResult_->ResetResults(hosts);
  title_ = title;

  auto* thread = new TDwnldThread;
  thread->Title = ToCp1250(title);
  thread->SearchImdb = searchImdb;
  thread->SearchCsfd = searchCsfd;
  thread->SearchFdb = searchFdb;
  thread->Hosts = hosts;
  thread->Limits.ConnectTimeoutSeconds = connectSeconds_;
  thread->Limits.LowSpeedSeconds = lowSpeedSeconds_;
  // The worker waits while a page or a redirect is handled; the end is only posted.
  connect(thread, &TDwnldThread::ResultsPage, this, &FilmWebSearch::ResultsPage, Qt::BlockingQueuedConnection);
  connect(thread, &TDwnldThread::Redirected, this, &FilmWebSearch::Redirected, Qt::BlockingQueuedConnection);
  connect(thread, &TDwnldThread::SearchFinished, this, &FilmWebSearch::SearchFinished, Qt::QueuedConnection);
  thread->start();
}

void FilmWebSearch::ResultsPage(int source, const QByteArray& page) {
  if (panel_) {
    // Any source other than IMDB or CSFD is reported as FDB; repaint draws the new text at once
    // while the worker waits.
    panel_->setText(source == kSourceImdb   ? Translate("Zpracovavajise", QStringLiteral("Zpracovávají se výsledky z IMDB..."))
                    : source == kSourceCsfd ? Translate("Zpracovavajise0", QStringLiteral("Zpracovávají se výsledky z CSFD..."))
                                            : Translate("Zpracovavajise1", QStringLiteral("Zpracovávají se výsledky z FDB...")));
    panel_->repaint();
  }
  dwnldResult_->AddResultsPage(source, page.toStdString());
}

void FilmWebSearch::Redirected(int source, const QByteArray& url) {
  // The site sent the film page itself: the title searched for names it.
  dwnldResult_->AddDirectHit(source, title_, url.toStdString());
}

void FilmWebSearch::SearchFinished() {
  FreePanel();
  if (SearchAborted) return;
  dwnldResult_->ShowResults();
}

}  // namespace cinedex
