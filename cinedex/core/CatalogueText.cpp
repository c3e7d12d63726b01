/*
 * Prepares a catalogue file's bytes for the Windows-1250 reader and words its errors.
 * DecodeCatalogueBytes refuses UTF-16 and strips a UTF-8 mark. It then reads the encoding from the
 * XML declaration and converts valid UTF-8 to Windows-1250 when the mark, the declaration or the
 * caller's choice asks for it. DescribeReadError turns a reader failure into a line, a column and
 * a Czech reason taken from a fixed table of the reader's messages.
 */
#include "CatalogueText.h"

#include "CodePage1250.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsUtf16(std::string_view bytes) {
  // Either byte order mark of UTF-16.
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// The encoding named by the XML declaration at the start, lower case; empty without one.
std::string DeclaredEncoding(std::string_view text) {
  if (!text.starts_with("<?xml")) return {};
  // Without a closing "?>", find gives npos and substr keeps the whole text.
  const std::string_view declaration = text.substr(0, text.find("?>"));
  const size_t key = declaration.find("encoding");
  if (key == std::string_view::npos) return {};
  const size_t open = declaration.find_first_of("\"'", key);
  if (open == std::string_view::npos) return {};
  // The value ends at the same kind of quote that opened it, so encoding='utf-8' and
  // encoding="UTF-8" both give "utf-8".
  const size_t close = declaration.find(declaration[open], open + 1);
  if (close == std::string_view::npos) return {};
  std::string name(declaration.substr(open + 1, close - open - 1));
  std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
  return name;
}

struct ReasonText {
  std::string_view reader;
  const char* czech;
};

// The reader's own messages in the words of the interface.
constexpr ReasonText kReasons[] = {
    {"Wrong header!", "chybná hlavička souboru"},
    {"Missing quote after \"=\"!", "za \"=\" chybí uvozovka"},
    {"Unexpected char after \"<\"!", "nečekaný znak za \"<\""},
    {"\"/\" unexpected!", "nečekané \"/\""},
    {"\"</\" is illegal here!", "\"</\" sem nepatří"},
    {"\"<?\" not closed properly!", "\"<?\" není správně uzavřeno"},
    {"Bad section closed!", "uzavírací značka nepatří k otevřené sekci"},
    {"Empty name.", "chybí název"},
    {"File not closed correctly!", "soubor končí dřív, než se uzavřou všechny sekce"},
    {"Illegal section-open or premature eof!", "neplatná počáteční značka nebo předčasný konec souboru"},
    {"Out of memory!", "nedostatek paměti"},
    {"Premature EOF (unclosed CDATA)!", "předčasný konec souboru (neuzavřená sekce CDATA)"},
    {"Premature EOF!", "předčasný konec souboru"},
    {"Unclosed comment!", "neuzavřený komentář"},
    {"Unexpected CDATA!", "nečekaná sekce CDATA"},
    {"Unexpected literal!", "nečekaný text v uvozovkách"},
    {"Unexpected text data!", "nečekaný text"},
    {"Unterminated string!", "neukončený text v uvozovkách"},
    {"No data.", "soubor je prázdný"},
};

QString Reason(const std::string& message) {
  for (const ReasonText& reason : kReasons)
    if (reason.reader == message) return QString::fromUtf8(reason.czech);
  // Without an exact match in the table, the reader's own message is shown as it is.
  return QString::fromStdString(message);
}

}  // namespace

CatalogueText DecodeCatalogueBytes(std::string bytes, Utf8Conversion conversion) {
  CatalogueText result;
  if (IsUtf16(bytes)) {
    result.refusal = QStringLiteral("soubor je v kódování UTF-16; uložte ho jako UTF-8 nebo Windows-1250");
    return result;
  }
  const bool marked = std::string_view(bytes).starts_with(kUtf8Mark);
  // The mark is removed first, since DeclaredEncoding only looks for a declaration at the very
  // start of the text.
  if (marked) bytes.erase(0, kUtf8Mark.size());
  const std::string encoding = DeclaredEncoding(bytes);
  const bool declared = marked || encoding == "utf-8" || encoding == "utf8";
  // Bytes that are not valid UTF-8 are passed on unchanged, and read as Windows-1250, even when
  // they were declared UTF-8.
  if ((declared || conversion == Utf8Conversion::WhenValid) && IsValidUtf8(bytes)) {
    result.text = Utf8ToCp1250(bytes);
    result.converted = true;
  } else {
    result.text = std::move(bytes);
  }
  return result;
}

QString DescribeReadError(std::string_view text, const TDtResult& result) {
  // A position past the end is clamped to the text's length.
  const size_t position = std::min(result.Position, text.size());
  const std::string_view before = text.substr(0, position);
  const size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart = before.rfind('\n');
  const size_t column = 1 + position - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
  return QStringLiteral("řádek %1, sloupec %2 (%3)").arg(line).arg(column).arg(Reason(result.Message));
}
