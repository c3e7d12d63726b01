#pragma once
// Listing the files of one folder by a "*.ext" mask. Masks ignore letter case,
// as they do in the users' folders made on Windows.

#include <string>
#include <string_view>
#include <vector>

// "*" matches any run of bytes, "?" one byte; ASCII letters match either case.
bool MatchesMask(std::string_view name, std::string_view mask);

// Names (not paths) of the regular files directly in `folder` matching
// `mask`, sorted by name so that every run lists them alike. A missing folder
// lists nothing.
std::vector<std::string> FilesByMask(const std::string& folder, std::string_view mask);
