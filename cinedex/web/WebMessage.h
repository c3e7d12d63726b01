#pragma once
// A message for the user from the web layer, which shows no window itself:
// the caller looks the key up (Translate) and shows the text in its box.

#include <string>

struct TWebMessage {
  std::string Key;
  std::string Text;  // the Czech default, UTF-8

  bool operator==(const TWebMessage&) const = default;
};
