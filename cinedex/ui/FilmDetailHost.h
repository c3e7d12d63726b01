#pragma once
// What the film editor on the right needs from the main window.

#include <QString>

namespace cinedex {

class FilmDetailHost {
 public:
  virtual ~FilmDetailHost() = default;
  // Writes the whole database (settings, lookup lists, file).
  virtual bool SaveDatabase() = 0;
  // The selected list item shows this title while it is edited.
  virtual void ShowFilmTitle(const QString& title) = 0;
  // The shown film was saved: the list sorts again, keeping it selected.
  virtual void FilmSaved() = 0;
  // "Guid": the film's picture id is edited by the film operations.
  virtual void EditGuid() = 0;
  // A title search button or Ctrl+S: the web search for a title edit's text
  // (tags 1-4).
  virtual void SearchTitle(int tag, const QString& text) = 0;
};

}  // namespace cinedex
