#pragma once
// Small helpers for digging values out of page lines. Positions are 1-based,
// 0 meaning "not found", as the page parsers count them.

#include <string>
#include <string_view>
#include <vector>

// The n-th field (from 0) of text split at delimiter; empty when there are
// fewer than n delimiters.
std::string ExtractField(std::string_view text, char delimiter, int n);

// Appends every piece of text between occurrences of separator (case-sensitive),
// including the pieces before the first and after the last one.
void SplitByText(std::string_view text, std::string_view separator, std::vector<std::string>& list);

// Position of the n-th occurrence of sub counted from the end of text, ignoring
// ASCII letter case; n 0 and 1 both mean the last one. An occurrence at
// position 1 is never reported. Czech letters match across case as well.
int LastPosOf(std::string_view sub, std::string_view text, int n);

// First case-sensitive occurrence of sub at or after position start.
int PosFrom(std::string_view sub, std::string_view text, int start);

std::string ReplaceChar(std::string_view text, char from, char to);

// ASCII-only case folding, for names and markup that are plain ASCII.
char AsciiLower(char c);
// Lower case of a Windows-1250 letter, any other byte unchanged.
char Cp1250Lower(char c);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
