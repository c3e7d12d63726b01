/*
 * PicturePath builds the cover's path only for a guid that GuidNamesFile accepts: one that is
 * non-empty, with no slash, backslash, "..", or NUL.
 */
#include "FilmPicture.h"

bool GuidNamesFile(std::string_view guid) {
  return !guid.empty() && guid.find_first_of("/\\") == std::string_view::npos &&
         guid.find("..") == std::string_view::npos && guid.find('\0') == std::string_view::npos;
}

std::optional<std::string> PicturePath(const std::string& rootDir, std::string_view guid) {
  if (!GuidNamesFile(guid)) return std::nullopt;
  return rootDir + kPictureFolder + std::string(guid) + ".jpg";
}
