/*
 * Builds the find dialog's result grid: the column title lines, and one GridRow per film, filled
 * from the film's fields and from its parent medium's record. ResultRows passes each film through
 * ResultRow in the order given. Each row keeps its film as its object, so a selected row leads
 * back to the film. The "|dtFloating" and "|dtInteger" suffixes on three title lines tell
 * GridTable how to sort those columns.
 */
#include "FindResultRows.h"

#include "CatalogueRecords.h"
#include "FilmFields.h"
#include "Translate.h"
#include "XmlDsq4.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// "title (language)"; a title without a language loses its "()" later.
std::string WithLanguage(std::string_view title, std::string_view language) {
  // The reserve covers the three bytes added around the language: " (" and ")".
  std::string s;
  s.reserve(title.size() + language.size() + 3);
  s += title;
  s += " (";
  s += language;
  s += ')';
  return s;
}

// Each erase leaves `at` on the byte after the removed pair, and the search resumes there. For
// example "Alien ()" becomes "Alien ", and the trailing blank stays.
void RemoveEmptyBrackets(std::string& s) {
  for (size_t at = s.find("()"); at != std::string::npos; at = s.find("()", at)) s.erase(at, 2);
}

}  // namespace

QStringList ResultColumnTitles() {
  return {
      QStringLiteral("M"),
      Translate("Porcislo", QStringLiteral("Poř.číslo")),
      Translate("Orgnazev", QStringLiteral("Org. název")),
      Translate("Alternativni1", QStringLiteral("1. Alternativní název")),
      Translate("Alternativni2", QStringLiteral("2. Alternativní název")),
      Translate("Alternativni3", QStringLiteral("3. Alternativní název")),
      Translate("Orgjazyk", QStringLiteral("Org. jazyk")),
      Translate("Jazyktitulku", QStringLiteral("Jazyk titulků")),
      Translate("Reziser", QStringLiteral("Režisér")),
      Translate("Zanry", QStringLiteral("Žánr/y")),
      Translate("Hlavniherci", QStringLiteral("Hlavní herci")),
      Translate("Delka", QStringLiteral("Délka")),
      Translate("Hodnoceni", QStringLiteral("Hodnocení")) + QStringLiteral("|dtFloating"),
      Translate("Rokvydani", QStringLiteral("Rok vydání")) + QStringLiteral("|dtInteger"),
      Translate("Poznamka", QStringLiteral("Poznámka")),
      QStringLiteral("GUID"),
      Translate("Pocetmedii", QStringLiteral("Počet medií")) + QStringLiteral("|dtInteger"),
  };
}

GridRow ResultRow(const TDtNode* film) {
  const TDtNode* medium = film->Parent();
  const FilmFields f(film);
  // The medium's type fills column M and decides where the medium-count column comes from.
  const std::string type = RecordValue(medium, "type");
  std::string ratio(f[FilmField::Ratio]);
  // Blanks in the stored rating become zeros, so " 8,50%" reads "08,50%" and compares like the
  // rating edit's text.
  std::replace(ratio.begin(), ratio.end(), ' ', '0');
  // For a "dvd" medium the last column shows the film's own Num field; for any other type it shows
  // the medium record's "num".
  const bool dvd = SameName(type, "dvd");
  // The cells follow the order of ResultColumnTitles, and the array size kResultColumns must equal
  // the number of title lines.
  std::array<std::string, kResultColumns> cells = {
      type,
      MediumName(medium),
      WithLanguage(f[FilmField::Name], f[FilmField::Lang1]),
      WithLanguage(f[FilmField::AltrTitle1], f[FilmField::Lang2]),
      WithLanguage(f[FilmField::AltrTitle2], f[FilmField::Lang3]),
      WithLanguage(f[FilmField::AltrTitle3], f[FilmField::Lang4]),
      std::string(f[FilmField::OrgLang]),
      std::string(f[FilmField::SubLang]),
      std::string(f[FilmField::Rezie]),
      std::string(f[FilmField::Genre]),
      std::string(f[FilmField::HlActors]),
      std::string(f[FilmField::Cas]),
      std::move(ratio),
      std::string(f[FilmField::Year]),
      std::string(f[FilmField::Desc]),
      std::string(f[FilmField::Guid]),
      dvd ? std::string(f[FilmField::Num]) : RecordValue(medium, "num"),
  };
  // The views point into `cells`, which lives until the return. GridRow's constructor appends the
  // bytes into its own buffer.
  std::vector<std::string_view> views;
  views.reserve(cells.size());
  for (std::string& cell : cells) {
    // Every cell loses its "()" pairs, not only the title cells, so a "()" in a note disappears
    // too.
    RemoveEmptyBrackets(cell);
    views.push_back(cell);
  }
  return GridRow(views, film);
}

std::vector<GridRow> ResultRows(const std::vector<const TDtNode*>& films) {
  std::vector<GridRow> rows;
  rows.reserve(films.size());
  for (const TDtNode* film : films) rows.push_back(ResultRow(film));
  return rows;
}
