/*
 * Feeds UTF-8 samples through the Windows-1250 encoder into the diacritics stripper. It checks
 * that each input byte gives exactly one ASCII byte. It then checks that every byte from 0x80 up,
 * including the bytes the code page leaves undefined, maps to a printable ASCII character.
 */
#include "StripDiacritics.h"

#include "CodePage1250.h"

#include <gtest/gtest.h>

namespace {

TEST(StripDiacritics, TableCases) {
  struct Case { const char* utf8; const char* expected; };
  const Case cases[] = {
      {"Žluťoučký kůň", "Zlutoucky kun"},
      {"„citát“", "\"citat\""},
      {"ŘEŠÍČ Ďábel Ňůů", "RESIC Dabel Nuu"},
      {"€ ‰ – — × ÷ ß ˙", "@ % _ _ x / @  "},
      {"plain ASCII 123 {}", "plain ASCII 123 {}"},
      {"ĽľĹĺŔŕŐőŰű", "LlLlRrOoUu"},
  };
  for (const Case& c : cases) {
    const std::string in = Utf8ToCp1250(c.utf8);
    const std::string out = StripDiacritics(in);
    // Equal lengths mean no byte is dropped: „ becomes a plain quote and ˙ becomes a space.
    EXPECT_EQ(out.size(), in.size()) << c.utf8;
    EXPECT_EQ(out, c.expected) << c.utf8;
  }
}

TEST(StripDiacritics, EveryHighByteBecomesAscii) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char out = StripDiacriticsByte(static_cast<unsigned char>(b));
    // Strictly above 0x1F and below 0x80 means no control code below 0x20 and no byte with the
    // high bit set.
    EXPECT_GT(static_cast<unsigned char>(out), 0x1F) << b;
    EXPECT_LT(static_cast<unsigned char>(out), 0x80) << b;
  }
  // The undefined bytes have their own cells.
  EXPECT_EQ(StripDiacriticsByte(0x81), '@');
  EXPECT_EQ(StripDiacriticsByte(0x83), 'f');
  EXPECT_EQ(StripDiacriticsByte(0x88), '^');
  EXPECT_EQ(StripDiacriticsByte(0x90), ' ');
  EXPECT_EQ(StripDiacriticsByte(0x98), '"');
}

}  // namespace
