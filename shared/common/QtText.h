#pragma once
// The boundary between the programs' Windows-1250 bytes and Qt's QString.
// Widgets convert here and nowhere else.

#include <QString>
#include <string>
#include <string_view>

QString FromCp1250(std::string_view bytes);
// A character that Windows-1250 lacks becomes "?"; `lacking`, when given, is
// set to whether that happened (and left alone otherwise).
std::string ToCp1250(const QString& text, bool* lacking = nullptr);
