#pragma once
// Where a film's cover picture lives, and the rule that keeps a guid from
// naming any other file.

#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kPictureFolder = "JPGs/";

// False for an empty guid and for one holding "/", "\" or "..": such a guid
// was typed or pasted and must not point a load or a delete elsewhere.
bool GuidNamesFile(std::string_view guid);

// rootDir + "JPGs/" + guid + ".jpg", or nothing when the guid names no file.
std::optional<std::string> PicturePath(const std::string& rootDir, std::string_view guid);
