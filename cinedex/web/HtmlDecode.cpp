/*
 * Decodes the HTML character references of Windows-1250 page text, two-byte UTF-8 escapes of
 * letters written with "%" or "=", and, when asked, paragraph and line-break tags. Tables() builds
 * four maps once on first use, from a few fixed rows and two entity tables. DecodeHtmlText scans
 * the text once; at each "&", "%", "=" or "<" it looks up the candidate form in the matching map,
 * and any byte that starts no known form is copied as is. Utf8ToAnsiText only forwards to a
 * conversion.
 */
#include "HtmlDecode.h"

#include <cstdio>
#include <string>
#include <unordered_map>

#include "CodePage1250.h"
#include "HtmlEntityTable.h"
#include "Transliteration.h"
#include "TextFields.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// One left-to-right pass decodes every reference of the page once. Replacing
// the rows one after another over the whole text would differ where an output
// completes a later row's form: "&&ecirc;th;" would become "&eth;" and then
// "d", decoding the page twice. No two forms can overlap in a text (a
// reference holds one "&", an escape's second byte is never a first one), so
// the pass needs no order among the rows.
struct TDecodeTables {
  std::unordered_map<std::string, std::string> breaks;       // lower-case keys
  std::unordered_map<std::string, std::string> exactNames;   // case-sensitive
  std::unordered_map<std::string, std::string> foldedRefs;   // lower-case keys
  std::unordered_map<std::string, std::string> utf8Escapes;  // upper-case keys
  size_t longestRef = 0;

  // Stored under its lower-case key, so a lowered lookup matches any letter case. longestRef
  // bounds the search for ";" in DecodeHtmlText.
  void addFolded(const std::string& form, std::string_view output) {
    foldedRefs.emplace(Lower(form), output);
    longestRef = std::max(longestRef, form.size());
  }
  void addExact(const std::string& form, std::string_view output) {
    exactNames.emplace(form, output);
    longestRef = std::max(longestRef, form.size());
  }
  // Both decimal and upper-hex forms are registered: 0x27 gives "&#39;" and "&#x27;". Folding also
  // accepts "&#X27;" and lower-case hex digits.
  void addNumeric(char32_t codePoint, std::string_view output) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "&#%u;", static_cast<unsigned>(codePoint));
    addFolded(buf, output);
    std::snprintf(buf, sizeof buf, "&#x%X;", static_cast<unsigned>(codePoint));
    addFolded(buf, output);
  }
};

const TDecodeTables& Tables() {
  static const TDecodeTables tables = [] {
    TDecodeTables t;
    for (const char* tag : {"<br />", "<br/>", "<br>", "<p/>", "<p>", "</p>"}) t.breaks.emplace(tag, "\r");
    t.addNumeric(0x20, " ");
    t.addNumeric(0x22, "\"");
    for (const char* name : {"&bdquo;", "&ldquo;", "&quot;"}) t.addFolded(name, "\"");
    t.addNumeric(0x26, " ");  // an ampersand would start a new reference
    t.addNumeric(0x27, "'");
    t.addFolded("&#039;", "'");
    t.addFolded("&lt;", "<");
    t.addFolded("&gt;", ">");
    t.addFolded("&brvbar;", "|");

    for (const THtmlSymbol& s : HtmlSymbolTable()) {
      // An empty Output means the single Windows-1250 byte for the code point.
      const std::string output =
          s.Output.empty() ? std::string(1, static_cast<char>(UnicodeToCp1250(s.CodePoint))) : std::string(s.Output);
      t.addNumeric(s.CodePoint, output);
      const std::string name = "&" + std::string(s.Name) + ";";
      // These two names match only as written; every other symbol name matches in any case.
      if (s.Name == "times" || s.Name == "divide") {
        t.addExact(name, output);
      } else {
        t.addFolded(name, output);
      }
    }

    for (const THtmlLetter& l : HtmlLetterTable()) {
      t.addNumeric(l.CodePoint, l.Output);
      const std::string name = "&" + std::string(l.Name) + ";";
      // Letter names are case-sensitive because case tells capital from small, as in "&Eacute;"
      // and "&eacute;"; only szlig is folded.
      if (l.Name == "szlig") {
        t.addFolded(name, l.Output);
      } else {
        t.addExact(name, l.Output);
      }
      if (l.HasUtf8Escapes) {
        // The two-byte UTF-8 form, which fits only code points below 0x800. 0xE9 gives lead 0xC3
        // and trail 0xA9, so the keys are "%C3%A9" and "=C3=A9".
        const unsigned lead = 0xC0 | (l.CodePoint >> 6);
        const unsigned trail = 0x80 | (l.CodePoint & 0x3F);
        char buf[16];
        for (char mark : {'%', '='}) {
          std::snprintf(buf, sizeof buf, "%c%02X%c%02X", mark, lead, mark, trail);
          t.utf8Escapes.emplace(buf, l.Output);
        }
      }
    }
    return t;
  }();
  return tables;
}

const std::string* Lookup(const std::unordered_map<std::string, std::string>& map, const std::string& key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

std::string DecodeHtmlText(std::string_view text, bool convertBreaks) {
  const TDecodeTables& t = Tables();
  constexpr size_t kEscapeLength = 6;  // %XX%YY
  constexpr size_t kLongestBreak = 6;  // <br />
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const std::string* replacement = nullptr;
    size_t length = 0;
    if (c == '&') {
      // ";" must lie within longestRef bytes of the "&"; otherwise nothing is looked up and the
      // "&" is copied. The case-sensitive names are tried before the folded ones.
      const size_t semi = text.substr(i, t.longestRef).find(';');
      if (semi != std::string_view::npos) {
        length = semi + 1;
        const std::string_view form = text.substr(i, length);
        replacement = Lookup(t.exactNames, std::string(form));
        if (!replacement) replacement = Lookup(t.foldedRefs, Lower(form));
      }
    } else if (c == '%' || c == '=') {
      // With fewer than six bytes left, the mark is copied as plain text.
      if (text.size() - i >= kEscapeLength) {
        length = kEscapeLength;
        // Upper case lets "%c3%a9" match the stored "%C3%A9".
        replacement = Lookup(t.utf8Escapes, Upper(text.substr(i, length)));
      }
    } else if (c == '<' && convertBreaks) {
      // At most six bytes are searched for ">", enough for the longest tag "<br />"; lowering
      // matches "<BR>".
      const size_t close = text.substr(i, kLongestBreak).find('>');
      if (close != std::string_view::npos) {
        length = close + 1;
        replacement = Lookup(t.breaks, Lower(text.substr(i, length)));
      }
    }
    if (replacement) {
      out += *replacement;
      i += length;
    } else {
      // Only one byte is consumed on a miss, so an "&" right after it starts a fresh lookup:
      // "&&eth;" keeps the first "&" and decodes the rest.
      out += c;
      ++i;
    }
  }
  return out;
}

std::string Utf8ToAnsiText(std::string_view text) { return Utf8ToCp1250Latin(text); }
