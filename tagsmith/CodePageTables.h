#pragma once
// The upper halves (bytes 0x80..0xFF) of the DOS and ISO code pages, as
// Unicode code points, from their published definitions. Windows-1250 lives
// in shared/common (CodePage1250.h).

#include <array>

using UpperHalf = std::array<char16_t, 128>;

// IBM code page 852 (DOS Latin 2).
extern const UpperHalf kCp852;
// ISO-8859-2; 0x80..0x9F are the C1 control characters.
extern const UpperHalf kIso88592;
// Kamenický: Czech and Slovak letters in 0x80..0xAF, code page 437 above.
extern const UpperHalf kKamenicky;
