#pragma once
// The grid's column widths as one text: "16|100|100".

#include <QString>
#include <vector>

QString FormatColWidths(const std::vector<int>& widths);
// Field i sets column i when it is a whole number; other fields leave their
// columns as they are, surplus fields are ignored.
std::vector<int> ApplyColWidths(const QString& text, std::vector<int> widths);
