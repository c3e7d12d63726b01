#pragma once
// The User-Agent that every fetch sends. The film sites turn old or unknown
// agents away, so the default is a current desktop browser's string; a user
// may set another in the per-user settings (QSettings of the program, key
// "useragent"), never through the catalogue.

#include <string>
#include <string_view>

// Firefox ESR on Linux.
inline constexpr std::string_view kDefaultFetchAgent =
    "Mozilla/5.0 (X11; Linux x86_64; rv:140.0) Gecko/20100101 Firefox/140.0";

// The per-user "useragent" when it is set and acceptable, else the default.
std::string FetchAgent();

// Printable text only: a line break (or any control character) would start a
// request header of its own.
bool IsAcceptableAgent(std::string_view agent);
