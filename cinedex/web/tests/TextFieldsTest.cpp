/*
 * Case tables pin down the text helpers: counting fields from zero by a delimiter, splitting by a
 * separator string and appending the pieces, searching from the end without regard to case,
 * searching forward from a position, lowering single bytes of the code page, and replacing bytes.
 * As the expected values show, the positions the helpers report are 1-based, and 0 means nothing
 * was reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFields.h"

namespace {

// A field past the last delimiter, such as n of 3 or 5 in "a"b"c", is empty rather than an error.
// Two delimiters side by side make an empty field.
TEST(ExtractField, CountsFieldsFromZero) {
  struct Case {
    const char* text;
    char delimiter;
    int n;
    const char* expected;
  } const cases[] = {
      {"a\"b\"c", '"', 0, "a"},
      {"a\"b\"c", '"', 1, "b"},
      {"a\"b\"c", '"', 2, "c"},
      {"a\"b\"c", '"', 3, ""},
      {"a\"b\"c", '"', 5, ""},
      {"<a href=\"/film/12\">", '"', 1, "/film/12"},
      {"a,,b", ',', 1, ""},
      {"a,,b", ',', 2, "b"},
      {"abc", ',', 0, "abc"},
      {"", ',', 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractField(c.text, c.delimiter, c.n), c.expected) << c.text << " " << c.n;
}

// Each case starts from a list that already holds "kept", which shows that pieces are appended and
// not replacing the list. A separator at either end yields an empty piece, and matching is
// case-sensitive, so "x" does not split "aXb".
TEST(SplitByText, KeepsEveryPieceAndAppends) {
  struct Case {
    const char* text;
    const char* separator;
    std::vector<std::string> pieces;
  } const cases[] = {
      {"<a>x<b>", "<", {"", "a>x", "b>"}},
      {"a--b----c", "--", {"a", "b", "", "c"}},
      {"plain", "<", {"plain"}},
      {"aXb", "x", {"aXb"}},
      {"sep", "sep", {"", ""}},
      {"", "<", {""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> list{"kept"};
    SplitByText(c.text, c.separator, list);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(list, expected) << c.text;
  }
}

// n counts from the end, and 0 and 1 both mean the last match: in "<a>b>" they give 5, n=2 gives
// 3, and n=3 runs out and gives 0. Matches may overlap, so the second "aa" from the end of "baaa"
// is at 2.
TEST(LastPosOf, CountsFromTheEndIgnoringCase) {
  struct Case {
    const char* sub;
    const char* text;
    int n;
    int expected;
  } const cases[] = {
      {">", "<a>b>", 0, 5},
      {">", "<a>b>", 1, 5},
      {">", "<a>b>", 2, 3},
      {">", "<a>b>", 3, 0},
      {">", ">", 0, 0},  // the first position is never reported
      {">", ">>", 2, 0},
      {"TD", "<td>x</Td>", 0, 8},
      {"td", "<td>x</Td>", 2, 2},
      {"aa", "baaa", 2, 2},
      // Windows-1250 letters: Š/š, Ž/ž, Č/č, Ř/ř; the multiplication sign is not a letter.
      {"\x8A\x8E", "x\x9A\x9E", 0, 2},
      {"\xE8\xF8", "x\xC8\xD8", 0, 2},
      {"\xD7", "x\xF7", 0, 0},
      {"", "abc", 0, 0},
      {"abcd", "abc", 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LastPosOf(c.sub, c.text, c.n), c.expected) << c.sub << " in " << c.text;
}

// start is 1-based, and 0 acts like 1. A start past the last match, an empty pattern or a
// difference in case ("B") gives 0.
TEST(PosFrom, FindsTheFirstOccurrenceAtOrAfterStart) {
  struct Case {
    const char* sub;
    const char* text;
    int start;
    int expected;
  } const cases[] = {
      {"b", "abcabc", 1, 2}, {"b", "abcabc", 2, 2}, {"b", "abcabc", 3, 5}, {"b", "abcabc", 6, 0},
      {"B", "abcabc", 1, 0}, {"b", "abcabc", 0, 2}, {"b", "abcabc", 99, 0}, {"", "abc", 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PosFrom(c.sub, c.text, c.start), c.expected) << c.sub << " from " << c.start;
}

// The two strings are paired byte by byte. The second loop checks bytes that must pass through
// unchanged, among them letters that are already lower case and bytes that are not letters.
TEST(Cp1250Lower, FoldsEveryCapitalOfTheCodePage) {
  const std::string upper = "ABCZ\x8A\x8C\x8D\x8E\x8F\xA3\xA5\xAA\xAF\xBC\xC0\xC1\xC8\xCC\xD2\xD8\xD9\xDD\xDE";
  const std::string lower = "abcz\x9A\x9C\x9D\x9E\x9F\xB3\xB9\xBA\xBF\xBE\xE0\xE1\xE8\xEC\xF2\xF8\xF9\xFD\xFE";
  for (size_t i = 0; i < upper.size(); ++i) EXPECT_EQ(Cp1250Lower(upper[i]), lower[i]) << i;
  for (const char same : {'1', '>', '\xD7', '\xDF', '\xE1', '\x9A', '\xA0', '\x80'}) EXPECT_EQ(Cp1250Lower(same), same);
}

TEST(ReplaceChar, ReplacesEveryOccurrence) {
  EXPECT_EQ(ReplaceChar("a\rb\rc", '\r', '/'), "a/b/c");
  EXPECT_EQ(ReplaceChar("\xE8\xE8x", '\xE8', 'c'), "ccx");
  EXPECT_EQ(ReplaceChar("", 'a', 'b'), "");
}

}  // namespace
