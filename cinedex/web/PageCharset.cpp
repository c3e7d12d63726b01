/*
 * Finds the charset a page declares, first in the Content-Type header and then in the first 64 KB
 * before "</head", and converts bytes from it. Windows-1250 has its own converter and UTF-8 passes
 * through unchanged; any other name goes to Qt's QStringDecoder, and a name Qt cannot decode
 * leaves the bytes as they are. PageToCp1250 chains the two steps: the page becomes UTF-8, then
 * Windows-1250 with missing letters spelled in Latin.
 */
#include "PageCharset.h"

#include "CodePage1250.h"
#include "FetchUrl.h"
#include "TextFields.h"
#include "Transliteration.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>

namespace {

// The head of a page: a <meta> further on declares nothing.
constexpr size_t kHeadBytes = 64 * 1024;

// Case-insensitive matching of "charset=" and of the charset names relies on this lowered copy.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
  return out;
}

// The value after the first "charset=" of a text, without quotes.
std::string CharsetIn(std::string_view text) {
  const std::string lower = Lower(text);
  const size_t at = lower.find("charset=");
  if (at == std::string::npos) return {};
  // Skips quotes and spaces after "=", so charset="UTF-8" gives "utf-8". The name ends at the
  // first byte that is not a letter, digit, '-', '_', '.' or ':'.
  size_t start = at + 8;
  while (start < lower.size() && (lower[start] == '"' || lower[start] == '\'' || lower[start] == ' ')) ++start;
  size_t end = start;
  while (end < lower.size() && (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '-' ||
                                lower[end] == '_' || lower[end] == '.' || lower[end] == ':'))
    ++end;
  return lower.substr(start, end - start);
}

bool IsUtf8Name(std::string_view charset) { return charset == "utf-8" || charset == "utf8"; }
bool IsCp1250Name(std::string_view charset) {
  return charset == "windows-1250" || charset == "cp1250" || charset == "x-cp1250";
}

}  // namespace

std::string DeclaredCharset(std::string_view headers, std::string_view page) {
  // The header wins over the page. A <meta> after "</head" or beyond the first 64 KB is not seen;
  // with no "</head", all of those 64 KB are searched.
  if (std::string charset = CharsetIn(GetHeaderValue(headers, "Content-Type")); !charset.empty()) return charset;
  std::string_view head = page.substr(0, kHeadBytes);
  const std::string lower = Lower(head);
  const size_t headEnd = lower.find("</head");
  return CharsetIn(head.substr(0, headEnd));
}

std::string CharsetToUtf8(std::string_view bytes, std::string_view charset) {
  const std::string name = Lower(charset);
  if (name.empty() || IsUtf8Name(name)) return std::string(bytes);
  if (IsCp1250Name(name)) return Cp1250ToUtf8(bytes);
  // Other names go to Qt; one it does not know leaves the bytes as they are.
  QStringDecoder decoder(name.c_str());
  if (!decoder.isValid()) return std::string(bytes);
  const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return text.toUtf8().toStdString();
}

std::string PageToCp1250(std::string_view page, std::string_view headers) {
  std::string charset = DeclaredCharset(headers, page);
  if (charset.empty()) {
    if (!IsValidUtf8(page)) return std::string(page);  // taken as Windows-1250
    charset = "utf-8";
  }
  if (IsCp1250Name(charset)) return std::string(page);
  if (!IsUtf8Name(charset)) {
    QStringDecoder probe(charset.c_str());
    // Qt cannot decode the name: valid UTF-8 is still converted, and anything else is kept as if
    // it were Windows-1250.
    if (!probe.isValid()) return IsValidUtf8(page) ? Utf8ToCp1250Latin(page) : std::string(page);
  }
  return Utf8ToCp1250Latin(CharsetToUtf8(page, charset));
}
