#pragma once
// The backup archive of the program folder and the clean-up of cover
// pictures that no film refers to.

#include "XmlDsq4.h"
#include "ZipMcpt.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct BackupFile {
  std::string path;        // full path of the file
  std::string storedName;  // its name in the archive, relative to the root
};

// The files of a backup in archive order: the root's *.bak, *.exe (with the
// program file when it lies in the root), *.dic, *.xml, *.bpl and *.jpg,
// then JPGs/*.jpg. `archive` itself is left out should the user have chosen
// a name the masks match.
std::vector<BackupFile> CollectBackupFiles(const std::string& rootDir, const std::string& programFile,
                                           const std::string& archive = {});

enum class BackupOutcome { NoDatabase, Done, Failed };

// Writes a fresh `archive` (an old file of that name is deleted first) of the
// files above. Tag carries count * 1,000,000 + the file's number while each
// file is added. Files that vanish or cannot be read are left out; an
// archive that cannot be written is a failure.
BackupOutcome RunBackup(TMiniZip& zip, const std::string& rootDir, const std::string& databaseFile,
                        const std::string& archive, const std::string& programFile);

// {file number, file count} of a Tag set by RunBackup.
std::pair<int, int> BackupProgress(int64_t tag);

// Full paths of the pictures in rootDir/JPGs that no film's guid names. A
// film keeps the file of exactly its name, or, when there is none, one name
// that differs only in letter case.
std::vector<std::string> UnusedPictures(const TDtStorage& store, const std::string& rootDir);

// Deletes the files from the last to the first; those that cannot be deleted
// stay. Returns how many went.
int DeleteFiles(const std::vector<std::string>& paths);
