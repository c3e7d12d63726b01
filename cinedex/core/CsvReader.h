#pragma once
// Reading a CSV file into rows of Windows-1250 fields: quoted fields with
// doubled quotes, separators and line breaks inside quotes; the separator
// guessed from the title row; UTF-8 (with or without BOM) or Windows-1250.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

enum class CsvEncoding { Auto, Utf8, Cp1250 };

// What the reader is told; Auto and 0 mean "find out from the bytes".
struct CsvFormat {
  CsvEncoding encoding = CsvEncoding::Auto;
  char separator = 0;  // ';', ',' or '\t'
};

struct CsvRow {
  int line = 0;  // where the row starts in the file, from 1
  std::vector<std::string> fields;
};

struct CsvTable {
  CsvEncoding encoding = CsvEncoding::Cp1250;
  bool byteOrderMark = false;
  char separator = ';';
  std::vector<std::string> titles;
  std::vector<CsvRow> rows;  // rows with every field blank are left out
  // Letters Windows-1250 lacks that were spelled in Latin, as UTF-8.
  std::string transliterated;
};

struct CsvReadError {
  enum Kind { None, NotText, NoTitleRow, UnterminatedQuote } kind = None;
  int line = 0;
  explicit operator bool() const { return kind != None; }
  // "Řádek 3: ..." in the user's language.
  QString Text() const;
};

struct CsvReadResult {
  CsvTable table;
  CsvReadError error;
};

CsvReadResult ReadCsv(std::string_view bytes, CsvFormat format = {});
