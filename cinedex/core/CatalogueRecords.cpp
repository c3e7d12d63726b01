/*
 * Reads the catalogue tree without changing it: root\Medias holds the Medium sections and each
 * medium holds its films, and the walks here return them in stored order. A record's named values
 * are read with a fallback for a missing or non-numeric value. The status bar's counts are summed
 * from each medium's type and num.
 */
#include "CatalogueRecords.h"

#include "XmlUtil.h"

TDtNode* MainSection(const TDtStorage& store) { return FindSection(store.Root(), "main"); }

TDtNode* MediasSection(const TDtStorage& store) { return FindSection(store.Root(), "Medias"); }

std::vector<TDtNode*> MediaOf(const TDtStorage& store) {
  std::vector<TDtNode*> media;
  // No Medias section gives an empty list, not a failure.
  if (TDtNode* medias = MediasSection(store))
    for (TDtNode* m : medias->Sections()) media.push_back(m);
  return media;
}

std::vector<TDtNode*> FilmsOf(const TDtNode* medium) {
  std::vector<TDtNode*> films;
  // A null medium, or one that is not a section, has no films.
  if (medium && medium->IsSectionNode())
    for (TDtNode* f : medium->Sections()) films.push_back(f);
  return films;
}

std::vector<TDtNode*> CatalogueFilms(const TDtStorage& store) {
  std::vector<TDtNode*> films;
  for (TDtNode* medium : MediaOf(store))
    for (TDtNode* film : medium->Sections()) films.push_back(film);
  return films;
}

std::string RecordValue(const TDtNode* record, std::string_view name, std::string_view fallback) {
  const TDtNode* v = FindChild(record, name);
  return v ? v->ValueStr() : std::string(fallback);
}

int RecordInt(const TDtNode* record, std::string_view name, int fallback) {
  const TDtNode* v = FindChild(record, name);
  int result = fallback;
  // result starts at the fallback, so a missing num and a num of "abc" both give the fallback,
  // while a stored "12" gives 12.
  return v && TextToInt(v->Value(), result) ? result : fallback;
}

std::string MediumName(const TDtNode* medium) { return RecordValue(medium, "name", kNoMediumName); }

std::string FilmName(const TDtNode* film) { return RecordValue(film, "name", kNoFilmName); }

MediumKind KindOfMedium(const TDtNode* medium) {
  // The comparison is exact, so "CD" or " dvd" reads as Unknown.
  const std::string type = RecordValue(medium, "type");
  if (type == "cd") return MediumKind::Cd;
  if (type == "cds") return MediumKind::CdSet;
  if (type == "dvd") return MediumKind::Dvd;
  if (type == "temporary") return MediumKind::Temporary;
  return MediumKind::Unknown;
}

StatusCounts CountCatalogue(const TDtStorage& store) {
  StatusCounts counts;
  for (TDtNode* medium : MediaOf(store)) {
    const std::string type = RecordValue(medium, "type");
    const int discs = RecordInt(medium, "num", 0);
    // A "cds" medium with num 3 adds 3 CDs. Temporary media and other types add no discs, but
    // their films still count.
    if (SameName(type, "dvd"))
      counts.dvds += discs;
    else if (SameName(type, "cd") || SameName(type, "cds"))
      counts.cds += discs;
    for (TDtNode* film = medium->FirstSection(); film; film = film->NextSection()) ++counts.films;
  }
  return counts;
}
