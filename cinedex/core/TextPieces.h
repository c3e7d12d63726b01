#pragma once
// Byte-text pieces the catalogue code cuts values into.

#include <string>
#include <string_view>
#include <vector>

// `text` without the blanks and control bytes (<= ' ') at either end.
std::string TrimmedText(std::string_view text);

// `text` with the ASCII capitals in lower case; other bytes stay.
std::string AsciiLowerText(std::string_view text);

// The pieces between the separators, the empty ones included: "a,,b" gives
// "a", "", "b" and an empty text gives one empty piece.
std::vector<std::string> SplitAt(std::string_view text, char separator);
