/*
 * Finds the mounted iso9660 and udf volumes and lists a disc's top-level folders. ListCdDrives
 * passes the text of /proc/self/mountinfo to OpticalMountPoints, and uses QStorageInfo only when
 * that file cannot be opened. TopLevelFolders returns no value, never a partial list, when the
 * folder cannot be opened or any step of the iteration fails.
 */
#include "DiscFolders.h"

#include "CzechCollation.h"

#include <QFile>
#include <QStorageInfo>
#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

// mountinfo writes blanks, tabs, newlines and backslashes in paths as \ooo.
std::string Unescaped(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // An escape needs three octal digits after the backslash. Otherwise the backslash is copied as
    // it is.
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::all_of(field.begin() + static_cast<long>(i) + 1, field.begin() + static_cast<long>(i) + 4,
                    [](char c) { return c >= '0' && c <= '7'; })) {
      // Example: \040 gives 0*64 + 4*8 + 0 = 32, a blank.
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool IsOpticalType(std::string_view type) { return type == "iso9660" || type == "udf"; }

}  // namespace

QStringList OpticalMountPoints(std::string_view mountinfo) {
  QStringList points;
  std::istringstream lines{std::string(mountinfo)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> before;
    std::string field;
    while (fields >> field && field != "-") before.push_back(field);
    std::string type;
    fields >> type;
    if (before.size() >= 5 && IsOpticalType(type)) points << QString::fromStdString(Unescaped(before[4]));
  }
  return points;
}

QStringList ListCdDrives() {
  QFile mountinfo(QStringLiteral("/proc/self/mountinfo"));
  if (mountinfo.open(QIODevice::ReadOnly)) return OpticalMountPoints(mountinfo.readAll().toStdString());
  QStringList points;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && IsOpticalType(volume.fileSystemType().toStdString())) points << volume.rootPath();
  return points;
}

std::optional<QStringList> TopLevelFolders(const QString& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator entries(fs::path(path.toStdU16String()), error);
  if (error) return std::nullopt;
  QStringList folders;
  // increment reports a failure through error instead of throwing, so each step is checked.
  for (auto it = entries; it != fs::directory_iterator(); it.increment(error)) {
    if (error) return std::nullopt;
    std::error_code typeError;
    if (it->is_directory(typeError)) folders << QString::fromStdU16String(it->path().filename().u16string());
  }
  if (error) return std::nullopt;
  std::sort(folders.begin(), folders.end(), CzechLessIgnoringCase);
  return folders;
}
