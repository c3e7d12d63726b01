#pragma once
// The film list as text for spreadsheets: Windows-1250 bytes, one line per
// grid row, every field followed by the separator, every line ended by CR LF.
// A field holding the separator, a double quote or a line break is written
// in double quotes with its quotes doubled, as every spreadsheet reads it;
// every other field is written as it is. A field that a spreadsheet would
// run as a formula gets a leading "'" first (GuardFormula).

#include <string>

class GridTable;

// The title line, then every data row: "Export do CSV...".
std::string SemicolonExport(const GridTable& table);
// Every row, the title row included: the find dialog's "Export".
std::string TabExport(const GridTable& table);

// Replaces `path` with `bytes` only once all of them are written; throws
// EReplaceStreamError with the reason when that fails, leaving no temporary
// file behind.
void WriteExportFile(const std::string& path, const std::string& bytes);
