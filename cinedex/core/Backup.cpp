/*
 * Collects the files of a backup archive from fixed groups of masks in the program folder, writes
 * them through TMiniZip while encoding progress in its Tag, and finds and deletes cover pictures
 * that no film names. CollectBackupFiles supplies the list that RunBackup adds in order.
 * BackupProgress decodes the Tag that RunBackup sets before each file. UnusedPictures returns full
 * paths in the form DeleteFiles takes.
 */
#include "Backup.h"

#include "CatalogueRecords.h"
#include "FileMask.h"
#include "FilmPicture.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Tag packs count * kTagScale + file number. For example, with 3 files, the second file sets
// 3000002, and BackupProgress turns that back into {2, 3}; the split holds while the file number
// stays below a million.
constexpr int64_t kTagScale = 1000000;

}  // namespace

std::vector<BackupFile> CollectBackupFiles(const std::string& rootDir, const std::string& programFile,
                                           const std::string& archive) {
  struct Group {
    const char* folder;  // below the root; stored names carry it
    const char* mask;
    bool withProgram;    // the group the program file belongs to
  };
  static constexpr Group kGroups[] = {{"", "*.bak", false}, {"", "*.exe", true},  {"", "*.dic", false},
                                      {"", "*.xml", false}, {"", "*.bpl", false}, {"", "*.jpg", false},
                                      {"JPGs/", "*.jpg", false}};
  std::error_code ec;
  // A program file on Linux has no ".exe": it joins that group by itself
  // when it lies in the root.
  const fs::path program(programFile);
  // Every filesystem check here reports failure through ec instead of throwing. A missing program
  // file or a failed comparison leaves programInRoot false, so the program is added only when it
  // really lies in the root.
  const bool programInRoot = !programFile.empty() && fs::is_regular_file(program, ec) &&
                             fs::equivalent(program.parent_path(), rootDir, ec);
  std::vector<BackupFile> files;
  for (const Group& g : kGroups) {
    const std::string folder = rootDir + g.folder;
    std::vector<std::string> names = FilesByMask(folder, g.mask);
    if (g.withProgram && programInRoot) {
      const std::string name = program.filename().string();
      if (std::find(names.begin(), names.end(), name) == names.end()) {
        // The program name is added only when the mask did not already find it. It goes where
        // upper_bound places it, so a list that is sorted stays sorted.
        names.insert(std::upper_bound(names.begin(), names.end(), name), name);
      }
    }
    for (const std::string& name : names) {
      const std::string path = folder + name;
      // equivalent is false when either path does not exist, so the archive is skipped only when
      // it is one of the listed files; an empty archive name skips the check.
      if (!archive.empty() && fs::equivalent(path, archive, ec)) continue;
      files.push_back({path, std::string(g.folder) + name});
    }
  }
  return files;
}

BackupOutcome RunBackup(TMiniZip& zip, const std::string& rootDir, const std::string& databaseFile,
                        const std::string& archive, const std::string& programFile) {
  std::error_code ec;
  if (!fs::is_regular_file(rootDir + databaseFile, ec)) return BackupOutcome::NoDatabase;
  // The old archive is deleted before the files are collected, so the masks cannot pick it up and
  // it is never packed into its successor.
  fs::remove(archive, ec);
  const std::vector<BackupFile> files = CollectBackupFiles(rootDir, programFile, archive);
  zip.SetZipFileName(archive);
  const auto n = int64_t(files.size());
  for (int64_t i = 0; i < n; ++i) {
    // The Tag is set before AddFile, so anything watching it sees the number of the file being
    // added, counted from 1.
    zip.Tag = n * kTagScale + i + 1;
    // On the first failed add the archive is closed and the whole backup counts as failed,
    // whatever CloseZip returns.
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
      // The film loads the file of exactly its name. Only when there is none
      // does a name in other letter case count, as it did on the disks the
      // catalogues come from.
      auto used = std::find(names.begin(), names.end(), own);
      if (used == names.end())
        used = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, own); });
      // Only one matching name is removed per film, so each film keeps at most one file and a
      // second name differing in case stays listed as unused.
      if (used != names.end()) names.erase(used);
    }
  // Names are turned into full paths only after matching, because the films' guids are compared
  // against bare file names.
  for (std::string& name : names) name = folder + name;
  return names;
}

int DeleteFiles(const std::vector<std::string>& paths) {
  int deleted = 0;
  std::error_code ec;
  // The paths are walked from last to first, and ec keeps a file that cannot be removed from
  // stopping the rest.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it)
    if (fs::remove(*it, ec)) ++deleted;
  return deleted;
}
