#pragma once
// Versions of the program as four numbers and the update information file.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

using TVersion = std::array<std::uint32_t, 4>;

// "1.2.10.0" → {1, 2, 10, 0}; fewer than four numbers are filled with zeros
// ("4.0.0" is 4.0.0.0). Nothing for an empty text, a part that is not a
// number, or more than four parts.
std::optional<TVersion> ParseVersion(const QString& text);
QString VersionText(const TVersion& version);

// What the information file says about the newest version and its archive.
struct TUpdateInfo {
  QString version;             // the "version" line as written; empty when none
  std::optional<qint64> size;  // "size": the archive's length in bytes
  QString sha256;              // "sha256": 64 hexadecimal digits, lower case; empty when none or malformed
};

// Lines "name=value"; names are compared ignoring letter case, values trimmed.
TUpdateInfo ParseUpdateInfo(const QStringList& lines);
