#pragma once
// ToCp1250 for text from outside: letters Windows-1250 lacks are spelled in
// Latin (see Transliteration.h) instead of becoming "?".

#include <QString>
#include <string>

// `replaced`, when given, receives the distinct characters that were replaced
// (empty when none were), for telling the user.
std::string ToCp1250Latin(const QString& text, QString* replaced = nullptr);
