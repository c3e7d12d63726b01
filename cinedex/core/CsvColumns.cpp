/*
 * Maps CSV column titles to import fields and names the fields for the import dialog. Each title
 * is trimmed, stripped of accents and lower-cased, then looked up in a fixed table of the export's
 * own titles and common alternatives. A title not found is skipped. GuessImportFields gives each
 * field to the first column claiming it, and treats a file with an "m" column as the export's own,
 * whose "original title" carries a language in brackets.
 */
#include "CsvColumns.h"

#include "StripDiacritics.h"
#include "TextPieces.h"
#include "Translate.h"

#include <algorithm>
#include <string_view>

namespace {

// Titles are compared for equality with a folded column title, so each must be written trimmed,
// lower case and without accents. "title" and "original title" give PlainTitle here;
// GuessImportFields turns the latter into Title for the export's own file.
struct TitleName {
  std::string_view title;  // lower case, without accents
  ImportField field;
};

// The export's titles in Czech and in the English language file, then the
// usual names elsewhere.
constexpr TitleName kTitles[] = {
    {"m", ImportField::MediumType},
    {"type", ImportField::MediumType},
    {"typ", ImportField::MediumType},
    {"por.cislo", ImportField::MediumName},
    {"medium", ImportField::MediumName},
    {"disc", ImportField::MediumName},
    {"org. nazev", ImportField::Title},
    {"title", ImportField::PlainTitle},
    {"name", ImportField::PlainTitle},
    {"nazev", ImportField::PlainTitle},
    {"original title", ImportField::PlainTitle},
    {"1. alternativni nazev", ImportField::AltTitle1},
    {"2. alternativni nazev", ImportField::AltTitle2},
    {"3. alternativni nazev", ImportField::AltTitle3},
    {"alternative title 1", ImportField::AltTitle1},
    {"alternative title 2", ImportField::AltTitle2},
    {"alternative title 3", ImportField::AltTitle3},
    {"org. jazyk", ImportField::OrgLang},
    {"original language", ImportField::OrgLang},
    {"language", ImportField::OrgLang},
    {"jazyk titulku", ImportField::SubLang},
    {"subtitles", ImportField::SubLang},
    {"reziser", ImportField::Director},
    {"director", ImportField::Director},
    {"directors", ImportField::Director},
    {"director(s)", ImportField::Director},
    {"zanr/y", ImportField::Genres},
    {"genre", ImportField::Genres},
    {"genres", ImportField::Genres},
    {"genre(s)", ImportField::Genres},
    {"hlavni herci", ImportField::Actors},
    {"main actors", ImportField::Actors},
    {"cast", ImportField::Actors},
    {"actors", ImportField::Actors},
    {"stars", ImportField::Actors},
    {"delka", ImportField::Length},
    {"length", ImportField::Length},
    {"runtime", ImportField::Length},
    {"duration", ImportField::Length},
    {"hodnoceni", ImportField::Rating},
    {"rating", ImportField::Rating},
    {"rok vydani", ImportField::Year},
    {"year", ImportField::Year},
    {"poznamka", ImportField::Note},
    {"note", ImportField::Note},
    {"notes", ImportField::Note},
    {"comments", ImportField::Note},
    {"description", ImportField::Note},
    {"guid", ImportField::Guid},
    {"pocet medii", ImportField::Discs},
    {"discs", ImportField::Discs},
};

// For " Režisér " the trimmed, accent-free, lower-case result is "reziser", which matches the
// Director entry.
std::string Folded(const std::string& title) { return AsciiLowerText(StripDiacritics(TrimmedText(title))); }

ImportField FieldOfTitle(const std::string& folded) {
  // A linear search over the table for each title; no match gives Skip.
  for (const TitleName& t : kTitles)
    if (t.title == folded) return t.field;
  return ImportField::Skip;
}

}  // namespace

QString ImportFieldText(ImportField field) {
  // Each text is looked up by its dictionary key with the Czech text as the default; GUID has no
  // translation.
  switch (field) {
    case ImportField::Skip: return Translate("Nepouzit", QStringLiteral("nepoužít"));
    case ImportField::MediumType: return Translate("Typmedia", QStringLiteral("Typ média"));
    case ImportField::MediumName: return Translate("Porcislo", QStringLiteral("Poř.číslo"));
    case ImportField::Title: return Translate("Nazevsjazykem", QStringLiteral("Org. název (jazyk v závorce)"));
    case ImportField::PlainTitle: return Translate("Orgnazev", QStringLiteral("Org. název"));
    case ImportField::AltTitle1: return Translate("Alternativni1", QStringLiteral("1. Alternativní název"));
    case ImportField::AltTitle2: return Translate("Alternativni2", QStringLiteral("2. Alternativní název"));
    case ImportField::AltTitle3: return Translate("Alternativni3", QStringLiteral("3. Alternativní název"));
    case ImportField::OrgLang: return Translate("Orgjazyk", QStringLiteral("Org. jazyk"));
    case ImportField::SubLang: return Translate("Jazyktitulku", QStringLiteral("Jazyk titulků"));
    case ImportField::Director: return Translate("Reziser", QStringLiteral("Režisér"));
    case ImportField::Genres: return Translate("Zanry", QStringLiteral("Žánr/y"));
    case ImportField::Actors: return Translate("Hlavniherci", QStringLiteral("Hlavní herci"));
    case ImportField::Length: return Translate("Delka", QStringLiteral("Délka"));
    case ImportField::Rating: return Translate("Hodnoceni", QStringLiteral("Hodnocení"));
    case ImportField::Year: return Translate("Rokvydani", QStringLiteral("Rok vydání"));
    case ImportField::Note: return Translate("Poznamka", QStringLiteral("Poznámka"));
    case ImportField::Guid: return QStringLiteral("GUID");
    case ImportField::Discs: return Translate("Pocetmedii", QStringLiteral("Počet medií"));
    // Count only sizes arrays and names no field, so it falls through to an empty text.
    case ImportField::Count: break;
  }
  return {};
}

std::vector<ImportField> GuessImportFields(const std::vector<std::string>& titles) {
  std::vector<std::string> folded;
  for (const std::string& title : titles) folded.push_back(Folded(title));
  // The "m" title is searched for among all columns before any is mapped, so its place in the file
  // does not matter.
  const bool ownExport = std::find(folded.begin(), folded.end(), "m") != folded.end();
  std::vector<ImportField> fields;
  // One flag per field, indexed by the field's value, with Count as the number of fields.
  std::vector<bool> taken(size_t(ImportField::Count), false);
  for (const std::string& title : folded) {
    ImportField field = FieldOfTitle(title);
    // In the export's own file this title is the one written with "(LANG)" after it.
    if (ownExport && title == "original title") field = ImportField::Title;
    // Both title readings fill the same value.
    const size_t slot = size_t(field == ImportField::PlainTitle ? ImportField::Title : field);
    // With columns "Název" and "Title", both PlainTitle, the second is skipped; a Title column
    // after a PlainTitle one is skipped as well, since both use one slot.
    if (field != ImportField::Skip && taken[slot]) field = ImportField::Skip;
    // The Skip slot is marked too but never consulted, because the test above spares Skip.
    taken[slot] = true;
    // One field per title, in column order, so the result lines up with the titles.
    fields.push_back(field);
  }
  return fields;
}
