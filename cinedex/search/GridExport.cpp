#include "GridExport.h"

#include "GridTable.h"
#include "SpreadsheetCell.h"
#include "XmlDsq4.h"

#include <cstdio>

namespace {

void AppendField(std::string& out, std::string_view value, char separator) {
  const std::string field = GuardFormula(value);
  const char specials[] = {separator, '"', '\r', '\n'};
  if (field.find_first_of(std::string_view(specials, sizeof specials)) == std::string::npos) {
    out += field;
  } else {
    out += '"';
    for (char c : field) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += separator;
}

// The title row first, as both formats begin.
void AppendRows(std::string& out, const GridTable& table, char separator) {
  for (int r = 0; r < table.RowCount(); ++r) {
    for (int c = 0; c < table.ColCount(); ++c) AppendField(out, table.Cell(c, r), separator);
    out += "\r\n";
  }
}

}  // namespace

std::string SemicolonExport(const GridTable& table) {
  std::string out;
  AppendRows(out, table, ';');
  return out;
}

std::string TabExport(const GridTable& table) {
  std::string out;
  AppendRows(out, table, '\t');
  return out;
}

void WriteExportFile(const std::string& path, const std::string& bytes) {
  TReplaceStream stream(path);
  try {
    if (!stream.Write(bytes.data(), bytes.size())) throw EReplaceStreamError("Cannot write " + path + "!");
    stream.Commit();
    stream.Close();
  } catch (const EReplaceStreamError&) {
    // An export can always be made again: no temporary file stays behind
    // (the stream keeps it only when the target could not be replaced).
    if (stream.TempName() != stream.TargetName()) std::remove(stream.TempName().c_str());
    throw;
  }
}
