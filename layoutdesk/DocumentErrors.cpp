/*
 * Turns the XML store's reading errors into Czech messages with a place in the text. PlaceInText
 * counts lines and columns up to a byte offset. CzechReaderMessage maps known English messages by
 * exact match. ReadError joins both into a TDocumentError, whose Text appends the place only when
 * line is above 0.
 */
#include "DocumentErrors.h"

#include <algorithm>
#include <utility>

namespace layoutdesk {

QString TDocumentError::Text() const {
  // A line of 0 or less marks an error with no place, so only the reason is shown.
  if (line <= 0) return reason;
  return QStringLiteral("%1 (řádek %2, sloupec %3)").arg(reason).arg(line).arg(column);
}

TTextPlace PlaceInText(std::string_view text, size_t offset) {
  // An offset past the end is clamped, giving the place just after the last byte.
  offset = std::min(offset, text.size());
  TTextPlace place;
  for (size_t i = 0; i < offset; ++i) {
    const char c = text[i];
    if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++place.line;
      place.column = 1;
    } else if (c != '\r') {
      ++place.column;
    }
  }
  return place;
}

QString CzechReaderMessage(const std::string& message) {
  static const std::pair<const char*, const char*> kMessages[] = {
      {"Unexpected text data!", "Text na místě, kde má být značka"},
      {"Empty name.", "Značka nebo atribut bez názvu"},
      {"Premature EOF (unclosed CDATA)!", "Soubor končí uvnitř neuzavřeného bloku CDATA"},
      {"Unexpected CDATA!", "Blok CDATA na nedovoleném místě"},
      {"Premature EOF!", "Soubor předčasně končí"},
      {"Out of memory!", "Nedostatek paměti"},
      {"Bad section closed!", "Uzavírací značka nepatří k otevřené značce"},
      {"Illegal section-open or premature eof!", "Chybně otevřená značka nebo předčasný konec souboru"},
      {"Unclosed comment!", "Neuzavřený komentář"},
      {"Unexpected literal!", "Nečekaný znak"},
      {"Unexpected quote!", "Nečekaná uvozovka"},
      {"Unterminated string!", "Neukončená hodnota atributu (chybí uvozovka)"},
      {"Wrong header!", "Chybná hlavička XML"},
      {"File not closed correctly!", "Některá značka není uzavřena"},
      {"No data.", "Soubor je prázdný"},
  };
  for (const auto& [english, czech] : kMessages)
    if (message == english) return QString::fromUtf8(czech);
  return QStringLiteral("Neplatný zápis XML");
}

TDocumentError ReadError(std::string_view text, const std::string& message, size_t offset) {
  const TTextPlace place = PlaceInText(text, offset);
  return {CzechReaderMessage(message), place.line, place.column};
}

}  // namespace layoutdesk
