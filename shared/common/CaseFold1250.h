#pragma once
// Upper case of Windows-1250 text by Unicode's rules for each letter, Czech
// letters included: the one fold the suite compares "ignoring case" with.

#include <string>
#include <string_view>

unsigned char UpperCp1250(unsigned char byte);
std::string UpperCp1250(std::string_view text);
// Equal ignoring letter case.
bool SameIgnoringCase(std::string_view a, std::string_view b);
