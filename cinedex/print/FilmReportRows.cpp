/*
 * Turns film sections into text rows for the report data table, in kReportColumns order, and sets
 * the sort fields of the chosen print order. Each row holds the film's values and its parent
 * medium's name and num, with "-" for any empty value.
 */
#include "FilmReportRows.h"

#include "CatalogueRecords.h"
#include "FilmPicture.h"
#include "ReportDataTable.h"

namespace {

std::string OrDash(std::string value) { return value.empty() ? std::string("-") : value; }

// A null record reads as "-" without a lookup.
std::string ValueOrDash(const TDtNode* record, std::string_view name) {
  return OrDash(record ? RecordValue(record, name) : std::string());
}

std::string ReplaceAll(std::string text, char from, std::string_view to) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    if (c == from)
      out += to;
    else
      out += c;
  }
  return out;
}

// A title with its language in parentheses when the language is known.
std::string TitleWithLanguage(const TDtNode* film, std::string_view title, std::string_view language) {
  // The dash comes first, so a missing title with a known language prints "- (CZ)".
  std::string text = ValueOrDash(film, title);
  const std::string code = RecordValue(film, language);
  if (!code.empty()) text += " (" + code + ")";
  return text;
}

}  // namespace

// Media, and any value not listed, falls through to "ID;OrgName".
std::string_view IndexFieldsOf(PrintOrder order) {
  switch (order) {
    case PrintOrder::Genre:
      return "Genre;ID";
    case PrintOrder::Alphabet:
      return "OrgName";
    case PrintOrder::Media:
      break;
  }
  return "ID;OrgName";
}

// Commas in lists gain a blank, so "Herec 2,Herec 1" prints "Herec 2, Herec 1". Each blank in
// ratio becomes "0", so "  ,  %" prints "00,00%".
std::vector<std::string> FilmReportRow(const TDtNode* film, const std::string& rootDir) {
  const TDtNode* medium = film->Parent();
  return {
      ReplaceAll(ValueOrDash(film, "hl_actors"), ',', ", "),
      TitleWithLanguage(film, "altr_title1", "lang2"),
      TitleWithLanguage(film, "altr_title2", "lang3"),
      TitleWithLanguage(film, "altr_title3", "lang4"),
      ValueOrDash(film, "desc"),
      ValueOrDash(film, "rezie"),
      ValueOrDash(film, "cas"),
      ReplaceAll(ValueOrDash(film, "genre"), ',', ", "),
      ValueOrDash(film, "orglang"),
      ValueOrDash(medium, "name"),
      ValueOrDash(medium, "num"),
      TitleWithLanguage(film, "name", "lang1"),
      ReplaceAll(ValueOrDash(film, "ratio"), ' ', "0"),
      ValueOrDash(film, "sublang"),
      ValueOrDash(film, "year"),
      // A guid that names no file under JPGs (a pasted "../x") prints no picture.
      PicturePath(rootDir, RecordValue(film, "guid")).value_or(std::string()),
  };
}

void FillReportTable(TReportDataTable& table, const std::vector<TDtNode*>& films, const std::string& rootDir,
                     PrintOrder order) {
  for (std::string_view column : kReportColumns) table.AddColumn(std::string(column), kReportColumnSize);
  for (const TDtNode* film : films) table.AppendRow(FilmReportRow(film, rootDir));
  table.SetIndexFieldNames(IndexFieldsOf(order));
  table.Sort();
}
