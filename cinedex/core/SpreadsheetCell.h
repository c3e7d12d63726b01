#pragma once
// Spreadsheets run a cell that starts with "=", "+", "-", "@", a tab or a CR
// as a formula. Titles, directors and actors come from web pages, so an
// export writes such a field with a leading "'", which spreadsheets show as
// text and hide; the import takes that "'" off again.

#include <string>
#include <string_view>

// The field as an export writes it: "'" before a field that would start a
// formula, also after apostrophes of its own ("'=x" becomes "''=x"), so that
// RemoveFormulaGuard gives every field back unchanged.
std::string GuardFormula(std::string_view field);

// The field as it was before GuardFormula; a field without that guard stays.
std::string_view RemoveFormulaGuard(std::string_view cell);
