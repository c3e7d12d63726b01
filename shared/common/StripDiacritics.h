#pragma once
// Maps every Windows-1250 byte 0x80-0xFF to a plain ASCII look-alike; bytes
// below 0x80 pass unchanged and the length never changes.

#include <string>
#include <string_view>

std::string StripDiacritics(std::string_view text);
char StripDiacriticsByte(unsigned char byte);
