#pragma once
// How the grid reads a cell for each sort type.

#include <cstdint>
#include <string_view>

// A whole integer (blanks around it allowed), or 0 for any other text.
int64_t IntegerSortValue(std::string_view text);
// Milliseconds of a date, a date and time, or a time written in the Czech
// way ("31.12.1999 23:59:59", "31.12.1999", "23:59"); `now` for an empty or
// invalid text.
int64_t DateTimeSortValue(std::string_view text, int64_t now);
