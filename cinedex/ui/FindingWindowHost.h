#pragma once
// The main window's side of the find dialog: the lookup lists of the film
// detail, the media of the tree and their icons, and locating a found film.

#include "FindingHost.h"

class TDtStorage;

namespace cinedex {

class FilmDetailPart;
class MediaBrowser;

class FindingWindowHost : public FindingHost {
 public:
  FindingWindowHost(TDtStorage& store, MediaBrowser& browser, FilmDetailPart& detail);

  QStringList LookupEntries(Lookup list) const override;
  QStringList MediaNames() const override;
  QIcon MediumIcon(const std::string& type) const override;
  void LocateFilm(TDtNode* film) override;

 private:
  TDtStorage& store_;
  MediaBrowser& browser_;
  FilmDetailPart& detail_;
};

}  // namespace cinedex
