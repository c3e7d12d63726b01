// The main window's part in the title search on the film sites.

#include "FilmDetailEditor.h"
#include "FilmWebSearch.h"
#include "WebJobs.h"
#include "uAddMovieDlg.h"
#include "uDwnldResult.h"
#include "uMainForm.h"

namespace cinedex {

void TfMainForm::WireWebSearch() {
  webSearch_ = new FilmWebSearch(this, [this] { return ReadSiteHosts(CatalogueStore); });
  connect(webSearch_, &FilmWebSearch::ResultChosen, this, [this](const QString& url, int source) {
    // The download action's review closes the results once its facts are
    // taken over; without a film or an action, the choice is all there is.
    if (!detail_->TakeWebAddress(url, source)) webSearch_->DwnldResult()->accept();
  });
  if (auto* editor = dynamic_cast<TFilmDetailEditor*>(detail_)) editor->ShowTitleSearch(true);
  // Facts taken over from the chosen film page end the choice.
  if (webJobs_) connect(webJobs_, &WebJobs::InfoTakenOver, webSearch_->DwnldResult(), &QDialog::accept);
}

void TfMainForm::StartFilmSearch(const QString& title, bool searchImdb, bool searchFdb, bool searchCsfd) {
  webSearch_->StartFilmSearch(title, searchImdb, searchFdb, searchCsfd);
}

// A title search button or Ctrl+S: the new-film dialog with the edit's text
// chooses the sites; "search now" does not matter here.
void TfMainForm::SearchTitle(int, const QString& text) {
  TfAddMovieDlg dialog(CatalogueStore, this);
  dialog.SetMovieName(text);
  if (dialog.exec() != QDialog::Accepted) return;
  StartFilmSearch(dialog.MovieName(), dialog.SearchImdb(), dialog.SearchFdb(), dialog.SearchCsfd());
}

}  // namespace cinedex
