#pragma once
// The catalogue database file: take-over of the legacy file, loading, the
// backup copy of a catalogue that loaded, the one-step-per-start migration,
// saving, and a new database.

#include "CatalogueHost.h"
#include "CatalogueText.h"
#include "XmlDsq4.h"

#include <functional>
#include <string>

inline constexpr const char* kDatabaseFile = "Cinedex.xml";
inline constexpr const char* kBackupFile = "Cinedex.bak";
inline constexpr const char* kLegacyFile = "Kartoteka.xml";
inline constexpr const char* kLegacyBackupFile = "Kartoteka.bak";
// Where a database that did not parse is kept before anything can overwrite it.
inline constexpr const char* kDamagedFile = "Cinedex.damaged.xml";
inline constexpr const char* kSaveErrorFile = "Error.xml.txt";

class CatalogueDatabase {
 public:
  // rootDir ends with "/".
  CatalogueDatabase(TDtStorage& store, std::string rootDir, CatalogueHost& host);

  void LoadDatabase();
  // Loads the database to read it only, for the command line: no backup
  // copy, no take-over of the legacy file, no new file, and a migration that
  // stays in memory. A folder without a database reads as an empty
  // catalogue. The result carries why the file could not be read.
  TDtResult LoadForReading();
  // Upgrades the loaded database by one step at most (two for an unversioned file).
  void MigrateDatabase();
  // Stores settings and lookup lists, closes open sections, writes the file.
  // False when the file could not be written (the user has been told).
  bool SaveDatabase();

  // GUIDs for media upgraded to version 2; replaceable for tests.
  std::function<std::string()> NewGuid;

  std::string DatabasePath() const { return rootDir_ + kDatabaseFile; }
  // True when the last load did not parse the whole file.
  bool LoadFailed() const { return loadFailed_; }
  // Why the last save failed, as written to Error.xml.txt.
  const std::string& SaveError() const { return saveError_; }
  // Where and why the last load failed: "řádek 3, sloupec 7 (...)".
  const QString& LoadError() const { return loadError_; }
  // The copy of a damaged database, empty when none was needed.
  const std::string& DamagedCopy() const { return damagedCopy_; }

 private:
  void CreateNewDatabase();
  bool WriteFile();
  // Reads readPath_ into the store; a failure also sets loadError_.
  TDtResult ReadDatabase(Utf8Conversion conversion);
  void ConvertUtf8File();
  void KeepDamagedCopy();
  void Show(DlgKind kind, TextKey caption, std::vector<TextKey> lines);

  TDtStorage& store_;
  std::string rootDir_;
  CatalogueHost& host_;
  bool loadFailed_ = false;
  bool readOnly_ = false;
  std::string readPath_;  // the file read; the database unless it is the legacy one
  std::string damagedCopy_;
  QString loadError_;
  std::string saveError_;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, 38 characters.
std::string CreateGuidText();
