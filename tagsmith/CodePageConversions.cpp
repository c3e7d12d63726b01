/*
 * Converts text between Windows code page 1250, UTF-8, the DOS pages Latin 2 (852) and Kamenický,
 * and ISO 8859-2. Each byte-to-byte direction uses a 128-entry table for bytes 0x80..0xFF. A table
 * is built once, on first use: each upper byte is decoded to a Unicode code point with the source
 * page, the direction's exception list is applied, and the result is encoded into the target page.
 * Anything the target cannot hold becomes a space. Apply then rewrites only upper bytes, so ASCII
 * passes through. The UTF-8 directions call the code page 1250 helpers, and TextConversions lists
 * all eight public conversions with their two strings.
 */
#include "CodePageConversions.h"

#include "CodePage1250.h"
#include "CodePageTables.h"

#include <functional>
#include <span>

namespace {

using ByteTable = std::array<unsigned char, 128>;

// A character whose output deliberately differs from the standard
// correspondence: `to` is a character of the target code page.
struct Exception {
  char32_t from;
  char32_t to;
};

// ASCII code points encode as themselves. Otherwise half is searched for the code point, and the
// index of the first match plus 0x80 is the byte. A code point not found gives -1.
int EncodeIn(const UpperHalf& half, char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (unsigned i = 0; i < half.size(); ++i)
    if (half[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

// Standard correspondence for every shared character, the exceptions on top,
// a space for whatever the target lacks.
ByteTable BuildTable(const std::function<char32_t(unsigned char)>& decode,
                     const std::function<int(char32_t)>& encode,
                     std::span<const Exception> exceptions) {
  // Every entry is written below, so the zero start never survives.
  ByteTable table{};
  for (unsigned i = 0; i < table.size(); ++i) {
    // Entry i stands for byte 0x80 + i; for example, entry 0x10 stands for byte 0x90.
    char32_t cp = decode(static_cast<unsigned char>(0x80 + i));
    // Entries are checked in list order against the code point as already replaced, so one entry
    // can act on another's result. A replacement may be non-ASCII; it must then exist in the
    // target page, or it ends as a space.
    for (const Exception& e : exceptions)
      if (e.from == cp) cp = e.to;
    const int byte = encode(cp);
    // A -1 from encode means the target lacks the character, so the byte becomes a space.
    table[i] = static_cast<unsigned char>(byte < 0 ? ' ' : byte);
  }
  return table;
}

std::function<char32_t(unsigned char)> DecodeWith(const UpperHalf& half) {
  // The lambda keeps a reference to half, so it must not outlive that table. Each use here is used
  // up within a single BuildTable call. It expects b to be 0x80 or above.
  return [&half](unsigned char b) { return half[b - 0x80]; };
}
std::function<int(char32_t)> EncodeWith(const UpperHalf& half) {
  return [&half](char32_t cp) { return EncodeIn(half, cp); };
}
// These wrap the code page 1250 functions so they fit BuildTable's std::function parameters.
const std::function<char32_t(unsigned char)> kDecode1250 = Cp1250ToUnicode;
const std::function<int(char32_t)> kEncode1250 = UnicodeToCp1250;

// Box drawing, the no-break space and a few signs become plain spaces when
// a DOS text comes to Windows.
constexpr Exception kDosToWin1250[] = {
    {0x00AC, ' '}, {0x2591, ' '}, {0x2592, ' '}, {0x2593, ' '}, {0x2502, ' '}, {0x2524, ' '},
    {0x2563, ' '}, {0x2551, ' '}, {0x2557, ' '}, {0x255D, ' '}, {0x2510, ' '}, {0x2514, ' '},
    {0x2534, ' '}, {0x252C, ' '}, {0x251C, ' '}, {0x2500, ' '}, {0x253C, ' '}, {0x255A, ' '},
    {0x2554, ' '}, {0x2569, ' '}, {0x2566, ' '}, {0x2560, ' '}, {0x2550, ' '}, {0x256C, ' '},
    {0x2518, ' '}, {0x250C, ' '}, {0x2588, ' '}, {0x2584, ' '}, {0x2580, ' '}, {0x00B4, '\''},
    {0x25A0, ' '}, {0x00A0, ' '},
};

const ByteTable& Latin2ToWin1250Table() {
  // A function-local static is built on the first call only. Later calls return that same table.
  static const ByteTable t = BuildTable(DecodeWith(kCp852), kEncode1250, kDosToWin1250);
  return t;
}

// Each listed code page 1250 character is replaced with the given ASCII character, or with a
// space, before being encoded into 852.
constexpr Exception kWin1250ToLatin2[] = {
    {0x20AC, ' '}, {0x0081, ' '}, {0x201A, ','}, {0x0083, ' '}, {0x201E, ' '}, {0x2026, ' '},
    {0x2020, ' '}, {0x2021, ' '}, {0x0088, '^'}, {0x2030, ' '}, {0x2039, '<'}, {0x0090, ' '},
    {0x2018, ' '}, {0x2019, ' '}, {0x201C, ' '}, {0x201D, ' '}, {0x2022, ' '}, {0x2013, ' '},
    {0x2014, ' '}, {0x0098, '~'}, {0x2122, ' '}, {0x203A, '>'}, {0x00A0, ' '}, {0x02C7, ' '},
    {0x02D8, ' '}, {0x0141, 'L'}, {0x00A4, ' '}, {0x0104, ' '}, {0x00A6, '|'}, {0x00A7, ' '},
    {0x00A8, ' '}, {0x00A9, ' '}, {0x015E, 'S'}, {0x00AB, ' '}, {0x00AC, ' '}, {0x00AD, '-'},
    {0x00AE, ' '}, {0x017B, 'Z'}, {0x00B0, ' '}, {0x00B1, ' '}, {0x02DB, ' '}, {0x0142, ' '},
    {0x00B4, ' '}, {0x00B5, ' '}, {0x00B6, ' '}, {0x00B7, ' '}, {0x00B8, ' '}, {0x0105, 'a'},
    {0x015F, 's'}, {0x00BB, ' '}, {0x02DD, '"'}, {0x017C, 'z'}, {0x00C2, 'A'}, {0x0102, 'A'},
    {0x00C4, 'A'}, {0x00C7, 'C'}, {0x0118, 'E'}, {0x00CB, 'E'}, {0x00CE, 'I'}, {0x0110, 'D'},
    {0x00D4, 'O'}, {0x0150, 'O'}, {0x00D6, 'O'}, {0x00D7, ' '}, {0x016E, 'U'}, {0x0170, 'U'},
    {0x00DC, 'U'}, {0x0162, 'T'}, {0x00DF, ' '}, {0x00E2, 'a'}, {0x0103, 'a'}, {0x00E4, 'a'},
    {0x00E7, 'c'}, {0x0119, 'e'}, {0x00EB, 'e'}, {0x00EE, 'i'}, {0x0111, 'd'}, {0x00F4, 'o'},
    {0x0151, 'o'}, {0x00F6, 'o'}, {0x00F7, ' '}, {0x0171, 'u'}, {0x00FC, 'u'}, {0x0163, ' '},
    {0x02D9, ' '},
};

const ByteTable& Win1250ToLatin2Table() {
  static const ByteTable t = BuildTable(kDecode1250, EncodeWith(kCp852), kWin1250ToLatin2);
  return t;
}

// A few entries here map to non-ASCII characters, which are then looked up in kKamenicky and
// become spaces only if that page lacks them.
constexpr Exception kWin1250ToKamenicky[] = {
    {0x20AC, ' '}, {0x0081, ' '}, {0x201A, ','}, {0x0083, ' '}, {0x201E, '"'}, {0x2026, ' '},
    {0x2020, ' '}, {0x2021, ' '}, {0x0088, ' '}, {0x2030, ' '}, {0x2039, '<'}, {0x015A, 'S'},
    {0x0179, 'Z'}, {0x0090, ' '}, {0x2018, '\''}, {0x2019, '\''}, {0x201C, '"'}, {0x201D, '"'},
    {0x2022, 0x2219}, {0x2013, '-'}, {0x2014, '-'}, {0x0098, ' '}, {0x2122, ' '},
    {0x203A, '>'}, {0x015B, 's'}, {0x017A, 'z'}, {0x00A0, ' '}, {0x02C7, ' '}, {0x02D8, ' '},
    {0x0141, 'L'}, {0x00A4, ' '}, {0x0104, 'A'}, {0x00A6, '|'}, {0x00A8, ' '}, {0x00A9, ' '},
    {0x015E, 'S'}, {0x00AC, ' '}, {0x00AD, '-'}, {0x00AE, ' '}, {0x017B, 'Z'}, {0x00B0, ' '},
    {0x02DB, ' '}, {0x0142, 'l'}, {0x00B4, '\''}, {0x00B6, 0x03C0}, {0x00B8, ','},
    {0x0105, 'a'}, {0x015F, 's'}, {0x02DD, '"'}, {0x017C, 'z'}, {0x00C2, 'A'}, {0x0102, 'A'},
    {0x0106, 'C'}, {0x00C7, 'C'}, {0x0118, 'E'}, {0x00CB, 'E'}, {0x00CE, 'I'}, {0x0110, 'D'},
    {0x0143, 'N'}, {0x0150, 0x00D6}, {0x00D7, ' '}, {0x0170, 0x00DC}, {0x0162, 'T'},
    {0x00E2, 'a'}, {0x0103, 'a'}, {0x0107, 'c'}, {0x00E7, 'c'}, {0x0119, 'e'}, {0x00EB, 'e'},
    {0x00EE, 'i'}, {0x0111, 'd'}, {0x0144, 'n'}, {0x0151, 0x00F6}, {0x0171, 0x00FC},
    {0x0163, 't'}, {0x02D9, ' '},
};

const ByteTable& Win1250ToKamenickyTable() {
  static const ByteTable t = BuildTable(kDecode1250, EncodeWith(kKamenicky), kWin1250ToKamenicky);
  return t;
}

// Above 0xAB the Kamenický code page holds box drawing, Greek and
// mathematical signs: what the target shares keeps its character, the rest
// becomes a space, as in the other DOS table.
const ByteTable& KamenickyToWin1250Table() {
  static const ByteTable t = BuildTable(DecodeWith(kKamenicky), kEncode1250, kDosToWin1250);
  return t;
}

// Both are DOS code pages: the frames drawn with box characters survive.
const ByteTable& KamenickyToLatin2Table() {
  // The empty list leaves the standard correspondence alone: a character both pages hold keeps it,
  // and any other becomes a space.
  static const ByteTable t = BuildTable(DecodeWith(kKamenicky), EncodeWith(kCp852), {});
  return t;
}

// The C1 control bytes 0x80..0x9F have no place in a text: they become spaces.
const ByteTable& Iso88592ToWin1250Table() {
  static const ByteTable t = [] {
    ByteTable table = BuildTable(DecodeWith(kIso88592), kEncode1250, {});
    // Entries 0x00..0x1F stand for bytes 0x80..0x9F. They are overwritten after BuildTable, so
    // whatever it produced for those bytes is discarded.
    for (unsigned i = 0; i < 0x20; ++i) table[i] = ' ';
    return table;
  }();
  return t;
}

// Works on a copy of text of the same length. A byte of 0x80 or above is replaced by entry b -
// 0x80, so byte 0xC8 takes entry 0x48; lower bytes are kept.
std::string Apply(const ByteTable& table, std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) c = static_cast<char>(table[b - 0x80]);
  }
  return out;
}

}  // namespace

std::string Utf8ToWin1250(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  // The three-byte BOM prefix is dropped only when the text starts with it, before the conversion
  // runs.
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  return Utf8ToCp1250(text, '?');
}

std::string Win1250ToUtf8(std::string_view text) { return Cp1250ToUtf8(text); }

std::string Latin2ToWin1250(std::string_view text) { return Apply(Latin2ToWin1250Table(), text); }
std::string Win1250ToLatin2(std::string_view text) { return Apply(Win1250ToLatin2Table(), text); }
std::string KamenickyToWin1250(std::string_view text) {
  return Apply(KamenickyToWin1250Table(), text);
}
std::string Win1250ToKamenicky(std::string_view text) {
  return Apply(Win1250ToKamenickyTable(), text);
}
std::string KamenickyToLatin2(std::string_view text) {
  return Apply(KamenickyToLatin2Table(), text);
}
std::string Iso88592ToWin1250(std::string_view text) {
  return Apply(Iso88592ToWin1250Table(), text);
}

// Built once on the first call. Each of the eight entries pairs two fixed strings with one of the
// conversion functions above, in a fixed order.
const std::array<TextConversion, 8>& TextConversions() {
  static const std::array<TextConversion, 8> list = {{
      {"PevodzUTF8naWin12501", "Převod z UTF8 na Win1250", Utf8ToWin1250},
      {"PevodzWin1250naUTF81", "Převod z Win1250 na UTF8 ", Win1250ToUtf8},
      {"PevodzLATIN2naWin12501", "Převod z LATIN2 na Win1250", Latin2ToWin1250},
      {"PevodzWin1250naLATIN21", "Převod z Win1250 na LATIN2", Win1250ToLatin2},
      {"PevodzKamenicknaWin12501", "Převod z Kamenický na Win1250", KamenickyToWin1250},
      {"PevodzWin1250naKamenick1", "Převod z Win1250 na Kamenický", Win1250ToKamenicky},
      {"PevodzKamenicknaLATIN21", "Převod z Kamenický na LATIN2", KamenickyToLatin2},
      {"PevodzIso88592naWin12501", "Převod z Iso88592 na Win1250", Iso88592ToWin1250},
  }};
  return list;
}
