#pragma once
// --import-csv: films from a CSV file into the data folder's catalogue, saved
// once through the usual backup copy. A file that cannot be read changes
// nothing; a folder without a catalogue gets a new one.

#include "CommandLine.h"

class QTextStream;

// Exit 0 with the summary on `out`; 1 when the file or the catalogue cannot
// be read or the catalogue cannot be saved (the reason on `err`).
int RunImportCsv(const CliRequest& request, const CliContext& context, QTextStream& out, QTextStream& err);
