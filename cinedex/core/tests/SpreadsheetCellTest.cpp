/*
 * Checks that GuardFormula puts an apostrophe before a field that starts like a formula, and that
 * RemoveFormulaGuard takes exactly that apostrophe off.
 */
#include "SpreadsheetCell.h"

#include <gtest/gtest.h>

namespace {

TEST(SpreadsheetCell, FormulaStartsAreGuardedAndTheGuardComesOffExactly) {
  struct Case {
    std::string field, exported;
  };
  // A field's own leading apostrophe gets another only when a formula start follows it, so "'Round
  // Midnight" goes out unchanged.
  const Case cases[] = {
      {"=HYPERLINK(\"http://x\";\"y\")", "'=HYPERLINK(\"http://x\";\"y\")"},
      {"@SUM(1+1)", "'@SUM(1+1)"},
      {"+420 123", "'+420 123"},
      {"-2+3", "'-2+3"},
      {"\tx", "'\tx"},
      {"\rx", "'\rx"},
      // An apostrophe of the field's own stays its own.
      {"'=x", "''=x"},
      {"''@x", "'''@x"},
      {"'Round Midnight", "'Round Midnight"},
      {"'", "'"},
      {"Noc a den", "Noc a den"},
      {"1:52:00", "1:52:00"},
      {"x=y", "x=y"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(GuardFormula(c.field), c.exported);
    EXPECT_EQ(RemoveFormulaGuard(c.exported), c.field);
  }
}

}  // namespace
