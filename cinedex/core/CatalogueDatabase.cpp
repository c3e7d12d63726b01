/*
 * Loads, migrates and saves the catalogue XML file held in a TDtStorage, and reports problems as
 * messages through CatalogueHost. LoadDatabase is the start-up path: it takes over the legacy
 * file, reads, keeps a copy of a damaged file or makes the .bak of a good one, migrates, then
 * applies settings. LoadForReading sets readOnly_ so that WriteFile closes sections but never
 * touches the disk, which keeps any migration in memory. Both loaders set readPath_ before
 * ReadDatabase reads it. Saving, migration and a new database all end in WriteFile.
 */
#include "CatalogueDatabase.h"

#include "CatalogueRecords.h"
#include "CatalogueText.h"
#include "TextPieces.h"

#include <QUuid>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const TextKey kCaptionError{"Chyba", QStringLiteral("Chyba")};
const TextKey kCaptionWarning{"Upozorneni", QStringLiteral("Upozornění")};

// Fails only when the file cannot be opened or the read goes bad. An empty file reads as success
// with no bytes.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Only ASCII letters are lowered, which is enough to find "UTF-8" or "utf8" anywhere in the XML
// declaration.
bool MentionsUtf8(const std::string& header) {
  std::string lower = header;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// Returns null only when the store has no root, so callers must check before setting a value.
TDtNode* MainOrNew(TDtStorage& store) {
  if (!store.Root()) return nullptr;
  if (TDtNode* main = MainSection(store)) return main;
  return store.AddSection(store.Root(), "main");
}

}  // namespace

std::string CreateGuidText() {
  return QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString();
}

CatalogueDatabase::CatalogueDatabase(TDtStorage& store, std::string rootDir, CatalogueHost& host)
    : NewGuid(CreateGuidText), store_(store), rootDir_(std::move(rootDir)), host_(host) {}

void CatalogueDatabase::Show(DlgKind kind, TextKey caption, std::vector<TextKey> lines) {
  host_.ShowCatalogueMessage(CatalogueMessage{kind, std::move(caption), std::move(lines)});
}

void CatalogueDatabase::LoadDatabase() {
  std::error_code ec;
  const std::string db = DatabasePath();
  const std::string legacy = rootDir_ + kLegacyFile;
  loadFailed_ = false;
  loadError_.clear();
  damagedCopy_.clear();
  readPath_ = db;

  if (fs::exists(legacy, ec)) {
    // The legacy file and its backup are deleted only after the copy succeeded. A failed copy
    // leaves both files as they were, and the current database is read as usual.
    if (fs::copy_file(legacy, db, fs::copy_options::overwrite_existing, ec) && !ec) {
      fs::remove(legacy, ec);
      fs::remove(rootDir_ + kLegacyBackupFile, ec);
    }
  }

  if (!fs::exists(db, ec)) {
    CreateNewDatabase();
    return;
  }

  // On a parse failure the store may still hold the part read before the error, which is why the
  // root is tested below.
  const bool loaded = static_cast<bool>(ReadDatabase(Utf8Conversion::WhenDeclared));
  if (!loaded) {
    loadFailed_ = true;
    // The backup keeps the last catalogue that loaded; the damaged file gets
    // a copy of its own before a save can replace it with the part that was read.
    KeepDamagedCopy();
    // Nothing was read, not even the root: start afresh as for a missing file.
    if (!store_.Root()) CreateNewDatabase();
  } else {
    ec.clear();
    // A failed backup copy only warns; loading goes on.
    if (!fs::copy_file(db, rootDir_ + kBackupFile, fs::copy_options::overwrite_existing, ec) || ec)
      Show(DlgKind::Warning, kCaptionWarning,
           {{"Nepodarilosevy", QStringLiteral("Nepodařilo se vytvořit zálohu souboru Cinedex.xml !")}});
    // A fragment is not migrated: the migration writes the file.
    MigrateDatabase();
  }

  bool settingsFailed = false;
  // A settings failure is reported with the same fatal message as a parse failure, but without a
  // place of error.
  try {
    host_.ApplyMainSettings(store_);
  } catch (const std::exception&) {
    settingsFailed = true;
  }
  if (!loaded || settingsFailed) {
    std::vector<TextKey> lines{{"Fatalnichyba", QStringLiteral("Fatální chyba - nevalidní XML soubor")}};
    if (!loaded) lines.push_back({"Mistochyby", QStringLiteral("Místo chyby: %1"), loadError_});
    // The next save replaces the file with what was read; the user learns where the original is.
    if (!damagedCopy_.empty())
      lines.push_back({"Puvodnisouborj", QStringLiteral("Původní soubor je uschován jako %1"),
                       QString::fromStdString(fs::path(damagedCopy_).lexically_normal().string())});
    Show(DlgKind::Error, kCaptionError, std::move(lines));
  }
}

TDtResult CatalogueDatabase::LoadForReading() {
  std::error_code ec;
  readOnly_ = true;
  loadFailed_ = false;
  loadError_.clear();
  readPath_ = DatabasePath();
  // When the database is absent, the legacy file is read in its place, without being taken over.
  if (!fs::exists(readPath_, ec)) readPath_ = rootDir_ + kLegacyFile;
  if (!fs::exists(readPath_, ec)) {
    // Neither file exists: because readOnly_ is already set, the new database is built in memory
    // and not written.
    readPath_ = DatabasePath();
    CreateNewDatabase();
    return {};
  }
  TDtResult loaded = ReadDatabase(Utf8Conversion::WhenDeclared);
  if (!loaded) {
    loadFailed_ = true;
    return loaded;
  }
  MigrateDatabase();
  return {};
}

