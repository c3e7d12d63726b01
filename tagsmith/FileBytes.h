#pragma once
// A file read or written whole, as bytes. Errors come back as text for the
// user.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// A missing file gives neither bytes nor an error.
struct ReadResult {
  std::optional<std::string> bytes;
  QString error;  // set when it exists but could not be read
};
ReadResult ReadFileBytes(const QString& path);

// Writes a temporary file beside the target, flushes it to disk and renames
// it over the target, so a failed write never leaves a half file. Returns an
// empty text on success.
QString WriteFileBytes(const QString& path, std::string_view bytes);
