#pragma once
// The joke page: its bytes brought to Windows-1250 and the first joke cut out
// of its HTML.

#include <atomic>
#include <string>
#include <string_view>

// Bytes 0x80–0xBF through the page's own table; the rest unchanged.
std::string ConvertJokeBytes(std::string_view page);

// The first whole joke of a converted page, its lines joined by CR LF; empty
// when the page holds none or stop was set. One pass over the page.
std::string JokeFromPage(std::string_view page, const std::atomic<bool>* stop = nullptr);
