#pragma once
// Which character set a fetched page is written in, and its text in
// Windows-1250. A page says it in its Content-Type header or in a <meta> of
// its head; a page that says nothing is taken as UTF-8 when its bytes are
// valid UTF-8, else as Windows-1250.

#include <string>
#include <string_view>

// The declared charset in lower case ("utf-8", "windows-1250"); empty when
// the header block and the page's head name none.
std::string DeclaredCharset(std::string_view headers, std::string_view page);

// The page in Windows-1250: converted from its declared charset (or from
// UTF-8 by the rule above); letters the code page lacks are spelled in Latin.
std::string PageToCp1250(std::string_view page, std::string_view headers = {});

// Bytes written in `charset` as UTF-8 (for a JSON record of a page that is not
// UTF-8). Text in UTF-8, or in a charset that is not known, stays as it is.
std::string CharsetToUtf8(std::string_view bytes, std::string_view charset);
