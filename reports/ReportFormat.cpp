/*
 * Encodes and decodes the values stored in template files. Font styles use a 16-entry name table
 * indexed by the four style bits. Fractions are written in fixed point and read with
 * std::from_chars, so the locale never matters. Colours turn from the stored signed integer into
 * RGB, and Booleans and integers fall back to a default when parsing fails.
 */
#include "ReportFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ReportNames.h"
#include "XmlUtil.h"

namespace {

// The index is the set of style bits: bold 1, italic 2, underline 4, strikeout 8. Entry 0 is
// empty, so no style writes nothing.
const std::array<const char*, 16> kStyleNames = {
    "",                      // none
    "Bold",                  // B
    "Italic",                // I
    "BoldItalic",            // B I
    "UnderLine",             // U
    "BoldUnderLine",         // B U
    "ItalicUnderLine",       // I U
    "BoldItalicUnderLine",   // B I U
    "StrikeOut",             // S
    "BoldStrike",            // B S
    "ItalicStrike",          // I S
    "BoldItalicStrike",      // B I S
    "UnderLineStrike",       // U S
    "BoldStrikeUnderLine",   // B U S
    "ItalicUnderLineStrike", // I U S
    "BoldItalicUnderLineStrike",
};

}  // namespace

// Masking to the low four bits ignores any higher bits.
std::string FontStyleName(unsigned style) { return kStyleNames[style & 15u]; }

unsigned FontStyleFromName(std::string_view name) {
  if (name.empty()) return 0;
  // Starting at 1 means no name ever matches the empty entry; an unmatched name gives 0.
  for (unsigned i = 1; i < kStyleNames.size(); ++i)
    if (SameNameNoCase(name, kStyleNames[i])) return i;
  return 0;
}

std::string FormatFraction(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  // Fixed notation keeps tiny values readable by the point-only reader.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15f", value);
  std::string text = buf;
  // Full precision of a double is 15 significant digits; trailing zeros go.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  // The 8-character cut keeps about six decimals, so 0.123456789 becomes "0.123456". A value that
  // cuts down to zero, such as 0.0000001 becoming "0.000000", is written "0".
  if (text.size() > 8) text.resize(8);
  if (ParseFraction(text) == 0) return "0";
  return text;
}

double ParseFraction(std::string_view text) {
  text = TrimName(text);
  // std::from_chars rejects a leading '+', so it is stripped first. Trailing text or a non-finite
  // result gives 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
  return value;
}

uint32_t ColorToRgb(int32_t color) {
  if (color < 0) {
    // Classic Windows system colours, by index.
    static const std::array<uint32_t, 31> kSystem = {
        0xC8D0D4, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x0A246A, 0xFFFFFF, 0xD4D0C8,
        0x808080, 0x808080, 0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000,
        0xFFFFE1, 0xB5B5B5, 0x0000FF, 0xA6CAF0, 0xC0C0C0, 0x316AC5, 0xECE9D8};
    // The low byte indexes the system table; an index past its end gives 0.
    const uint32_t index = static_cast<uint32_t>(color) & 0xFFu;
    return index < kSystem.size() ? kSystem[index] : 0;
  }
  const uint32_t v = static_cast<uint32_t>(color);
  // Swaps the low and high bytes, so a stored 0x000000FF becomes 0xFF0000.
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

bool ParseTemplateBool(std::string_view text, bool def) {
  text = TrimName(text);
  if (SameNameNoCase(text, "True")) return true;
  if (SameNameNoCase(text, "False")) return false;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty or partly numeric text such as "1x" falls back to def.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return def;
  return value != 0;
}

std::optional<int> TryParseTemplateInt(std::string_view text) {
  int value = 0;
  if (!TextToInt(TrimName(text), value)) return std::nullopt;
  return value;
}

int ParseTemplateInt(std::string_view text, int def) { return TryParseTemplateInt(text).value_or(def); }
