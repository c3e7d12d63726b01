#include "Backup.h"

#include "CatalogueRecords.h"
#include "FileMask.h"
#include "FilmPicture.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int64_t kTagScale = 1000000;

}  // namespace

std::vector<BackupFile> CollectBackupFiles(const std::string& rootDir, const std::string& archive) {
  struct Group {
    const char* folder;  // below the root; stored names carry it
    const char* mask;
  };
  static constexpr Group kGroups[] = {{"", "*.bak"}, {"", "*.exe"},  {"", "*.dic"},    {"", "*.xml"},
                                      {"", "*.bpl"}, {"", "*.jpg"},  {"JPGs/", "*.jpg"}};
  std::error_code ec;
  std::vector<BackupFile> files;
  for (const Group& g : kGroups) {
    const std::string folder = rootDir + g.folder;
    for (const std::string& name : FilesByMask(folder, g.mask)) {
      const std::string path = folder + name;
      if (!archive.empty() && fs::equivalent(path, archive, ec)) continue;
      files.push_back({path, std::string(g.folder) + name});
    }
  }
  return files;
}

BackupOutcome RunBackup(TMiniZip& zip, const std::string& rootDir, const std::string& databaseFile,
                        const std::string& archive) {
  std::error_code ec;
  if (!fs::is_regular_file(rootDir + databaseFile, ec)) return BackupOutcome::NoDatabase;
  fs::remove(archive, ec);
  const std::vector<BackupFile> files = CollectBackupFiles(rootDir, archive);
  zip.SetZipFileName(archive);
  const auto n = int64_t(files.size());
  for (int64_t i = 0; i < n; ++i) {
    zip.Tag = n * kTagScale + i + 1;
    if (zip.AddFile(files[size_t(i)].path, files[size_t(i)].storedName) == kZipArchiveFailed) {
      zip.CloseZip();
      return BackupOutcome::Failed;
    }
  }
  return zip.CloseZip() ? BackupOutcome::Done : BackupOutcome::Failed;
}

std::pair<int, int> BackupProgress(int64_t tag) { return {int(tag % kTagScale), int(tag / kTagScale)}; }

std::vector<std::string> UnusedPictures(const TDtStorage& store, const std::string& rootDir) {
  const std::string folder = rootDir + kPictureFolder;
  std::vector<std::string> names = FilesByMask(folder, "*.jpg");
  for (const TDtNode* medium : MediaOf(store))
    for (const TDtNode* film : FilmsOf(medium)) {
      const std::string own = RecordValue(film, "guid") + ".jpg";
      const auto used = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, own); });
      if (used != names.end()) names.erase(used);
    }
  for (std::string& name : names) name = folder + name;
  return names;
}

int DeleteFiles(const std::vector<std::string>& paths) {
  int deleted = 0;
  std::error_code ec;
  for (auto it = paths.rbegin(); it != paths.rend(); ++it)
    if (fs::remove(*it, ec)) ++deleted;
  return deleted;
}
