#pragma once
// The bytes of a catalogue file as the reader gets them. Other editors save
// the catalogue with a UTF-8 byte order mark or in UTF-8 altogether; the
// reader knows Windows-1250 only, so the bytes are made that first. A failed
// read is described by line and column, so that a hand-edited file can be
// mended.

#include "XmlDsq4.h"

#include <QString>
#include <string>

enum class Utf8Conversion {
  WhenDeclared,  // the declaration names UTF-8 and the bytes are UTF-8
  WhenValid,     // the bytes are UTF-8 (a catalogue from before versioning)
};

struct CatalogueText {
  std::string text;        // Windows-1250 bytes for the reader
  bool converted = false;  // the file was UTF-8
  QString refusal;         // why the bytes cannot be read at all; empty when they can
};

CatalogueText DecodeCatalogueBytes(std::string bytes, Utf8Conversion conversion);

// "řádek 12, sloupec 5 (předčasný konec souboru)" for a reader error at its
// position in `text`, the text that was parsed.
QString DescribeReadError(std::string_view text, const TDtResult& result);
