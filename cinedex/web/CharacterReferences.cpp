/*
 * Decodes HTML character references inside UTF-8 text. DecodeCharacterReferences copies text up to
 * each "&", looks for a ";" within a short window, and hands the text between them to Referenced.
 * Referenced reads numeric forms with from_chars, or looks names up in the table that Names builds
 * once from a fixed list and the two letter arrays. A known character is appended as UTF-8.
 * Otherwise the "&" stays and copying resumes right after it.
 */
#include "CharacterReferences.h"

#include <unicode/utf8.h>

#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>

namespace {

// bytes has room for U8_MAX_LENGTH bytes, the longest UTF-8 sequence, which the unchecked append
// needs. Callers pass only code points that Referenced returned.
void AppendUtf8(std::string& out, char32_t c) {
  char bytes[U8_MAX_LENGTH];
  int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
  out.append(bytes, static_cast<size_t>(length));
}

// The names of HTML's character references for the letters of Latin-1 and
// Latin Extended-A, in code point order from the first one given; an empty
// name is a code point without one.
constexpr std::string_view kLatin1Letters[] = {
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",
    "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave",
    "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",
    "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",
    "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};  // from U+00C0
constexpr std::string_view kLatinExtendedA[] = {
    "Amacr",  "amacr",  "Abreve", "abreve", "Aogon",  "aogon",  "Cacute", "cacute", "Ccirc",  "ccirc",  "Cdot",
    "cdot",   "Ccaron", "ccaron", "Dcaron", "dcaron", "Dstrok", "dstrok", "Emacr",  "emacr",  "",       "",
    "Edot",   "edot",   "Eogon",  "eogon",  "Ecaron", "ecaron", "Gcirc",  "gcirc",  "Gbreve", "gbreve", "Gdot",
    "gdot",   "Gcedil", "",       "Hcirc",  "hcirc",  "Hstrok", "hstrok", "Itilde", "itilde", "Imacr",  "imacr",
    "",       "",       "Iogon",  "iogon",  "Idot",   "imath",  "IJlig",  "ijlig",  "Jcirc",  "jcirc",  "Kcedil",
    "kcedil", "kgreen", "Lacute", "lacute", "Lcedil", "lcedil", "Lcaron", "lcaron", "Lmidot", "lmidot", "Lstrok",
    "lstrok", "Nacute", "nacute", "Ncedil", "ncedil", "Ncaron", "ncaron", "napos",  "ENG",    "eng",    "Omacr",
    "omacr",  "",       "",       "Odblac", "odblac", "OElig",  "oelig",  "Racute", "racute", "Rcedil", "rcedil",
    "Rcaron", "rcaron", "Sacute", "sacute", "Scirc",  "scirc",  "Scedil", "scedil", "Scaron", "scaron", "Tcedil",
    "tcedil", "Tcaron", "tcaron", "Tstrok", "tstrok", "Utilde", "utilde", "Umacr",  "umacr",  "Ubreve", "ubreve",
    "Uring",  "uring",  "Udblac", "udblac", "Uogon",  "uogon",  "Wcirc",  "wcirc",  "Ycirc",  "ycirc",  "Yuml",
    "Zacute", "zacute", "Zdot",   "zdot",   "Zcaron", "zcaron"};  // from U+0100
static_assert(std::size(kLatin1Letters) == 0x100 - 0xC0 && std::size(kLatinExtendedA) == 0x17F - 0x100);

// Built by a static initialiser on the first call. The fixed entries go in first, and emplace
// never replaces a key, so on a repeated name the earlier entry wins. Names match with their case:
// "Auml" and "auml" are different characters.
const std::unordered_map<std::string_view, char32_t>& Names() {
  static const std::unordered_map<std::string_view, char32_t> names = [] {
    std::unordered_map<std::string_view, char32_t> n = {
        {"amp", U'&'},      {"lt", U'<'},       {"gt", U'>'},       {"quot", U'"'},     {"apos", U'\''},
        // A plain space: a name with a no-break space would be a second entry beside the same name in the lists.
        {"nbsp", U' '},     {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},  {"rsquo", 0x2019},
        {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"hellip", 0x2026},
        {"middot", 0x00B7}, {"laquo", 0x00AB},  {"raquo", 0x00BB},  {"copy", 0x00A9},   {"reg", 0x00AE},
        {"deg", 0x00B0},
    };
    char32_t c = 0x00C0;
    for (std::string_view name : kLatin1Letters) n.emplace(name, c++);
    c = 0x0100;
    for (std::string_view name : kLatinExtendedA) {
      // An empty name still uses up its code point, so the names after it keep their places.
      if (!name.empty()) n.emplace(name, c);
      ++c;
    }
    return n;
  }();
  return names;
}

// Zero, the surrogates U+D800 to U+DFFF and anything past U+10FFFF are refused; zero also serves
// as the "none" answer of Referenced.
bool IsCharacter(char32_t c) { return c > 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// The character of the reference text between "&" and ";", or 0 when it names none.
char32_t Referenced(std::string_view body) {
  // "#x" with no digits, trailing text such as "#65a", or a value too large for 32 bits gives 0.
  // Example: "#xE9" reads E9 in base 16, which is 233, é.
  if (body.size() >= 2 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
    return IsCharacter(value) ? value : 0;
  }
  const auto& names = Names();
  const auto it = names.find(body);
  return it == names.end() ? 0 : it->second;
}

// Longer than any reference this knows ("&#x10FFFF;", "&hellip;").
constexpr size_t kLongestReference = 12;

}  // namespace

std::string DecodeCharacterReferences(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t amp = utf8.find('&', i);
    out.append(utf8.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i));
    if (amp == std::string_view::npos) break;
    // semi counts from the "&", so a reference is found only when its ";" lies within the window,
    // which leaves at most ten bytes of body. semi is at least 1.
    const size_t semi = utf8.substr(amp, kLongestReference).find(';');
    const char32_t c = semi == std::string_view::npos ? 0 : Referenced(utf8.substr(amp + 1, semi - 1));
    // An unknown or unfinished reference keeps its "&", so "AT&T" and "&foo;" are copied
    // unchanged.
    if (c == 0) {
      out += '&';
      i = amp + 1;
      continue;
    }
    AppendUtf8(out, c);
    // For "&lt;" semi is 3 and i moves 4 bytes on; decoded text is never scanned again.
    i = amp + semi + 1;
  }
  return out;
}
