#include "CatalogueRecords.h"

#include <charconv>

namespace {

bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

TDtNode* MainSection(const TDtStorage& store) { return FindSection(store.Root(), "main"); }

TDtNode* MediasSection(const TDtStorage& store) { return FindSection(store.Root(), "Medias"); }

std::vector<TDtNode*> MediaOf(const TDtStorage& store) {
  std::vector<TDtNode*> media;
  if (TDtNode* medias = MediasSection(store))
    for (TDtNode* m : medias->Sections()) media.push_back(m);
  return media;
}

std::vector<TDtNode*> FilmsOf(const TDtNode* medium) {
  std::vector<TDtNode*> films;
  if (medium && medium->IsSectionNode())
    for (TDtNode* f : medium->Sections()) films.push_back(f);
  return films;
}

std::string RecordValue(const TDtNode* record, std::string_view name, std::string_view fallback) {
  const TDtNode* v = FindChild(record, name);
  return v ? v->ValueStr() : std::string(fallback);
}

int RecordInt(const TDtNode* record, std::string_view name, int fallback) {
  const TDtNode* v = FindChild(record, name);
  if (!v) return fallback;
  const std::string_view text = v->Value();
  int result = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, result);
  if (ec != std::errc() || end != last || first == last) return fallback;
  return result;
}

std::string MediumName(const TDtNode* medium) { return RecordValue(medium, "name", kNoMediumName); }

std::string FilmName(const TDtNode* film) { return RecordValue(film, "name", kNoFilmName); }

MediumKind KindOfMedium(const TDtNode* medium) {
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
    if (AsciiEqualNoCase(type, "dvd"))
      counts.dvds += discs;
    else if (AsciiEqualNoCase(type, "cd") || AsciiEqualNoCase(type, "cds"))
      counts.cds += discs;
    for (TDtNode* film = medium->FirstSection(); film; film = film->NextSection()) ++counts.films;
  }
  return counts;
}
