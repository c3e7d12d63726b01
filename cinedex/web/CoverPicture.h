#pragma once
// Cover pictures fetched from the sites, through Qt's image readers.

#include <string>

// Reads source as a GIF and stores its picture as a JPEG under target (which
// may be source itself; replaced only by a complete file). False when the
// source is missing or no GIF.
bool GifToJpeg(const std::string& source, const std::string& target);

// The file's bytes are a GIF picture.
bool IsGifFile(const std::string& file);

// The file holds a picture Qt can read (whatever its name says).
bool IsPictureFile(const std::string& file);