TDtResult CatalogueDatabase::ReadDatabase(Utf8Conversion conversion) {
  std::string bytes;
  TDtResult result;
  if (!ReadWholeFile(readPath_, bytes)) {
    // A failure result carries an English message for the caller, while loadError_ gets the Czech
    // text shown to the user.
    result = {false, "Cannot read file " + readPath_ + ".", 0};
    loadError_ = QStringLiteral("soubor %1 nelze přečíst").arg(QString::fromStdString(readPath_));
    return result;
  }
  const CatalogueText text = DecodeCatalogueBytes(std::move(bytes), conversion);
  // A refusal from decoding fails the read before the parser ever sees the text.
  if (!text.refusal.isEmpty())
    result = {false, text.refusal.toStdString(), 0};
  else
    result = store_.Parse(text.text);
  if (!result) {
    loadError_ = DescribeReadError(text.text, result);
    return result;
  }
  // The file is always written in Windows-1250; its declaration must say so.
  if (text.converted || MentionsUtf8(store_.Header)) store_.SetDefaultHeader();
  return result;
}

void CatalogueDatabase::KeepDamagedCopy() {
  std::error_code ec;
  std::string target = rootDir_ + kDamagedFile;
  // Candidate names are Cinedex.damaged.xml, then Cinedex.damaged-2.xml up to -999. When all of
  // them exist, copy_options::none refuses to overwrite the last one, and damagedCopy_ stays
  // empty.
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n)
    target = rootDir_ + "Cinedex.damaged-" + std::to_string(n) + ".xml";
  if (fs::copy_file(DatabasePath(), target, fs::copy_options::none, ec) && !ec) damagedCopy_ = target;
}

void CatalogueDatabase::CreateNewDatabase() {
  // The new tree is a root with a main section at the current version. SaveDatabase then stores
  // the host's settings and lists into it and writes it, unless readOnly_ is set.
  store_.Clear();
  store_.SetDefaultHeader();
  store_.OpenSection("root");
  store_.OpenSection("main");
  store_.SetCurrentValue("DBversion", kCurrentDbVersion);
  store_.CloseAllSections();
  SaveDatabase();
}

void CatalogueDatabase::MigrateDatabase() {
  // Each branch writes the file after its step. An empty version runs the UTF-8 conversion, sets 1
  // and falls through to the version-1 step, so an unversioned file ends at 2. Version 1 gives
  // every medium a new guid and sets 2. Version 2 turns "a,b" widths into "a|b", renames columns
  // to Filter and sets 3. Any other value is left alone.
  const std::string version = TrimmedText(RecordValue(MainSection(store_), "DBversion"));
  if (version.empty()) {
    ConvertUtf8File();
    if (TDtNode* main = MainOrNew(store_)) store_.SetValue(main, "DBversion", "1");
    WriteFile();
  } else if (version == "2") {
    TDtNode* root = store_.Root();
    TDtNode* columns = FindSection(root, "columns");
    std::string widths = RecordValue(columns, "widths");
    for (char& c : widths)
      if (c == ',') c = '|';
    // With no columns section, one is created and gets empty widths before it is renamed.
    if (!columns) columns = store_.AddSection(root, "columns");
    if (columns) {
      store_.SetValue(columns, "widths", widths);
      store_.SetNodeName(columns, "Filter");
    }
    if (TDtNode* main = MainOrNew(store_)) store_.SetValue(main, "DBversion", "3");
    WriteFile();
    return;
  } else if (version != "1") {
    return;
  }
  for (TDtNode* medium : MediaOf(store_)) store_.SetValue(medium, "guid", NewGuid());
  if (TDtNode* main = MainOrNew(store_)) store_.SetValue(main, "DBversion", "2");
  WriteFile();
}

void CatalogueDatabase::ConvertUtf8File() {
  // A catalogue from before versioning was stored as UTF-8; bytes that are
  // not UTF-8 are already in the code page and are read as they are. The
  // migration writes the converted catalogue.
  store_.CloseAllSections();
  // Reading again replaces the whole store, so the sections are closed first. A failure here
  // leaves whatever the reread produced, and the caller carries on.
  ReadDatabase(Utf8Conversion::WhenValid);
}

bool CatalogueDatabase::SaveDatabase() {
  host_.StoreMainSettings(store_);
  host_.SaveLookupLists(store_);
  return WriteFile();
}

bool CatalogueDatabase::WriteFile() {
  store_.CloseAllSections();
  // Sections are closed even in read-only mode, so the in-memory tree ends in the same state as
  // after a real save.
  if (readOnly_) return true;
  const TDtResult saved = store_.Save(DatabasePath());
  if (saved) return true;
  saveError_ = saved.Message;
  const std::string& error = saveError_;
  // The message points the user at this file, so it says what went wrong.
  std::ofstream(rootDir_ + kSaveErrorFile, std::ios::binary | std::ios::trunc) << error << "\r\n";
  Show(DlgKind::Error, kCaptionError,
       {{"Fatalnichyba0", QStringLiteral("Fatální chyba - nelze uložit XML soubor")},
        {"VizErrorxmltx", QStringLiteral("Viz Error.xml.txt v ROOTu programu")}});
  return false;
}
