#pragma once
// The sequence number proposed for a new medium and the test that refuses a
// number already in use. Texts are the top-level tree texts in tree order
// (sorted, so the last one with a digit is the alphabetically last).

#include <string>
#include <string_view>
#include <vector>

// "001" with no numbered medium; otherwise the last numbered label with its
// three-digit word raised by one ("002 Komedie" -> "003 Komedie"), or with
// " 001" appended when it has no such word ("Filmy 2009" -> "Filmy 2009 001").
std::string ProposeMediumNumber(const std::vector<std::string>& mediumTexts);

// True when `entered` occurs inside any of the texts (case-sensitive). An
// empty text is never in use.
bool MediumNumberUsed(const std::vector<std::string>& mediumTexts, std::string_view entered);

// True when a medium other than the one at `self` already has `label` (blanks
// around either aside): renaming must not give two media one label.
bool MediumLabelTaken(const std::vector<std::string>& mediumTexts, size_t self, std::string_view label);
