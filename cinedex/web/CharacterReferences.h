#pragma once
// Character references in text that is already Unicode, as the film sites
// leave them inside the strings of their JSON records ("sull&apos;oceano").
// Unlike DecodeHtmlText (the classic pages' table, which works on
// Windows-1250 and keeps what it does not list), every reference becomes its
// own character here, and the code page is met only afterwards.

#include <string>
#include <string_view>

// Decodes numeric references (&#233; &#xE9;) of any character and the named
// ones of markup (&amp; &lt; &gt; &quot; &apos; &nbsp;), of the Latin letters
// and of common punctuation, in one pass: "&amp;apos;" gives "&apos;". A
// reference it does not know stays as written. UTF-8 in, UTF-8 out.
std::string DecodeCharacterReferences(std::string_view utf8);
