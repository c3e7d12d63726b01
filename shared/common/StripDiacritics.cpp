/*
 * Maps each byte through a 128-entry table indexed by the byte minus 0x80. Bytes below 0x80 are
 * returned as they are, so every string keeps its length.
 */
#include "StripDiacritics.h"

namespace {

// One output byte for each of 0x80..0xFF, sixteen to a row.
constexpr char kTable[128] = {
    '@', '@', ',', 'f', '"', '.', '@', '@', '^', '%', 'S', '<', 'S', 'T', 'Z', 'Z',   // 0x80
    ' ', '\'', '\'', '"', '"', '.', '_', '_', '"', '@', 's', '>', 's', 't', 'z', 'z',  // 0x90
    ' ', '^', '"', 'L', ' ', 'A', '|', '@', '"', '@', 'S', '"', ' ', ' ', '@', 'Z',   // 0xA0
    '"', '+', ',', 'l', '\'', 'm', ' ', '.', ',', 'a', 's', '"', 'L', '"', 'l', 'z',  // 0xB0
    'R', 'A', 'A', 'A', 'A', 'L', 'C', 'C', 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'D',   // 0xC0
    'D', 'N', 'N', 'O', 'O', 'O', 'O', 'x', 'R', 'U', 'U', 'U', 'U', 'Y', 'T', '@',   // 0xD0
    'r', 'a', 'a', 'a', 'a', 'l', 'c', 'c', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'd',   // 0xE0
    'd', 'n', 'n', 'o', 'o', 'o', 'o', '/', 'r', 'u', 'u', 'u', 'u', 'y', 't', ' ',   // 0xF0
};

}  // namespace

// The caller's cast to unsigned char keeps bytes 0x80-0xFF from turning negative before the range
// test. For example, byte 0xC0 reads kTable[0x40].
char StripDiacriticsByte(unsigned char byte) {
  return byte < 0x80 ? static_cast<char>(byte) : kTable[byte - 0x80];
}

std::string StripDiacritics(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = StripDiacriticsByte(static_cast<unsigned char>(c));
  return out;
}
