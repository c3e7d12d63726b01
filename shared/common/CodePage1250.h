#pragma once
// Windows-1250 <-> Unicode. Every text inside the programs is Windows-1250
// bytes; this is the one place that knows the code page. The five bytes the
// code page leaves undefined map to the C1 controls of the same value, so every
// byte survives a round trip.

#include <string>
#include <string_view>

// The Unicode code point of a Windows-1250 byte.
char32_t Cp1250ToUnicode(unsigned char byte);

// The Windows-1250 byte of a code point, or -1 when the code page lacks it.
int UnicodeToCp1250(char32_t codePoint);

// Byte-string conversions through UTF-8. A character that Windows-1250 lacks
// becomes `replacement`; malformed UTF-8 bytes each become `replacement` too.
std::string Cp1250ToUtf8(std::string_view cp1250);
std::string Utf8ToCp1250(std::string_view utf8, char replacement = '?');
// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or code points past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
