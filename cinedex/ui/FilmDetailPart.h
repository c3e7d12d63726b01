#pragma once
// What the browser and the main window need from the right half that shows
// the selected film. The full editor implements the same interface.

#include "LookupUsers.h"

#include <QString>
#include <QStringList>

class QWidget;
struct TDtNode;
class TDtStorage;

namespace cinedex {

class FilmDetailPart {
 public:
  virtual ~FilmDetailPart() = default;
  virtual QWidget* Widget() = 0;  // pnlRight
  // Shows `film` (nullptr: the list is empty, the editor is disabled).
  virtual void LoadFilmDetail(TDtNode* film) = 0;
  virtual void ClearFilmDetail() = 0;
  virtual void EnableFilmDetail(bool on) = 0;
  // Unsaved changes.
  virtual bool IsDirty() const = 0;
  // Writes the shown film and saves the database.
  virtual void SaveFilm() = 0;
  // Drops the unsaved changes: the film is shown again as stored.
  virtual void DiscardChanges() = 0;
  virtual void LoadLookupLists(TDtStorage& store) = 0;
  virtual void SaveLookupLists(TDtStorage& store) = 0;
  // The "Roztahovat obrázky" setting.
  virtual void SetStretchPictures(bool on) = 0;
  // The title shown above the film's values.
  virtual QString TitleCaption() const = 0;
  // Enter saves (true) or belongs to another control meanwhile (false).
  virtual void SetSaveDefault(bool on) = 0;
  // One tick of the window's 250 ms timer.
  virtual void BlinkTick() = 0;

  // The lookup administrator's edits of one list. A right half without lookup
  // combos has no entries and nothing to change.
  virtual QStringList LookupEntries(LookupKind) const { return {}; }
  // The list's combos get `entries` (the administrator's list after `old`
  // got its new name); a selection or tick of `old` moves to `renamed`.
  virtual void RenameLookupEntry(LookupKind, const QStringList& /*entries*/, const QString& /*old*/,
                                 const QString& /*renamed*/) {}
  // Each of `removed` leaves the list's combos.
  virtual void RemoveLookupEntries(LookupKind, const QStringList& /*removed*/) {}
  // A web search result was chosen: its film page and site (0 CSFD, 1 IMDB,
  // 2 FDB) go into the URL edit and the data source, and the download action
  // runs on them. False when no film is shown or there is no download action.
  virtual bool TakeWebAddress(const QString& url, int source) = 0;
};

}  // namespace cinedex
