#pragma once
// The films of the catalogue as rows of the report data table: one text
// column per report field, the "-" defaults, language suffixes and the
// three print orders.

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct TDtNode;
class TReportDataTable;

// The sixteen columns in table order; every one is cut to kReportColumnSize bytes.
inline constexpr std::array<std::string_view, 16> kReportColumns = {
    "Actors", "AlterName1", "AlterName2", "AlterName3", "Desc",    "Director", "Duration", "Genre",
    "Lang",   "ID",         "NumOfParts", "OrgName",    "Ratio",   "SubLang",  "Year",     "Picture"};
inline constexpr int kReportColumnSize = 255;

enum class PrintOrder { Media, Genre, Alphabet };

// "ID;OrgName", "Genre;ID" or "OrgName".
std::string_view IndexFieldsOf(PrintOrder order);

// The row of one film section (its parent is the medium). rootDir is the
// data folder in Windows-1250 bytes, ending with "/".
std::vector<std::string> FilmReportRow(const TDtNode* film, const std::string& rootDir);

// Defines the columns, appends the films in list order and sorts by the
// order's index fields (equal rows keep list order).
void FillReportTable(TReportDataTable& table, const std::vector<TDtNode*>& films, const std::string& rootDir,
                     PrintOrder order);
