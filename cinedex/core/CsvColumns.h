#pragma once
// What each column of an imported CSV file fills, found from its title
// (case and accents aside): the export's own titles, Czech and English, and
// the titles other programs and spreadsheets commonly use.

#include <QString>
#include <string>
#include <vector>

enum class ImportField {
  Skip,
  MediumType,
  MediumName,
  Title,       // the export's "Title (LANG)": the language in brackets goes to lang1
  PlainTitle,  // a title as it is
  AltTitle1,
  AltTitle2,
  AltTitle3,
  OrgLang,
  SubLang,
  Director,
  Genres,
  Actors,
  Length,
  Rating,
  Year,
  Note,
  Guid,
  Discs,
  Count
};

// The text the import dialog offers for a field.
QString ImportFieldText(ImportField field);

// One field for each title (Windows-1250); a field claimed by an earlier
// column is not given twice. A file holding the export's "M" column is the
// export's own: its "Original title" carries the language in brackets.
std::vector<ImportField> GuessImportFields(const std::vector<std::string>& titles);
