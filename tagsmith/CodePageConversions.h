#pragma once
// Conversions of a whole text between the Czech code pages. Each takes and
// returns bytes; none can fail, and a character the target lacks becomes a
// replacement byte, so the length of a table conversion never changes.

#include <array>
#include <string>
#include <string_view>

// Undecodable UTF-8 and characters Windows-1250 lacks become "?"; a leading
// byte-order mark is dropped.
std::string Utf8ToWin1250(std::string_view text);
std::string Win1250ToUtf8(std::string_view text);

// Table conversions: bytes below 0x80 never change.
std::string Latin2ToWin1250(std::string_view text);     // code page 852
std::string Win1250ToLatin2(std::string_view text);
std::string KamenickyToWin1250(std::string_view text);
std::string Win1250ToKamenicky(std::string_view text);
std::string KamenickyToLatin2(std::string_view text);
std::string Iso88592ToWin1250(std::string_view text);

// The conversions in the order of the "Formát" menu.
struct TextConversion {
  const char* objectName;
  const char* caption;  // UTF-8
  std::string (*convert)(std::string_view);
};
const std::array<TextConversion, 8>& TextConversions();
