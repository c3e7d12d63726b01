#pragma once
// Text from outside (web pages, imported files, typed text) on its way into
// Windows-1250. Letters the code page lacks are spelled in Latin instead of
// being lost as "?": Cyrillic "Чайковский" becomes "Čajkovskij", "ñ" becomes
// "n", "東京" becomes "dong jing". Only what still has no Latin form (a symbol
// such as "♥") becomes "?".

#include <string>
#include <string_view>

// `replaced`, when given, receives the distinct characters that had to be
// replaced, as UTF-8, in order of first appearance (empty when none were).
// Malformed UTF-8 bytes become "?".
std::string Utf8ToCp1250Latin(std::string_view utf8, std::string* replaced = nullptr);
