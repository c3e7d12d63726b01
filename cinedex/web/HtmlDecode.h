#pragma once
// Turning the character references and escapes of fetched pages into
// Windows-1250 text.

#include <string>
#include <string_view>

// Replaces the known HTML character references, the %XX%YY and =XX=YY UTF-8
// escapes of Czech letters and, when convertBreaks is set, the <br> and <p>
// tags (each becomes a CR) by Windows-1250 text. Unknown references stay.
std::string DecodeHtmlText(std::string_view text, bool convertBreaks);

// Reads text as UTF-8 and returns it in Windows-1250; letters the code page
// lacks are spelled in Latin, malformed bytes and what has no Latin form
// become "?".
std::string Utf8ToAnsiText(std::string_view text);
