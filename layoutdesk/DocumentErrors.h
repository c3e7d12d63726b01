#pragma once
// Why a template could not be read or written, told in the designer's Czech:
// the XML store's English messages are translated here, and a reading error
// names the line and column where the reader stopped.

#include <QString>
#include <string>
#include <string_view>

namespace layoutdesk {

struct TDocumentError {
  QString reason;
  int line = 0;  // 0: the error has no place in a text
  int column = 0;
  // The reason, and "(řádek L, sloupec C)" when there is a place.
  QString Text() const;
};

// Line and column (both from 1) of a byte offset in a Windows-1250 text; CR LF,
// LF and a lone CR each end a line.
struct TTextPlace {
  int line = 1;
  int column = 1;
};
TTextPlace PlaceInText(std::string_view text, size_t offset);

// The store's reader message in Czech; one it does not know becomes a
// general "the XML is not valid".
QString CzechReaderMessage(const std::string& message);

// A reading error at offset of text.
TDocumentError ReadError(std::string_view text, const std::string& message, size_t offset);

}  // namespace layoutdesk
