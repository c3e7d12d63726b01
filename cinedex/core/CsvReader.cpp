/*
 * Turns file bytes into a CsvTable. Bytes holding a NUL are refused, a leading BOM is dropped, and
 * UTF-8 text is converted to Windows-1250 before any splitting. The separator comes from the
 * format or is guessed from the first line. SplitRecords then cuts the text into rows: the first
 * row that is not wholly blank gives the trimmed titles, and later non-blank rows are kept
 * untouched. Each error carries the line it concerns.
 */
#include "CsvReader.h"

#include "CodePage1250.h"
#include "TextPieces.h"
#include "Translate.h"
#include "Transliteration.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

int LineOfOffset(std::string_view text, size_t offset) {
  return 1 + int(std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
}

// The separator that occurs most often outside quotes in the first row;
// a row without any is one column, read with ";".
char GuessSeparator(std::string_view text) {
  std::array<int, 3> counts{};
  constexpr std::array<char, 3> candidates = {';', '\t', ','};
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    for (size_t i = 0; i < candidates.size(); ++i)
      if (c == candidates[i]) ++counts[i];
  }
  // max_element returns the first of equal counts, so ties go to the earlier candidate: "a;b,c"
  // gives ';', while "a;b,c,d" counts 1, 0, 2 and gives ','.
  const auto best = std::max_element(counts.begin(), counts.end());
  return *best > 0 ? candidates[size_t(best - counts.begin())] : ';';
}

// A byte counts as blank when it is a space or a control byte; Windows-1250 letters above 127
// compare as unsigned and are not blank.
bool AllBlank(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) {
    return std::all_of(f.begin(), f.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  });
}

// RFC 4180 records; CR LF, LF and a lone CR all end a record.
CsvReadError SplitRecords(std::string_view text, char separator, std::vector<CsvRow>& rows) {
  size_t i = 0;
  int line = 1;
  const size_t n = text.size();
  while (i < n) {
    CsvRow row;
    row.line = line;
    std::string field;
    bool ended = false;
    while (!ended) {
      // A quote opens a quoted part only at the start of a field; one met later is taken literally
      // with the unquoted text.
      if (i < n && text[i] == '"') {
        const int opened = line;
        ++i;
        for (;;) {
          // An unclosed quote reports the line where it opened, not the end of the file.
          if (i >= n) return {CsvReadError::UnterminatedQuote, opened};
          const char c = text[i++];
          if (c == '"') {
            if (i < n && text[i] == '"') {
              field += '"';
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          field += c;
        }
      }
      // Unquoted text, or what follows a closing quote up to the separator.
      const size_t stop = text.find_first_of("\r\n", i);
      // Text after a closing quote joins the same field, so "ab"c; yields abc.
      size_t end = std::min(stop, n);
      const size_t sep = text.find(separator, i);
      if (sep < end) end = sep;
      field.append(text.substr(i, end - i));
      i = end;
      row.fields.push_back(std::move(field));
      field.clear();
      // A separator keeps the record open. One right before a line end leaves an empty last field,
      // which ReadCsv drops from a title row of several fields.
      if (i < n && text[i] == separator) {
        ++i;
        continue;
      }
      // CR LF, a lone CR or a lone LF each end one record and advance the line once.
      if (i < n && text[i] == '\r') ++i;
      if (i < n && text[i] == '\n') ++i;
      ++line;
      ended = true;
    }
    rows.push_back(std::move(row));
  }
  return {};
}

}  // namespace

QString CsvReadError::Text() const {
  QString reason;
  switch (kind) {
    case None: return {};
    case NotText: reason = Translate("CsvNotText", QStringLiteral("soubor není text")); break;
    case NoTitleRow: reason = Translate("CsvNoTitleRow", QStringLiteral("chybí řádek s názvy sloupců")); break;
    case UnterminatedQuote:
      reason = Translate("CsvUnterminatedQuote", QStringLiteral("uvozovky otevřené zde nejsou nikde uzavřeny"));
      break;
  }
  return Translate("CsvLine", QStringLiteral("Řádek %1: ")).arg(line) + reason;
}

CsvReadResult ReadCsv(std::string_view bytes, CsvFormat format) {
  CsvReadResult result;
  CsvTable& table = result.table;
  if (const size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    result.error = {CsvReadError::NotText, LineOfOffset(bytes, nul)};
    return result;
  }
  table.byteOrderMark = bytes.substr(0, kBom.size()) == kBom;
  if (table.byteOrderMark) bytes.remove_prefix(kBom.size());
  table.encoding = format.encoding;
  if (table.encoding == CsvEncoding::Auto)
    table.encoding = table.byteOrderMark || IsValidUtf8(bytes) ? CsvEncoding::Utf8 : CsvEncoding::Cp1250;
  // The separators, quotes and line ends are ASCII, the same in both encodings.
  const std::string text = table.encoding == CsvEncoding::Utf8 ? Utf8ToCp1250Latin(bytes, &table.transliterated)
                                                                : std::string(bytes);
  table.separator = format.separator ? format.separator : GuessSeparator(text);

  std::vector<CsvRow> rows;
  if (CsvReadError error = SplitRecords(text, table.separator, rows)) {
    result.error = error;
    return result;
  }
  const auto titleRow = std::find_if(rows.begin(), rows.end(), [](const CsvRow& r) { return !AllBlank(r.fields); });
  if (titleRow == rows.end()) {
    result.error = {CsvReadError::NoTitleRow, rows.empty() ? 1 : rows.back().line};
    return result;
  }
  for (const std::string& title : titleRow->fields) table.titles.push_back(TrimmedText(title));
  // The suite's own export ends every line with the separator: no column there.
  if (table.titles.size() > 1 && table.titles.back().empty()) table.titles.pop_back();
  // Data rows keep their untrimmed fields and may hold more or fewer fields than there are titles.
  for (auto row = titleRow + 1; row != rows.end(); ++row)
    if (!AllBlank(row->fields)) table.rows.push_back(std::move(*row));
  return result;
}
