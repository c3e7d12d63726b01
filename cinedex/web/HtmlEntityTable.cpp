/*
 * Keeps the letter and symbol reference tables as function-local statics, each built on its first
 * call and then handed out by const reference for the rest of the program. A letter row joins a
 * code point and its entity name to the bytes written in its place, and flags the letters that
 * pages also send as UTF-8 escapes. A symbol row may leave its output empty, which asks for the
 * code point's own Windows-1250 byte.
 */
#include "HtmlEntityTable.h"

// Upper- and lower-case forms are separate rows, each with its own name and output. The escape
// flag is set only on the acute, caron and ring letters. Rows are grouped by letter rather than
// sorted by code point (0x010C sits between 0x00C6 and 0x00C7), so a lookup has to walk them and
// cannot binary-search.
const std::vector<THtmlLetter>& HtmlLetterTable() {
  // Letters the code page lacks fall back to a near Czech letter or to ASCII.
  static const std::vector<THtmlLetter> table = {
      {0x00C0, "Agrave", false, "\xC1"}, {0x00C1, "Aacute", true, "\xC1"},  {0x00C2, "Acirc", false, "\xC2"},
      {0x00C3, "Atilde", false, "A"},    {0x00C4, "Auml", false, "\xC4"},   {0x00C5, "Aring", false, "A"},
      {0x00C6, "AElig", false, "AE"},    {0x010C, "Ccaron", true, "\xC8"},  {0x00C7, "Ccedil", false, "\xC7"},
      {0x010E, "Dcaron", true, "\xCF"},  {0x00C8, "Egrave", false, "\xC9"}, {0x00C9, "Eacute", true, "\xC9"},
      {0x011A, "Ecaron", true, "\xCC"},  {0x00CA, "Ecirc", false, "E"},     {0x00CB, "Euml", false, "\xCB"},
      {0x00CC, "Igrave", false, "\xCD"}, {0x00CD, "Iacute", true, "\xCD"},  {0x00CE, "Icirc", false, "\xCE"},
      {0x00CF, "Iuml", false, "I"},      {0x00D0, "ETH", false, "D"},       {0x0147, "Ncaron", true, "\xD2"},
      {0x00D1, "Ntilde", false, "N"},    {0x00D2, "Ograve", false, "\xD3"}, {0x00D3, "Oacute", true, "\xD3"},
      {0x00D4, "Ocirc", false, "\xD4"},  {0x00D5, "Otilde", false, "O"},    {0x00D6, "Ouml", false, "\xD6"},
      {0x00D8, "Oslash", false, "O"},    {0x0158, "Rcaron", true, "\xD8"},  {0x0160, "Scaron", true, "\x8A"},
      {0x0164, "Tcaron", true, "\x8D"},  {0x00D9, "Ugrave", false, "\xDA"}, {0x00DA, "Uacute", true, "\xDA"},
      {0x016E, "Uring", true, "\xD9"},   {0x00DB, "Ucirc", false, "U"},     {0x00DC, "Uuml", false, "\xDC"},
      {0x00DD, "Yacute", true, "\xDD"},  {0x017D, "Zcaron", true, "\x8E"},  {0x00DF, "szlig", false, "\xDF"},
      {0x00E0, "agrave", false, "\xE1"}, {0x00E1, "aacute", true, "\xE1"},  {0x00E2, "acirc", false, "\xE2"},
      {0x00E3, "atilde", false, "a"},    {0x00E4, "auml", false, "\xE4"},   {0x00E5, "aring", false, "a"},
      {0x00E6, "aelig", false, "ae"},    {0x010D, "ccaron", true, "\xE8"},  {0x00E7, "ccedil", false, "\xE7"},
      {0x010F, "dcaron", true, "\xEF"},  {0x00E8, "egrave", false, "\xE9"}, {0x00E9, "eacute", true, "\xE9"},
      {0x011B, "ecaron", true, "\xEC"},  {0x00EA, "ecirc", false, "e"},     {0x00EB, "euml", false, "\xEB"},
      {0x00EC, "igrave", false, "\xED"}, {0x00ED, "iacute", true, "\xED"},  {0x00EE, "icirc", false, "\xEE"},
      {0x00EF, "iuml", false, "i"},      {0x00F0, "eth", false, "d"},       {0x0148, "ncaron", true, "\xF2"},
      {0x00F1, "ntilde", false, "n"},    {0x00F2, "ograve", false, "\xF3"}, {0x00F3, "oacute", true, "\xF3"},
      {0x00F4, "ocirc", false, "\xF4"},  {0x00F5, "otilde", false, "o"},    {0x00F6, "ouml", false, "\xF6"},
      {0x0159, "rcaron", true, "\xF8"},  {0x0161, "scaron", true, "\x9A"},  {0x0165, "tcaron", true, "\x9D"},
      {0x00F9, "ugrave", false, "\xFA"}, {0x00FA, "uacute", true, "\xFA"},  {0x016F, "uring", true, "\xF9"},
      {0x00FB, "ucirc", false, "u"},     {0x00FC, "uuml", false, "\xFC"},   {0x00FD, "yacute", true, "\xFD"},
      {0x00FF, "yuml", false, "y"},      {0x017E, "zcaron", true, "\x9E"},
  };
  // C++ initialises a function-local static once, even when first calls run at the same time, so
  // the returned reference never points at a half-built table.
  return table;
}

// Only symbols with an ASCII spelling carry an output (frac14 becomes "1/4"); every other row
// leaves it empty. These rows are not in code-point order either: the three fractions come after
// 0x00F7.
const std::vector<THtmlSymbol>& HtmlSymbolTable() {
  static const std::vector<THtmlSymbol> table = {
      {0x00A7, "sect", ""},    {0x00A8, "uml", ""},     {0x00A9, "copy", ""},    {0x00AB, "laquo", ""},
      {0x00AC, "not", ""},     {0x00AD, "shy", ""},     {0x00AE, "reg", ""},     {0x00B0, "deg", ""},
      {0x00B1, "plusmn", ""},  {0x00B4, "acute", ""},   {0x00B5, "micro", ""},   {0x00B6, "para", ""},
      {0x00B7, "middot", ""},  {0x00B8, "cedil", ""},   {0x00BB, "raquo", ""},   {0x00D7, "times", ""},
      {0x00F7, "divide", ""},  {0x00BC, "frac14", "1/4"}, {0x00BD, "frac12", "1/2"}, {0x00BE, "frac34", "3/4"},
  };
  // The reference stays valid after return because the table is a static, not a local copy.
  return table;
}
