#pragma once
// The reference table behind DecodeHtmlText, exposed so the tests can walk
// every row of it.

#include <string_view>
#include <vector>

struct THtmlLetter {
  char32_t CodePoint;
  std::string_view Name;  // without "&" and ";"
  bool HasUtf8Escapes;    // also written as %XX%YY and =XX=YY
  std::string_view Output;
};

struct THtmlSymbol {
  char32_t CodePoint;
  std::string_view Name;
  std::string_view Output;  // empty: the Windows-1250 byte of CodePoint
};

const std::vector<THtmlLetter>& HtmlLetterTable();
const std::vector<THtmlSymbol>& HtmlSymbolTable();
