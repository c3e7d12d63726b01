/*
 * Checks the Windows-1250 conversions against glibc's iconv table byte by byte. It also covers
 * round trips of all 256 bytes through UTF-8 and QString, Czech text, characters the code page
 * lacks, and malformed UTF-8. Undefined bytes are expected to map to the control code point with
 * the same number, which keeps every byte reversible.
 */
#include "CodePage1250.h"
#include "QtText.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

// glibc's own CP1250 table, as an independent reference. Returns 0 for the
// bytes the code page leaves undefined.
char32_t iconvCp1250(unsigned char byte) {
  // A fresh converter is opened for each byte, so no state carries over between calls. 0xFFFFFFFF
  // is no code point, so it marks a missing converter separately from the 0 used for an undefined
  // byte.
  iconv_t cd = iconv_open("UTF-32LE", "CP1250");
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0xFFFFFFFF;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  size_t inLeft = 1, outLeft = 4;
  const size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  // iconv answers -1 for a byte the code page leaves undefined.
  if (rc == static_cast<size_t>(-1)) return 0;
  // Joins the four little-endian output bytes into one value; for example, 0x60, 0x01, 0, 0 give
  // 0x0160.
  return char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
}

TEST(CodePage1250, MatchesTheSystemTableAndMapsUndefinedBytesToC1) {
  for (int b = 0; b < 256; ++b) {
    const char32_t expected = iconvCp1250(static_cast<unsigned char>(b));
    ASSERT_NE(expected, 0xFFFFFFFFu) << "iconv lacks CP1250";
    // Byte 0 also yields 0 from iconv, but the undefined-byte rule expects char32_t(0) for it too,
    // so both branches agree.
    if (expected == 0)
      EXPECT_EQ(Cp1250ToUnicode(static_cast<unsigned char>(b)), char32_t(b)) << "byte " << b;
    else
      EXPECT_EQ(Cp1250ToUnicode(static_cast<unsigned char>(b)), expected) << "byte " << b;
  }
}

TEST(CodePage1250, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The string holds every byte, including NUL and the undefined ones, and must come back
  // unchanged through both UTF-8 and QString.
  EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
  EXPECT_EQ(ToCp1250(FromCp1250(all)), all);
  // UnicodeToCp1250 returns an int, with -1 for a missing character, so an equal result also shows
  // that no byte was reported as missing.
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(UnicodeToCp1250(Cp1250ToUnicode(static_cast<unsigned char>(b))), b);
}

TEST(CodePage1250, CzechTextAndMissingCharacters) {
  const std::string czech = "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2";  // Příliš žluťoučký kůň
  EXPECT_EQ(Cp1250ToUtf8(czech), "Příliš žluťoučký kůň");
  EXPECT_EQ(Utf8ToCp1250("Příliš žluťoučký kůň"), czech);
  EXPECT_EQ(FromCp1250(czech), QString::fromUtf8("Příliš žluťoučký kůň"));
  // Characters outside the code page, including one outside the BMP.
  EXPECT_EQ(Utf8ToCp1250("a\xE2\x82\xBD" "b"), "a?b");   // rouble sign
  // A character outside the BMP is a surrogate pair in QString, yet it yields one '?', just as the
  // three-byte rouble sign does.
  EXPECT_EQ(ToCp1250(QString::fromUtf8("x😀y")), "x?y");
  EXPECT_EQ(UnicodeToCp1250(0x1F600), -1);
}

// Each invalid byte gives its own '?': an overlong pair gives two and an encoded surrogate gives
// three. A bad continuation gives one '?' and the following '(' is kept.
TEST(CodePage1250, MalformedUtf8BecomesReplacementBytes) {
  struct Case { std::string in, out; };
  const Case cases[] = {
      {"\xC3", "?"},              // truncated at the end
      {"\xC3(", "?("},            // bad continuation
      {"\xC0\x80", "??"},         // overlong
      {"\xED\xA0\x80", "???"},    // surrogate
      {"\xFF", "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1250(c.in), c.out);
}

}  // namespace
