#pragma once
// Name comparison used by templates, the data table and the painter's
// element states: without regard to case over Windows-1250.

#include <string_view>

bool SameNameNoCase(std::string_view a, std::string_view b);
// Removes leading and trailing bytes up to the space, as the names are trimmed.
std::string_view TrimName(std::string_view text);
