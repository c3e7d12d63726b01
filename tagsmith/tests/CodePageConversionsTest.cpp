/*
 * Tests the code page tables and conversions, using glibc iconv as the reference. The helpers wrap
 * iconv for single bytes and code points into Codec pairs of decode and encode functions.
 * Windows-1250 and Kamenický are built on top of iconv's codecs. The table test decodes each high
 * byte in the source code page. Its expected output comes from a parsed exception row, else from
 * the same character encoded in the target, else from a space. The other tests check empty and
 * ASCII input, round trips of a Czech phrase and the UTF-8 conversions.
 */
#include "CodePageConversions.h"
#include "CodePageTables.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

// glibc's iconv is the independent reference for the published code pages.
std::optional<std::u32string> IconvToUtf32(const char* charset, const std::string& bytes) {
  // iconv_open returns (iconv_t)-1 for a charset it does not know, and the function then gives
  // nullopt.
  iconv_t cd = iconv_open("UTF-32LE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // The input is copied because iconv moves a non-const char pointer through it.
  std::string in = bytes;
  // The buffer holds one code point per input byte plus one, which is enough when each byte yields
  // at most one character.
  std::u32string out(bytes.size() + 1, U'\0');
  char* inp = in.data();
  char* outp = reinterpret_cast<char*>(out.data());
  size_t inLeft = in.size(), outLeft = out.size() * 4;
  // Any failure, invalid or incomplete input included, gives nullopt rather than partial output.
  const size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return std::nullopt;
  // outLeft counts the unused bytes at the buffer's end. With 3 input bytes the buffer has 4 units
  // (16 bytes); 3 characters leave outLeft at 4, so 1 unit is trimmed.
  out.resize(out.size() - outLeft / 4);
  return out;
}

// Encodes one code point; a code point the charset cannot map makes iconv fail, and the function
// returns nullopt.
std::optional<std::string> IconvFromUtf32(const char* charset, char32_t cp) {
  iconv_t cd = iconv_open(charset, "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char32_t in[1] = {cp};
  char out[8] = {};
  char* inp = reinterpret_cast<char*>(in);
  char* outp = out;
  size_t inLeft = 4, outLeft = sizeof out;
  const size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return std::nullopt;
  // The result is exactly the bytes iconv wrote, from none up to 8.
  return std::string(out, sizeof out - outLeft);
}

// Dereferences without a check; it is only called on UTF-8 text.
std::u32string Utf8ToUtf32(const std::string& utf8) { return *IconvToUtf32("UTF-8", utf8); }

// An 8-bit code page seen through iconv, or built by hand for Kamenický.
struct Codec {
  // nullopt marks a byte or code point with no single counterpart.
  std::function<std::optional<char32_t>(unsigned char)> decode;
  std::function<std::optional<unsigned char>(char32_t)> encode;
};

Codec IconvCodec(const char* charset) {
  return {[charset](unsigned char b) -> std::optional<char32_t> {
            auto u = IconvToUtf32(charset, std::string(1, static_cast<char>(b)));
            // One byte must give exactly one code point, and below one code point must give
            // exactly one byte; any other result counts as unmappable.
            if (!u || u->size() != 1) return std::nullopt;
            return (*u)[0];
          },
          [charset](char32_t cp) -> std::optional<unsigned char> {
            auto s = IconvFromUtf32(charset, cp);
            if (!s || s->size() != 1) return std::nullopt;
            return static_cast<unsigned char>((*s)[0]);
          }};
}

// Windows-1250 keeps its five undefined bytes as the C1 controls of the same value.
Codec Win1250() {
  Codec c = IconvCodec("CP1250");
  auto decode = c.decode;
  auto encode = c.encode;
  // For a byte iconv cannot decode, the byte value itself is used as the code point, so 0x81
  // becomes U+0081.
  c.decode = [decode](unsigned char b) { return decode(b) ? decode(b) : char32_t(b); };
  c.encode = [encode](char32_t cp) -> std::optional<unsigned char> {
    // A code point in U+0080..U+009F that iconv refuses is written as the byte of the same value;
    // every other code point goes through iconv as it is.
    if (cp >= 0x80 && cp < 0xA0 && !encode(cp)) return static_cast<unsigned char>(cp);
    return encode(cp);
  };
  return c;
}

// Built once, on first use. The 48 letters belong to bytes 0x80..0xAF in order, so index = byte -
// 0x80.
const std::u32string& KamenickyLetters() {
  static const std::u32string letters =
      Utf8ToUtf32("ČüéďäĎŤčěĚĹÍľĺÄÁÉžŽôöÓůÚýÖÜŠĽÝŘťáíóúňŇŮÔšřŕŔ¼§«»");
  return letters;
}

// Letters up to 0xAF, code page 437 above.
Codec Kamenicky() {
  const Codec cp437 = IconvCodec("CP437");
  Codec c;
  c.decode = [cp437](unsigned char b) -> std::optional<char32_t> {
    // Bytes 0x80..0xAF come from the letter list, and all other bytes from CP437.
    if (b >= 0x80 && b < 0xB0) return KamenickyLetters()[b - 0x80];
    return cp437.decode(b);
  };
  c.encode = [cp437](char32_t cp) -> std::optional<unsigned char> {
    const auto at = KamenickyLetters().find(cp);
    // The letter list is checked first. A CP437 byte in 0x80..0xAF is refused because that range
    // means letters here, so a character CP437 places there but the list lacks gives nullopt.
    if (at != std::u32string::npos) return static_cast<unsigned char>(0x80 + at);
    const auto b = cp437.encode(cp);
    if (b && (*b < 0x80 || *b >= 0xB0)) return b;
    return std::nullopt;
  };
  return c;
}

// The 128 bytes 0x80..0xFF in ascending order, so index i stands for byte 0x80 + i.
std::string AllHighBytes() {
  std::string s;
  for (int b = 0x80; b < 0x100; ++b) s += static_cast<char>(b);
  return s;
}

std::string Ascii() {
  std::string s;
  for (int b = 0; b < 0x80; ++b) s += static_cast<char>(b);
  return s;
}

TEST(CodePageTables, MatchThePublishedDefinitions) {
  const std::u32string cp852 = *IconvToUtf32("CP852", AllHighBytes());
  const std::u32string iso = *IconvToUtf32("ISO-8859-2", AllHighBytes());
  const std::u32string cp437 = *IconvToUtf32("CP437", AllHighBytes());
  // 48 letters cover exactly 0x30 bytes; this guards the indexing below.
  ASSERT_EQ(KamenickyLetters().size(), 48u);
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(char32_t(kCp852[i]), cp852[i]) << "852 byte " << 0x80 + i;
    EXPECT_EQ(char32_t(kIso88592[i]), iso[i]) << "8859-2 byte " << 0x80 + i;
    // The expected Kamenický character is built the same way the Kamenicky codec builds it.
    const char32_t kam = i < 0x30 ? KamenickyLetters()[i] : cp437[i];
    EXPECT_EQ(char32_t(kKamenicky[i]), kam) << "Kamenicky byte " << 0x80 + i;
  }
}

// Parses rows written as "source→output; ...". A source or output is one
// character, a byte as "(0x81)", or a name; an output may carry its target
// byte as "∙ (0xF9)".
std::map<char32_t, std::string> ParseExceptions(const std::string& rows) {
  // The names let rows mention characters that cannot stand as themselves in the row text, such as
  // a space or the separators.
  const std::map<std::string, std::string> names = {
      {"space", " "}, {"quote", "\""}, {"apostrophe", "'"}, {"vertical bar", "|"},
      {"no-break space", "\u00A0"}, {"soft hyphen", "\u00AD"}};
  std::map<char32_t, std::string> out;
  size_t pos = 0;
  while (pos < rows.size()) {
    // Rows are split at "; ". The last row runs to the end of the string, and pos then passes the
    // size, which ends the loop. An empty string gives an empty map.
    size_t end = rows.find("; ", pos);
    if (end == std::string::npos) end = rows.size();
    const std::string row = rows.substr(pos, end - pos);
    pos = end + 2;
    const size_t arrow = row.find("→");
    EXPECT_NE(arrow, std::string::npos) << row;
    // "→" takes 3 bytes in UTF-8, so the output starts 3 bytes after the arrow.
    std::string from = row.substr(0, arrow), to = row.substr(arrow + 3);
    char32_t source;
    // "(0x81)" reads as the two hex digits after "(0x", giving 0x81.
    if (from.starts_with("(0x")) source = std::stoi(from.substr(3, 2), nullptr, 16);
    else source = Utf8ToUtf32(names.contains(from) ? names.at(from) : from).at(0);
    // A repeated source overwrites the earlier row, which is why ExceptionListsHaveEveryRow counts
    // the rows.
    out[source] = names.contains(to) ? names.at(to) : to;
  }
  return out;
}

// The output byte of a parsed exception row, in the target code page.
unsigned char ExceptionByte(const std::string& to, const Codec& target) {
  // An output written with its byte, such as "∙ (0xF9)", gives that byte directly, here 0xF9,
  // without encoding the character.
  if (const size_t at = to.find(" (0x"); at != std::string::npos)
    return static_cast<unsigned char>(std::stoi(to.substr(at + 4, 2), nullptr, 16));
  // Any other output is encoded in the target code page; it must be encodable, because the result
  // is dereferenced.
  return *target.encode(Utf8ToUtf32(to).at(0));
}

const char kLatin2ToWin1250Rows[] =
    "¬→space; ░→space; ▒→space; ▓→space; │→space; ┤→space; ╣→space; ║→space; ╗→space; "
    "╝→space; ┐→space; └→space; ┴→space; ┬→space; ├→space; ─→space; ┼→space; ╚→space; "
    "╔→space; ╩→space; ╦→space; ╠→space; ═→space; ╬→space; ┘→space; ┌→space; █→space; "
    "▄→space; ▀→space; ´→apostrophe; ■→space; no-break space→space";

const char kWin1250ToLatin2Rows[] =
    "€→space; (0x81)→space; ‚→,; (0x83)→space; „→space; …→space; †→space; ‡→space; "
    "(0x88)→^; ‰→space; ‹→<; (0x90)→space; ‘→space; ’→space; “→space; ”→space; •→space; "
    "–→space; —→space; (0x98)→~; ™→space; ›→>; no-break space→space; ˇ→space; ˘→space; "
    "Ł→L; ¤→space; Ą→space; ¦→vertical bar; §→space; ¨→space; ©→space; Ş→S; «→space; "
    "¬→space; soft hyphen→-; ®→space; Ż→Z; °→space; ±→space; ˛→space; ł→space; ´→space; "
    "µ→space; ¶→space; ·→space; ¸→space; ą→a; ş→s; »→space; ˝→quote; ż→z; Â→A; Ă→A; "
    "Ä→A; Ç→C; Ę→E; Ë→E; Î→I; Đ→D; Ô→O; Ő→O; Ö→O; ×→space; Ů→U; Ű→U; Ü→U; Ţ→T; "
    "ß→space; â→a; ă→a; ä→a; ç→c; ę→e; ë→e; î→i; đ→d; ô→o; ő→o; ö→o; ÷→space; ű→u; "
    "ü→u; ţ→space; ˙→space";

const char kWin1250ToKamenickyRows[] =
    "€→space; (0x81)→space; ‚→,; (0x83)→space; „→quote; …→space; †→space; ‡→space; "
    "(0x88)→space; ‰→space; ‹→<; Ś→S; Ź→Z; (0x90)→space; ‘→apostrophe; ’→apostrophe; "
    "“→quote; ”→quote; •→∙ (0xF9); –→-; —→-; (0x98)→space; ™→space; ›→>; ś→s; ź→z; "
    "no-break space→space; ˇ→space; ˘→space; Ł→L; ¤→space; Ą→A; ¦→vertical bar; "
    "¨→space; ©→space; Ş→S; ¬→space; soft hyphen→-; ®→space; Ż→Z; °→space; ˛→space; "
    "ł→l; ´→apostrophe; ¶→π (0xE3); ¸→,; ą→a; ş→s; ˝→quote; ż→z; Â→A; Ă→A; Ć→C; Ç→C; "
    "Ę→E; Ë→E; Î→I; Đ→D; Ń→N; Ő→Ö; ×→space; Ű→Ü; Ţ→T; â→a; ă→a; ć→c; ç→c; ę→e; ë→e; "
    "î→i; đ→d; ń→n; ő→ö; ű→ü; ţ→t; ˙→space";

// `source` decodes each input byte, `target` encodes the expected output, and `convert` is the
// function under test.
struct TableCase {
  const char* name;
  std::string (*convert)(std::string_view);
  Codec source, target;
  const char* exceptionRows;
};

// Every byte 0x80..0xFF: the exception row when there is one, else the same
// character in the target, else a space.
TEST(TableConversions, FollowTheStandardCorrespondenceExceptTheListedRows) {
  const TableCase cases[] = {
      {"852 to 1250", Latin2ToWin1250, IconvCodec("CP852"), Win1250(), kLatin2ToWin1250Rows},
      {"1250 to 852", Win1250ToLatin2, Win1250(), IconvCodec("CP852"), kWin1250ToLatin2Rows},
      {"1250 to Kamenicky", Win1250ToKamenicky, Win1250(), Kamenicky(), kWin1250ToKamenickyRows},
      // Kamenický box drawing and no-break space go to Windows as from 852.
      {"Kamenicky to 1250", KamenickyToWin1250, Kamenicky(), Win1250(), kLatin2ToWin1250Rows},
      {"Kamenicky to 852", KamenickyToLatin2, Kamenicky(), IconvCodec("CP852"), ""},
      {"8859-2 to 1250", Iso88592ToWin1250, IconvCodec("ISO-8859-2"), Win1250(), ""},
  };
  for (const TableCase& c : cases) {
    const auto exceptions = ParseExceptions(c.exceptionRows);
    // The function converts all 128 high bytes at once and must give one byte per input byte.
    const std::string got = c.convert(AllHighBytes());
    ASSERT_EQ(got.size(), 128u) << c.name;
    for (int b = 0x80; b < 0x100; ++b) {
      const auto source = c.source.decode(static_cast<unsigned char>(b));
      // Every source byte must decode. This is why Win1250 maps its undefined bytes to C1
      // controls.
      ASSERT_TRUE(source.has_value()) << c.name << " byte " << b;
      unsigned char expected = ' ';
      if (exceptions.contains(*source)) expected = ExceptionByte(exceptions.at(*source), c.target);
      // C1 control characters have no counterpart in a text.
      else if (const auto same = c.target.encode(*source); same && *source >= 0xA0) expected = *same;
      EXPECT_EQ(static_cast<unsigned char>(got[b - 0x80]), expected)
          << c.name << " byte 0x" << std::hex << b;
    }
  }
}

// Guards the row parser: a lost or merged row would hide a wrong byte.
TEST(TableConversions, ExceptionListsHaveEveryRow) {
  // ParseExceptions folds duplicates and a missing "; " merges two rows, so either would show up
  // here as a smaller count.
  EXPECT_EQ(ParseExceptions(kLatin2ToWin1250Rows).size(), 32u);
  EXPECT_EQ(ParseExceptions(kWin1250ToLatin2Rows).size(), 85u);
  EXPECT_EQ(ParseExceptions(kWin1250ToKamenickyRows).size(), 76u);
}

TEST(Conversions, EmptyStaysEmptyAndAsciiIsUnchanged) {
  // Every registered conversion must leave empty input empty and all 128 bytes below 0x80 as they
  // are.
  for (const TextConversion& c : TextConversions()) {
    EXPECT_EQ(c.convert(""), "") << c.objectName;
    EXPECT_EQ(c.convert(Ascii()), Ascii()) << c.objectName;
  }
}

TEST(Conversions, CzechPhraseRoundTripsThroughTheDosCodePages) {
  // The phrase is converted to Windows-1250 once, then must survive a trip through 852 and through
  // Kamenický. Kamenický to 852 must also agree with the direct conversion from 1250 to 852.
  const std::string phrase = Utf8ToWin1250("Příliš žluťoučký kůň úpěl ďábelské ódy. PŘÍLIŠ ŽLUŤOUČKÝ KŇ");
  ASSERT_EQ(Win1250ToUtf8(phrase), "Příliš žluťoučký kůň úpěl ďábelské ódy. PŘÍLIŠ ŽLUŤOUČKÝ KŇ");
  EXPECT_EQ(Latin2ToWin1250(Win1250ToLatin2(phrase)), phrase);
  EXPECT_EQ(KamenickyToWin1250(Win1250ToKamenicky(phrase)), phrase);
  EXPECT_EQ(KamenickyToLatin2(Win1250ToKamenicky(phrase)), Win1250ToLatin2(phrase));
}

TEST(Conversions, CapitalURingLosesItsRingIn852) {
  // The capital letter becomes a plain "U", as its "Ů→U" exception row says, while the small
  // letter keeps a byte of its own.
  EXPECT_EQ(Win1250ToLatin2("\xD9\xF9"), "U\x85");  // Ů ů
}

TEST(Utf8ToWin1250, DecodesAndReplacesWhatItCannotMap) {
  struct Case { std::string in, out; };
  // A byte-order mark at the start is dropped. A character without a Windows-1250 byte, a broken
  // or cut sequence and a code point outside the BMP each become a single '?'.
  const Case cases[] = {
      {"\xC5\x99", "\xF8"},                            // ř
      {"\xEF\xBB\xBF<a>\xC5\xA0</a>", "<a>\x8A</a>"},  // byte-order mark dropped, Š
      {"\xE2\x82\xAC 1", "\x80 1"},                     // €
      {"\xE2\x98\xBA!", "?!"},                          // a smiley has no Windows-1250 byte
      {"a\xC5(z", "a?(z"},                              // broken sequence
      {"\xF0\x9F\x98\x80", "?"},                        // outside the BMP
      {"\xC5", "?"},                                    // cut at the end
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToWin1250(c.in), c.out) << c.in;
}

TEST(Win1250ToUtf8, EncodesEveryByteAndRoundTrips) {
  // All 256 bytes, the undefined ones included, must survive a trip to UTF-8 and back.
  const std::string all = Ascii() + AllHighBytes();
  const std::string utf8 = Win1250ToUtf8(all);
  EXPECT_EQ(Utf8ToWin1250(utf8), all);
  EXPECT_EQ(Win1250ToUtf8("\xF8\x9E"), "řž");
}

}  // namespace
