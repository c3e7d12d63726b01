/*
 * Checks DecodeHtmlText, which turns numeric, named, percent-escaped and quoted-printable forms of
 * known letters and symbols into single output bytes or ASCII spellings, and can also turn br and
 * p tags into CR. It also checks Utf8ToAnsiText. The kLetters table drives both the per-letter
 * tests and FormsInRowOrder, a model of the decoder as an ordered list of forms. ReplaceRowByRow
 * applies that model so that text an earlier row produced is never matched again. A random test
 * compares the decoder with the model over thousands of strings built from pieces that make forms,
 * near-forms and overlaps.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "HtmlDecode.h"

namespace {

// One decoder row: the forms a page may use for a single letter and the text every one of them
// decodes to.
struct TLetterRow {
  const char* decimal;
  const char* hex;
  const char* name;
  const char* urlEscape;  // empty when the letter has no escaped forms
  // Empty exactly where urlEscape is empty, since both are read only together.
  const char* quotedPrintable;
  // Either a single byte or a two-letter ASCII spelling such as "AE".
  const char* output;
};

// Every letter the decoder knows, with all its forms as pages write them.
const TLetterRow kLetters[] = {
    {"&#192;", "&#xC0;", "&Agrave;", "", "", "\xC1"},
    {"&#193;", "&#xC1;", "&Aacute;", "%C3%81", "=C3=81", "\xC1"},
    {"&#194;", "&#xC2;", "&Acirc;", "", "", "\xC2"},
    {"&#195;", "&#xC3;", "&Atilde;", "", "", "\x41"},
    {"&#196;", "&#xC4;", "&Auml;", "", "", "\xC4"},
    {"&#197;", "&#xC5;", "&Aring;", "", "", "\x41"},
    {"&#198;", "&#xC6;", "&AElig;", "", "", "AE"},
    {"&#268;", "&#x10C;", "&Ccaron;", "%C4%8C", "=C4=8C", "\xC8"},
    {"&#199;", "&#xC7;", "&Ccedil;", "", "", "\xC7"},
    {"&#270;", "&#x10E;", "&Dcaron;", "%C4%8E", "=C4=8E", "\xCF"},
    {"&#200;", "&#xC8;", "&Egrave;", "", "", "\xC9"},
    {"&#201;", "&#xC9;", "&Eacute;", "%C3%89", "=C3=89", "\xC9"},
    {"&#282;", "&#x11A;", "&Ecaron;", "%C4%9A", "=C4=9A", "\xCC"},
    {"&#202;", "&#xCA;", "&Ecirc;", "", "", "\x45"},
    {"&#203;", "&#xCB;", "&Euml;", "", "", "\xCB"},
    {"&#204;", "&#xCC;", "&Igrave;", "", "", "\xCD"},
    {"&#205;", "&#xCD;", "&Iacute;", "%C3%8D", "=C3=8D", "\xCD"},
    {"&#206;", "&#xCE;", "&Icirc;", "", "", "\xCE"},
    {"&#207;", "&#xCF;", "&Iuml;", "", "", "\x49"},
    {"&#208;", "&#xD0;", "&ETH;", "", "", "\x44"},
    {"&#327;", "&#x147;", "&Ncaron;", "%C5%87", "=C5=87", "\xD2"},
    {"&#209;", "&#xD1;", "&Ntilde;", "", "", "\x4E"},
    {"&#210;", "&#xD2;", "&Ograve;", "", "", "\xD3"},
    {"&#211;", "&#xD3;", "&Oacute;", "%C3%93", "=C3=93", "\xD3"},
    {"&#212;", "&#xD4;", "&Ocirc;", "", "", "\xD4"},
    {"&#213;", "&#xD5;", "&Otilde;", "", "", "\x4F"},
    {"&#214;", "&#xD6;", "&Ouml;", "", "", "\xD6"},
    {"&#216;", "&#xD8;", "&Oslash;", "", "", "\x4F"},
    {"&#344;", "&#x158;", "&Rcaron;", "%C5%98", "=C5=98", "\xD8"},
    {"&#352;", "&#x160;", "&Scaron;", "%C5%A0", "=C5=A0", "\x8A"},
    {"&#356;", "&#x164;", "&Tcaron;", "%C5%A4", "=C5=A4", "\x8D"},
    {"&#217;", "&#xD9;", "&Ugrave;", "", "", "\xDA"},
    {"&#218;", "&#xDA;", "&Uacute;", "%C3%9A", "=C3=9A", "\xDA"},
    {"&#366;", "&#x16E;", "&Uring;", "%C5%AE", "=C5=AE", "\xD9"},
    {"&#219;", "&#xDB;", "&Ucirc;", "", "", "\x55"},
    {"&#220;", "&#xDC;", "&Uuml;", "", "", "\xDC"},
    {"&#221;", "&#xDD;", "&Yacute;", "%C3%9D", "=C3=9D", "\xDD"},
    {"&#381;", "&#x17D;", "&Zcaron;", "%C5%BD", "=C5=BD", "\x8E"},
    {"&#223;", "&#xDF;", "&szlig;", "", "", "\xDF"},
    {"&#224;", "&#xE0;", "&agrave;", "", "", "\xE1"},
    {"&#225;", "&#xE1;", "&aacute;", "%C3%A1", "=C3=A1", "\xE1"},
    {"&#226;", "&#xE2;", "&acirc;", "", "", "\xE2"},
    {"&#227;", "&#xE3;", "&atilde;", "", "", "\x61"},
    {"&#228;", "&#xE4;", "&auml;", "", "", "\xE4"},
    {"&#229;", "&#xE5;", "&aring;", "", "", "\x61"},
    {"&#230;", "&#xE6;", "&aelig;", "", "", "ae"},
    {"&#269;", "&#x10D;", "&ccaron;", "%C4%8D", "=C4=8D", "\xE8"},
    {"&#231;", "&#xE7;", "&ccedil;", "", "", "\xE7"},
    {"&#271;", "&#x10F;", "&dcaron;", "%C4%8F", "=C4=8F", "\xEF"},
    {"&#232;", "&#xE8;", "&egrave;", "", "", "\xE9"},
    {"&#233;", "&#xE9;", "&eacute;", "%C3%A9", "=C3=A9", "\xE9"},
    {"&#283;", "&#x11B;", "&ecaron;", "%C4%9B", "=C4=9B", "\xEC"},
    {"&#234;", "&#xEA;", "&ecirc;", "", "", "\x65"},
    {"&#235;", "&#xEB;", "&euml;", "", "", "\xEB"},
    {"&#236;", "&#xEC;", "&igrave;", "", "", "\xED"},
    {"&#237;", "&#xED;", "&iacute;", "%C3%AD", "=C3=AD", "\xED"},
    {"&#238;", "&#xEE;", "&icirc;", "", "", "\xEE"},
    {"&#239;", "&#xEF;", "&iuml;", "", "", "\x69"},
    {"&#240;", "&#xF0;", "&eth;", "", "", "\x64"},
    {"&#328;", "&#x148;", "&ncaron;", "%C5%88", "=C5=88", "\xF2"},
    {"&#241;", "&#xF1;", "&ntilde;", "", "", "\x6E"},
    {"&#242;", "&#xF2;", "&ograve;", "", "", "\xF3"},
    {"&#243;", "&#xF3;", "&oacute;", "%C3%B3", "=C3=B3", "\xF3"},
    {"&#244;", "&#xF4;", "&ocirc;", "", "", "\xF4"},
    {"&#245;", "&#xF5;", "&otilde;", "", "", "\x6F"},
    {"&#246;", "&#xF6;", "&ouml;", "", "", "\xF6"},
    {"&#345;", "&#x159;", "&rcaron;", "%C5%99", "=C5=99", "\xF8"},
    {"&#353;", "&#x161;", "&scaron;", "%C5%A1", "=C5=A1", "\x9A"},
    {"&#357;", "&#x165;", "&tcaron;", "%C5%A5", "=C5=A5", "\x9D"},
    {"&#249;", "&#xF9;", "&ugrave;", "", "", "\xFA"},
    {"&#250;", "&#xFA;", "&uacute;", "%C3%BA", "=C3=BA", "\xFA"},
    {"&#367;", "&#x16F;", "&uring;", "%C5%AF", "=C5=AF", "\xF9"},
    {"&#251;", "&#xFB;", "&ucirc;", "", "", "\x75"},
    {"&#252;", "&#xFC;", "&uuml;", "", "", "\xFC"},
    {"&#253;", "&#xFD;", "&yacute;", "%C3%BD", "=C3=BD", "\xFD"},
    {"&#255;", "&#xFF;", "&yuml;", "", "", "\x79"},
    {"&#382;", "&#x17E;", "&zcaron;", "%C5%BE", "=C5=BE", "\x9E"},
};

// Lowercases only A to F, so "&#xC0;" becomes "&#xc0;" and "%C3%81" becomes "%c3%81" while x, #
// and % stay; it is applied to hex forms and escapes, not to names.
std::string LowerHexDigits(std::string form) {
  for (char& c : form) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  }
  return form;
}

// Each row is tried in five reference forms inside "<...>" and, when it has escapes, in four
// escape forms inside "x...y", so a match must consume exactly its form and leave its neighbours
// untouched.
TEST(DecodeHtmlText, EveryLetterRowInEveryForm) {
  for (const TLetterRow& row : kLetters) {
    SCOPED_TRACE(row.name);
    std::string hexUpperX = row.hex;
    // Index 2 is the x after "&#", which gives the "&#X" spelling of the same reference.
    hexUpperX[2] = 'X';
    for (const std::string& form : {std::string(row.decimal), std::string(row.hex), hexUpperX,
                                   LowerHexDigits(row.hex), std::string(row.name)}) {
      EXPECT_EQ(DecodeHtmlText("<" + form + ">", false), "<" + std::string(row.output) + ">") << form;
    }
    if (*row.urlEscape) {
      for (const std::string& form : {std::string(row.urlEscape), LowerHexDigits(row.urlEscape),
                                     std::string(row.quotedPrintable), LowerHexDigits(row.quotedPrintable)}) {
        EXPECT_EQ(DecodeHtmlText("x" + form + "y", false), "x" + std::string(row.output) + "y") << form;
      }
    }
  }
}

struct TCase {
  const char* input;
  const char* expected;
};

// "&#38;" and "&#x26;" decode to a space, not to "&", and the three fractions decode to ASCII
// spellings such as "1/2".
TEST(DecodeHtmlText, PunctuationAndSymbolRows) {
  const TCase cases[] = {
      {"&#32;&#x20;", "  "},
      {"&#34;&#x22;&bdquo;&ldquo;&quot;", "\"\"\"\"\""},
      {"&#38;&#x26;", "  "},
      {"&#039;&#39;&#x27;", "'''"},
      {"&lt;&gt;&brvbar;", "<>|"},
      {"&#167;&#xA7;&sect;", "\xA7\xA7\xA7"},
      {"&#168;&#xA8;&uml;", "\xA8\xA8\xA8"},
      {"&#169;&#xA9;&copy;", "\xA9\xA9\xA9"},
      {"&#171;&#xAB;&laquo;", "\xAB\xAB\xAB"},
      {"&#172;&#xAC;&not;", "\xAC\xAC\xAC"},
      {"&#173;&#xAD;&shy;", "\xAD\xAD\xAD"},
      {"&#174;&#xAE;&reg;", "\xAE\xAE\xAE"},
      {"&#176;&#xB0;&deg;", "\xB0\xB0\xB0"},
      {"&#177;&#xB1;&plusmn;", "\xB1\xB1\xB1"},
      {"&#180;&#xB4;&acute;", "\xB4\xB4\xB4"},
      {"&#181;&#xB5;&micro;", "\xB5\xB5\xB5"},
      {"&#182;&#xB6;&para;", "\xB6\xB6\xB6"},
      {"&#183;&#xB7;&middot;", "\xB7\xB7\xB7"},
      {"&#184;&#xB8;&cedil;", "\xB8\xB8\xB8"},
      {"&#187;&#xBB;&raquo;", "\xBB\xBB\xBB"},
      {"&#215;&#xD7;&times;", "\xD7\xD7\xD7"},
      {"&#247;&#xF7;&divide;", "\xF7\xF7\xF7"},
      {"&#188;&#xBC;&frac14;", "1/41/41/4"},
      {"&#189;&#xBD;&frac12;", "1/21/21/2"},
      {"&#190;&#xBE;&frac34;", "3/43/43/4"},
  };
  for (const TCase& c : cases) EXPECT_EQ(DecodeHtmlText(c.input, false), c.expected) << c.input;
}

// On "&#X10c;&#x3c;&#X3E;" only the first reference decodes: the hex forms of "<" and ">" have no
// row, because those two signs come only from "&lt;" and "&gt;".
TEST(DecodeHtmlText, LetterCaseRulesOfEachForm) {
  const TCase cases[] = {
      // Named letters are case-sensitive, but for the sharp s.
      {"&Agrave;", "\xC1"},
      {"&agrave;", "\xE1"},
      {"&AGRAVE;", "&AGRAVE;"},
      {"&SZLIG;", "\xDF"},
      {"&Szlig;", "\xDF"},
      // times and divide are case-sensitive too; the other names are not.
      {"&TIMES;&Divide;", "&TIMES;&Divide;"},
      {"&QUOT;&Bdquo;&LDQUO;&LT;&Gt;&BRVBAR;", "\"\"\"<>|"},
      {"&COPY;&Frac12;&MiDdOt;", "\xA9" "1/2\xB7"},
      // Hexadecimal forms take either x and either digit case.
      {"&#xc1;&#XC1;&#Xc1;", "\xC1\xC1\xC1"},
      {"&#X10c;&#x3c;&#X3E;", "\xC8&#x3c;&#X3E;"},
  };
  for (const TCase& c : cases) EXPECT_EQ(DecodeHtmlText(c.input, false), c.expected) << c.input;
}

// With convertBreaks, each br or p tag form becomes a CR in any letter case, but "<br >" with a
// space and other tags such as "<b>" stay as they are. Without it, the text comes back unchanged.
TEST(DecodeHtmlText, BreaksOnlyWhenAsked) {
  const TCase breaks[] = {
      {"a<BR>b", "a\rb"},
      {"a<br />b<Br/>c<br>d", "a\rb\rc\rd"},
      {"<p>x</P><P/>", "\rx\r\r"},
      {"<b>x</b><br >", "<b>x</b><br >"},
  };
  for (const TCase& c : breaks) {
    EXPECT_EQ(DecodeHtmlText(c.input, true), c.expected) << c.input;
    EXPECT_EQ(DecodeHtmlText(c.input, false), c.input) << c.input;
  }
}

// Only exact known texts decode, so "&amp;", "&nbsp;" and numeric forms with an extra leading zero
// such as "&#x0C1;" are kept as written. "&lt;br&gt;" gives "<br>" and not a CR, because a decoded
// "<" and ">" are not searched again for tags.
TEST(DecodeHtmlText, LeavesUnknownReferencesAndDoesNotDecodeTwice) {
  const TCase cases[] = {
      {"&amp;&#38;x", "&amp; x"},
      {"&nbsp;&#160;&#x0C1;&#0193;&oslash;&#248;", "&nbsp;&#160;&#x0C1;&#0193;&oslash;&#248;"},
      // A decoded "&" would start a new reference, which is why it becomes a space.
      {"&#38;quot;", " quot;"},
      // What a decoded letter leaves behind is text, not a new reference.
      {"&&ecirc;th;", "&eth;"},
      {"&amp;lt;", "&amp;lt;"},
      {"&&atilde;uml;", "&auml;"},
      {"&lt;br&gt;", "<br>"},
      {"&&quot;;&", "&\";&"},
      {"100%C3", "100%C3"},
      // Letters without a row for their escapes keep them.
      {"%C3%80=C3=80%C3%B8", "%C3%80=C3=80%C3%B8"},
      {"a=C3=81", "a\xC1"},
      {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(DecodeHtmlText(c.input, true), c.expected) << c.input;
}

// The decoder read as a table of rows: each form in turn replaced everywhere,
// rows in order, but only in text no earlier row produced. Plain row-by-row
// replacement would decode a second time whatever an output completes
// ("&&ecirc;th;" would end as "d"); the decoder decodes every reference once.
struct TForm {
  std::string text;
  std::string output;
  // When true, both sides are lowercased before comparing. It is false only for "&times;" and for
  // the letter names other than "&szlig;".
  bool ignoreCase;
};

// Lists the forms in the order the decoder is expected to try them. The break tags come first when
// convertBreaks is set, then the symbol rows, then, for each kLetters row, its numeric forms, its
// name and, if present, its escapes.
std::vector<TForm> FormsInRowOrder(bool convertBreaks) {
  std::vector<TForm> forms;
  const auto add = [&forms](std::initializer_list<const char*> texts, const char* output, bool ignoreCase) {
    for (const char* t : texts) forms.push_back({t, output, ignoreCase});
  };
  if (convertBreaks) add({"<br />", "<br/>", "<br>", "<p/>", "<p>", "</p>"}, "\r", true);
  add({"&#32;", "&#x20;"}, " ", true);
  add({"&#34;", "&#x22;", "&bdquo;", "&ldquo;", "&quot;"}, "\"", true);
  add({"&#38;", "&#x26;"}, " ", true);
  add({"&#039;", "&#39;", "&#x27;"}, "'", true);
  add({"&lt;"}, "<", true);
  add({"&gt;"}, ">", true);
  add({"&brvbar;"}, "|", true);
  add({"&#167;", "&#xA7;", "&sect;"}, "\xA7", true);
  add({"&#168;", "&#xA8;", "&uml;"}, "\xA8", true);
  add({"&#215;", "&#xD7;"}, "\xD7", true);
  // The numeric forms of the times sign ignore case but its name does not, so the name needs a row
  // of its own.
  add({"&times;"}, "\xD7", false);
  add({"&#189;", "&#xBD;", "&frac12;"}, "1/2", true);
  for (const TLetterRow& row : kLetters) {
    add({row.decimal, row.hex}, row.output, true);
    // Only "&szlig;" gets a case-blind name row, which is why "&AGRAVE;" stays as written.
    add({row.name}, row.output, std::string(row.name) == "&szlig;");
    if (*row.urlEscape) add({row.urlEscape, row.quotedPrintable}, row.output, true);
  }
  return forms;
}

// Returns false first when fewer than form.text.size() characters remain after at. Bytes go
// through unsigned char before tolower, since pieces such as "\xE8" are negative as a plain char
// on many platforms.
bool SameAt(const std::string& text, size_t at, const TForm& form) {
  if (text.size() - at < form.text.size()) return false;
  for (size_t i = 0; i < form.text.size(); ++i) {
    char a = text[at + i], b = form.text[i];
    if (form.ignoreCase) {
      a = static_cast<char>(std::tolower(static_cast<unsigned char>(a)));
      b = static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
    }
    if (a != b) return false;
  }
  return true;
}

// A piece of the text being decoded; decoded pieces are left alone by later rows.
struct TPiece {
  std::string text;
  // Set on outputs in the exact model. Such pieces are copied through unchanged and never joined
  // with their neighbours.
  bool decoded;
};

// Applies one form at a time across the whole text. Each undecoded piece is scanned left to right,
// matches are cut out without overlap and replaced by the output, and then adjacent undecoded
// pieces are joined. With decodeOutputsAgain true, outputs count as undecoded and join their
// neighbours, so "&&atilde;uml;" becomes "&auml;" and the later "&auml;" row decodes it a second
// time.
std::string ReplaceRowByRow(const std::string& text, const std::vector<TForm>& forms, bool decodeOutputsAgain) {
  std::vector<TPiece> pieces{{text, false}};
  for (const TForm& form : forms) {
    std::vector<TPiece> next;
    for (const TPiece& piece : pieces) {
      if (piece.decoded) {
        next.push_back(piece);
        continue;
      }
      std::string plain;
      for (size_t i = 0; i < piece.text.size();) {
        if (SameAt(piece.text, i, form)) {
          // The plain text before a match may be empty; empty pieces vanish in the join and in the
          // final concatenation.
          next.push_back({plain, false});
          next.push_back({form.output, !decodeOutputsAgain});
          plain.clear();
          i += form.text.size();
        } else {
          plain += piece.text[i++];
        }
      }
      next.push_back({plain, false});
    }
    // Undecoded neighbours join again, so a form may span what a row split.
    pieces.clear();
    for (TPiece& piece : next) {
      if (!pieces.empty() && !pieces.back().decoded && !piece.decoded) {
        pieces.back().text += piece.text;
      } else {
        pieces.push_back(std::move(piece));
      }
    }
  }
  std::string out;
  for (const TPiece& piece : pieces) out += piece.text;
  return out;
}

// The seed is fixed, so every run builds the same 5000 texts of 1 to 12 pieces. ASSERT_EQ stops at
// the first text where the decoder and the model differ and prints it.
TEST(DecodeHtmlText, DecodesEachReferenceOnceInRowOrder) {
  // Pieces that make forms, near-forms and overlaps when strung together.
  const std::vector<std::string> pieces = {"&", "#", "x", "X", ";", "&#", "&#x", "%", "=", "<", ">", "/", " ",
                                           "br", "BR", "p", "C3", "c5", "%C5", "=C3", "81", "A1", "a0", "38",
                                           "39", "039", "193", "C1", "c1", "10C", "amp", "quot", "QUOT", "szlig",
                                           "SZLIG", "times", "Times", "Agrave", "agrave", "AGRAVE", "frac12",
                                           "sect", "lt", "gt", "brvbar", "\xE8", "a", "ecirc", "eth", "th;", "atilde", "uml;"};
  std::mt19937 random(12345);
  const std::vector<TForm> withBreaks = FormsInRowOrder(true);
  const std::vector<TForm> withoutBreaks = FormsInRowOrder(false);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    ASSERT_EQ(DecodeHtmlText(text, true), ReplaceRowByRow(text, withBreaks, false)) << text;
    ASSERT_EQ(DecodeHtmlText(text, false), ReplaceRowByRow(text, withoutBreaks, false)) << text;
  }
  // Where the outputs are decoded again, the results part.
  for (const std::string text : {"&&ecirc;th;", "&&atilde;uml;"}) {
    EXPECT_NE(DecodeHtmlText(text, false), ReplaceRowByRow(text, withoutBreaks, true)) << text;
  }
}

// Multi-byte UTF-8 letters that Windows-1250 has become one byte each. Letters outside it are
// spelled in Latin where possible, and anything else, a truncated sequence included, becomes "?".
TEST(Utf8ToAnsiText, ConvertsToWindows1250AndSpellsOtherLettersInLatin) {
  const TCase cases[] = {
      {"P\xC5\x99\xC3\xAD\xC5\xA1" "ern\xC4\x9B \xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD", "P\xF8\xED\x9A" "ern\xEC \x8Elu\x9Dou\xE8k\xFD"},
      {"\xE2\x80\x9E" "citace\xE2\x80\x9C \xE2\x82\xAC", "\x84" "citace\x93 \x80"},
      {"\xD0\x90\xD0\xBD\xD0\xB4\xD1\x80\xD0\xB5\xD0\xB9 \xC3\xB8 \xE2\x99\xA5", "Andrej o ?"},
      {"bad \xC3 byte", "bad ? byte"},
      {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(Utf8ToAnsiText(c.input), c.expected) << c.input;
}

}  // namespace
