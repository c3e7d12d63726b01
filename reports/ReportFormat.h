#pragma once
// Value encodings of the report template files: fractions, colours, font
// styles and Booleans. Pure byte text, no store.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Font style bits.
enum : unsigned {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};

// All four styles together are written "BoldItalicUnderLineStrike", the
// three-style names extended by the missing word.
std::string FontStyleName(unsigned style);
// Case-insensitive; an unknown name is the empty set.
unsigned FontStyleFromName(std::string_view name);

// Full precision with a point, cut to its first 8 characters; zero is "0".
std::string FormatFraction(double value);
// Point notation whatever the locale; text that does not parse is 0.
double ParseFraction(std::string_view text);

// Colours are 32-bit values written as signed integers: 0x00BBGGRR, or a
// system colour index with the high bit set.
constexpr int32_t kSystemColorFlag = INT32_MIN;
constexpr int32_t clWindowText = kSystemColorFlag | 8;  // -2147483640
constexpr int32_t clBlack = 0;
// The RGB (0xRRGGBB) a colour value stands for; system colours take the
// classic Windows scheme.
uint32_t ColorToRgb(int32_t color);

// "0"/"1" with "True"/"False" accepted; any other number is true; anything
// else gives the default.
bool ParseTemplateBool(std::string_view text, bool def);
// A decimal integer, or def when the text is not one.
int ParseTemplateInt(std::string_view text, int def);
std::optional<int> TryParseTemplateInt(std::string_view text);
