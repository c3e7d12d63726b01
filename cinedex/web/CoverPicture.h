#pragma once
// Cover pictures fetched from the sites, through Qt's image readers.

#include <string>

// Reads source as a GIF and stores its picture as a JPEG under target (which
// may be source itself; replaced only by a complete file). False when the
// source is missing or no GIF.
bool GifToJpeg(const std::string& source, const std::string& target);

// Stores the picture in source as a JPEG under target (which may be source
// itself; replaced only by a complete file) when its bytes decode as a JPEG,
// GIF, PNG or BMP picture. False, with target untouched, for anything else:
// an SVG, a page, or a picture too large to decode, which would fail at every
// later load.
bool StoreCoverAsJpeg(const std::string& source, const std::string& target);
