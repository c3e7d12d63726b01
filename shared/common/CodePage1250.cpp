/*
 * Converts between Windows-1250 bytes and Unicode. Bytes below 0x80 map to themselves, and the
 * high half is looked up in a fixed 128-entry table. The reverse direction binary-searches a copy
 * of that table sorted by code point. The string conversions pair these lookups with small UTF-8
 * encode and decode helpers. IsValidUtf8 is a separate, stricter byte-level check.
 */
#include "CodePage1250.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Code points of the bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

using ReversePair = std::pair<char16_t, unsigned char>;

// The high half sorted by code point, for binary search.
const std::array<ReversePair, 128>& reverseTable() {
  // Built on first use. Sorting by code point lets UnicodeToCp1250 use lower_bound.
  static const std::array<ReversePair, 128> table = [] {
    std::array<ReversePair, 128> t{};
    for (unsigned i = 0; i < 128; ++i)
      t[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

// At most three bytes are written; every code point passed in comes from Cp1250ToUnicode, and
// therefore from a 16-bit table. Example: 0xE9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `pos`; returns false for a malformed one
// (and then consumes a single byte).
bool decodeUtf8(std::string_view s, size_t& pos, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  int extra = 0;
  char32_t min = 0;
  // The lead byte fixes how many continuation bytes follow and the smallest code point that length
  // may carry; anything below that minimum is an overlong form.
  if (b0 < 0x80) {
    cp = b0;
    ++pos;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++pos;
    return false;
  }
  // The last needed byte is at pos + extra, so it must be below size. Example: size 3, pos 1,
  // extra 2 gives 3 >= 3, a truncated sequence.
  if (pos + static_cast<size_t>(extra) >= s.size()) {  // truncated sequence
    ++pos;
    return false;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the following bytes are examined again on their own,
      // and each stray continuation byte costs one replacement.
      ++pos;
      return false;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, values past U+10FFFF and surrogates are rejected as malformed.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return false;
  }
  pos += extra + 1;
  return true;
}

}  // namespace

char32_t Cp1250ToUnicode(unsigned char byte) {
  return byte < 0x80 ? char32_t(byte) : char32_t(kHighHalf[byte - 0x80]);
}

int UnicodeToCp1250(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  // Nothing beyond the 16-bit range is in the table, which also makes the narrowing cast below
  // lossless.
  if (codePoint > 0xFFFF) return -1;
  const auto& table = reverseTable();
  const auto key = static_cast<char16_t>(codePoint);
  auto it = std::lower_bound(table.begin(), table.end(), key,
                             [](const ReversePair& p, char16_t k) { return p.first < k; });
  if (it != table.end() && it->first == key) return it->second;
  return -1;
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
  std::string out;
  // Room for about a quarter of the bytes to grow; this is only a reservation, and longer output
  // still works.
  out.reserve(cp1250.size() + cp1250.size() / 4);
  for (char c : cp1250) appendUtf8(out, Cp1250ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1250(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    if (!decodeUtf8(utf8, pos, cp)) {
      out += replacement;
      continue;
    }
    const int byte = UnicodeToCp1250(cp);
    out += byte < 0 ? replacement : static_cast<char>(byte);
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // Lead bytes 0xC0, 0xC1 and 0xF5 and above are excluded because they could only start overlong
    // forms or values past U+10FFFF.
    const size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    // Second-byte limits: after 0xE0 and 0xF0 a lower value would be overlong, after 0xED a higher
    // one would be a surrogate, and after 0xF4 a higher one would pass U+10FFFF.
    if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second > 0x9F) || (b == 0xF0 && second < 0x90) ||
        (b == 0xF4 && second > 0x8F))
      return false;
    i += length;
  }
  return true;
}
