#pragma once
// Reading the catalogue tree: where the media and films live, their shown
// names and the disc and film counts. The store is the model; these only read it.

#include "XmlDsq4.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kNoMediumName = "xxx XXX";
inline constexpr std::string_view kNoFilmName = "- NoName -";
inline constexpr std::string_view kCurrentDbVersion = "3";

// root\main, root\Medias; nullptr when missing.
TDtNode* MainSection(const TDtStorage& store);
TDtNode* MediasSection(const TDtStorage& store);

// The Medium sections in stored order; the films of one medium likewise.
std::vector<TDtNode*> MediaOf(const TDtStorage& store);
std::vector<TDtNode*> FilmsOf(const TDtNode* medium);
// Every film of the catalogue, medium by medium in stored order: the one walk
// behind the find dialog, printing, the lookup administrator and the statistics.
std::vector<TDtNode*> CatalogueFilms(const TDtStorage& store);

// The value named `name` of a record, or `fallback` when there is none.
std::string RecordValue(const TDtNode* record, std::string_view name, std::string_view fallback = {});
// A decimal integer value; `fallback` when missing or not a whole number.
int RecordInt(const TDtNode* record, std::string_view name, int fallback);

std::string MediumName(const TDtNode* medium);
std::string FilmName(const TDtNode* film);

enum class MediumKind { Cd, CdSet, Dvd, Temporary, Unknown };
MediumKind KindOfMedium(const TDtNode* medium);

// Numbers of discs, not of media: a set of CDs counts its num; temporary
// media count nowhere.
struct StatusCounts {
  int cds = 0;
  int dvds = 0;
  int films = 0;
};
StatusCounts CountCatalogue(const TDtStorage& store);

// A stored index is used only when it lies within the current tree or list.
inline bool IndexWithin(int index, int count) { return index >= 0 && index < count; }
