/*
 * Checks the text forms a template uses. Fractions are written in at most eight characters and
 * read back with a point only. Font style flags convert to and from names, signed colour values
 * convert to RGB, and booleans and integers are parsed with fallbacks.
 */
#include <gtest/gtest.h>

#include "ReportFormat.h"

TEST(ReportFormat, FractionsAreCutToEightCharactersWithAPoint) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {60.0 / 705, "0.085106"}, {0, "0"},   {0.5, "0.5"},   {-60.0 / 705, "-0.08510"},
      {1, "1"},                 {0.01, "0.01"}, {1e-9, "0"}, {0.25, "0.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFraction(c.value), c.text) << c.value;
}

TEST(ReportFormat, FractionsReadWithAPointOnlyAndGarbageIsZero) {
  EXPECT_DOUBLE_EQ(ParseFraction("0.085106"), 0.085106);
  EXPECT_DOUBLE_EQ(ParseFraction("-0.5"), -0.5);
  EXPECT_DOUBLE_EQ(ParseFraction("abc"), 0);
  EXPECT_DOUBLE_EQ(ParseFraction("0,5"), 0);
  EXPECT_DOUBLE_EQ(ParseFraction(""), 0);
}

TEST(ReportFormat, StyleNamesBothWays) {
  struct Case {
    unsigned style;
    const char* name;
  } cases[] = {
      {0, ""},
      {fsBold, "Bold"},
      {fsItalic, "Italic"},
      {fsUnderline, "UnderLine"},
      {fsStrikeOut, "StrikeOut"},
      {fsBold | fsItalic, "BoldItalic"},
      {fsBold | fsUnderline, "BoldUnderLine"},
      {fsBold | fsStrikeOut, "BoldStrike"},
      {fsItalic | fsUnderline, "ItalicUnderLine"},
      {fsItalic | fsStrikeOut, "ItalicStrike"},
      {fsUnderline | fsStrikeOut, "UnderLineStrike"},
      {fsBold | fsItalic | fsUnderline, "BoldItalicUnderLine"},
      {fsBold | fsItalic | fsStrikeOut, "BoldItalicStrike"},
      {fsBold | fsUnderline | fsStrikeOut, "BoldStrikeUnderLine"},
      {fsItalic | fsUnderline | fsStrikeOut, "ItalicUnderLineStrike"},
      {fsBold | fsItalic | fsUnderline | fsStrikeOut, "BoldItalicUnderLineStrike"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontStyleName(c.style), c.name);
    EXPECT_EQ(FontStyleFromName(c.name), c.style) << c.name;
  }
  // Reading ignores case, and an unknown name gives no style.
  EXPECT_EQ(FontStyleFromName("bolditalicstrike"), fsBold | fsItalic | fsStrikeOut);
  EXPECT_EQ(FontStyleFromName("Heavy"), 0u);
}

TEST(ReportFormat, ColoursAreSignedWithSystemColours) {
  // -2147483640 is INT32_MIN | 8: the sign bit marks a system colour and the low bits pick which
  // one.
  EXPECT_EQ(clWindowText, -2147483640);
  EXPECT_EQ(ColorToRgb(clWindowText), 0x000000u);
  // Plain values are stored as 0x00BBGGRR and come out as 0xRRGGBB.
  EXPECT_EQ(ColorToRgb(0x0000FF), 0xFF0000u);  // 0x00BBGGRR: pure red
  EXPECT_EQ(ColorToRgb(0xFF0000), 0x0000FFu);
  EXPECT_EQ(ColorToRgb(INT32_MIN | 5), 0xFFFFFFu);  // window background
}

TEST(ReportFormat, BooleansAndIntegers) {
  EXPECT_TRUE(ParseTemplateBool("1", false));
  EXPECT_TRUE(ParseTemplateBool("True", false));
  // Any number except zero is true. Text that is neither a number nor true or false keeps the
  // default.
  EXPECT_TRUE(ParseTemplateBool("-3", false));
  EXPECT_FALSE(ParseTemplateBool("0", true));
  EXPECT_FALSE(ParseTemplateBool("false", true));
  EXPECT_TRUE(ParseTemplateBool("abc", true));
  EXPECT_EQ(ParseTemplateInt("-2147483640", 0), -2147483640);
  // A trailing non-digit rejects the whole string.
  EXPECT_EQ(ParseTemplateInt("12a", 7), 7);
  EXPECT_EQ(TryParseTemplateInt(""), std::nullopt);
}
