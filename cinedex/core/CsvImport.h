#pragma once
// Films from a CSV table into the catalogue. The plan reads every row and
// decides everything (values as stored, media, duplicates) without touching
// the store; applying it then only adds. The window previews the plan.

#include "CatalogueEdit.h"
#include "CsvColumns.h"
#include "CsvReader.h"
#include "FilmRecord.h"

#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

struct PlannedMedium {
  TDtNode* existing = nullptr;  // nullptr: made by the import
  std::string type, name;
  int count = 1;
};

struct PlannedFilm {
  int line = 0;
  size_t medium = 0;  // index into ImportPlan::media
  std::string guid;   // empty: a new one is made
  FilmValues values;
};

struct ImportPlan {
  std::vector<PlannedMedium> media;
  std::vector<PlannedFilm> films;
  int newMedia = 0;
  int duplicates = 0;
  std::vector<std::string> unusedColumns;  // titles of columns passed over
  std::array<std::vector<std::string>, 4> newEntries;  // by LookupList
  std::string transliterated;                          // UTF-8 letters spelled in Latin
};

// The temporary medium's shown name, given to it when the import makes one.
QString TemporaryMediumCaption();

// `fields` holds one field for each title of the table.
ImportPlan PlanImport(const TDtStorage& store, const CsvTable& table, const std::vector<ImportField>& fields);

// Adds the planned media, films and lookup entries; `newGuid` makes the
// GUIDs of films without a free one. `progress`, when given, hears the count
// of films added every now and then.
void ApplyImport(TDtStorage& store, const ImportPlan& plan, const std::function<std::string()>& newGuid,
                 const std::function<void(size_t added)>& progress = {});

// "Importováno filmů: 3, nových médií: 1, přeskočeno duplicit: 2." and the
// columns passed over, in the user's language.
QString ImportSummary(const ImportPlan& plan);
