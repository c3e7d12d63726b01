/*
 * Adds and removes the leading apostrophe that keeps formula-like fields as text in exported
 * spreadsheets.
 */
#include "SpreadsheetCell.h"

namespace {

bool StartsFormula(std::string_view text) {
  // Leading apostrophes are skipped before the test, so "''+1" counts as a formula start and gets
  // one more. A field of only apostrophes does not.
  const size_t first = text.find_first_not_of('\'');
  if (first == std::string_view::npos) return false;
  switch (text[first]) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string GuardFormula(std::string_view field) {
  if (!StartsFormula(field)) return std::string(field);
  std::string guarded;
  guarded.reserve(field.size() + 1);
  guarded += '\'';
  guarded += field;
  return guarded;
}

std::string_view RemoveFormulaGuard(std::string_view cell) {
  if (cell.empty() || cell.front() != '\'' || !StartsFormula(cell.substr(1))) return cell;
  return cell.substr(1);
}
