#pragma once
// The font dialog as the designer uses it: a template font (face, points,
// style bits) in, the chosen one out.

#include <optional>
#include <string>

class QWidget;

namespace layoutdesk {

struct TFontChoice {
  std::string face;  // Windows-1250
  int size = 8;      // points
  unsigned style = 0;
};

// Nullopt when the user cancelled.
std::optional<TFontChoice> AskFont(QWidget* parent, const TFontChoice& initial);

}  // namespace layoutdesk
