/*
 * Answers the find dialog's questions from the main window's catalogue, media browser and film
 * detail.
 */
#include "FindingWindowHost.h"

#include "FilmDetailLogic.h"
#include "FilmDetailPart.h"
#include "MediaBrowser.h"
#include "MediaImages.h"
#include "QtText.h"
#include "XmlDsq4.h"
#include "XmlUtil.h"

namespace cinedex {

FindingWindowHost::FindingWindowHost(TDtStorage& store, MediaBrowser& browser, FilmDetailPart& detail)
    : store_(store), browser_(browser), detail_(detail) {}

QStringList FindingWindowHost::LookupEntries(Lookup list) const {
  // The lists live in the detail editor's boxes; it writes them where the
  // catalogue keeps them.
  detail_.SaveLookupLists(store_);
  // Languages keeps the default name; the other lists pick their own section name under Combos.
  const char* name = "lang";
  switch (list) {
    case Lookup::Languages: break;
    case Lookup::Directors: name = "rezie"; break;
    case Lookup::Genres: name = "genre"; break;
    case Lookup::Actors: name = "actors"; break;
  }
  // No catalogue root, no Combos section or no section with that name gives an empty list.
  const TDtNode* combos = store_.Root() ? FindSection(store_.Root(), "Combos") : nullptr;
  if (!combos) return {};
  for (const TDtNode* combo : combos->Sections())
    if (SameName(XmlReadStr(combo, "name", ""), name))
      return LookupEntriesFromData(FromCp1250(XmlReadStr(combo, "data", "")));
  return {};
}

QStringList FindingWindowHost::MediaNames() const { return browser_.MediumTexts(); }

QIcon FindingWindowHost::MediumIcon(const std::string& type) const {
  const int index = MediumImageIndex(type);
  // A type with no image index gets an empty icon.
  return index >= 0 ? ilRotateCD()[size_t(index)] : QIcon();
}

void FindingWindowHost::LocateFilm(TDtNode* film) {
  // The film's parent is shown as the medium first, then the film is selected in it.
  browser_.ShowMedium(film->Parent());
  browser_.ShowFilm(film);
}

}  // namespace cinedex
