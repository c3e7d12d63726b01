/*
 * Edits the catalogue tree in a TDtStorage. It adds media and films, changes a medium's type,
 * removes media with their pictures, removes and moves films, and maintains four lookup lists.
 * Each list is the comma-joined "data" value of a Combo section under Combos, found by its "name".
 * ChooseLookupEntry and TakeLookupEntry match one typed value against a list ignoring case, while
 * LookupEntryIndex does the same for many values through a map keyed by UpperCp1250 and collects
 * the new ones.
 */
#include "CatalogueEdit.h"

#include "CaseFold1250.h"
#include "CatalogueRecords.h"
#include "FilmPicture.h"
#include "TextPieces.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace {

// Creates an empty root when the store has none, so that sections added below always have a
// parent.
TDtNode* RootOf(TDtStorage& store) {
  if (!store.Root()) {
    store.OpenSection("root");
    store.CloseAllSections();
  }
  return store.Root();
}

bool SameGuid(std::string_view a, std::string_view b) {
  return SameName(a, b);  // file names of pictures ignore case on the users' disks
}

// Indexed by int(LookupList); AppendLookupEntries creates missing lists in this order.
constexpr std::string_view kComboNames[] = {"lang", "rezie", "genre", "actors"};

TDtNode* ComboOf(const TDtStorage& store, LookupList list) {
  const TDtNode* combos = FindSection(store.Root(), "Combos");
  if (!combos) return nullptr;
  for (TDtNode* combo : combos->Sections())
    if (RecordValue(combo, "name") == kComboNames[int(list)]) return combo;
  return nullptr;
}

// An empty list has no entries, not one empty one.
std::vector<std::string> SplitAtCommas(std::string_view data) {
  // For example, "Drama,Krimi" gives two entries.
  return data.empty() ? std::vector<std::string>{} : SplitAt(data, ',');
}

}  // namespace

TDtNode* AddMedium(TDtStorage& store, std::string_view type, int count, std::string_view name) {
  TDtNode* root = RootOf(store);
  TDtNode* medias = MediasSection(store);
  if (!medias) medias = store.AddSection(root, "Medias");
  TDtNode* medium = store.AddSection(medias, "Medium");
  store.SetValue(medium, "type", type);
  store.SetValue(medium, "num", std::to_string(count));
  store.SetValue(medium, "name", name);
  store.CloseAllSections();
  return medium;
}

TDtNode* AddFilm(TDtStorage& store, TDtNode* medium, std::string_view name, std::string_view guid) {
  if (!medium) return nullptr;
  TDtNode* film = store.AddSection(medium, "Movie");
  store.SetValue(film, "guid", guid);
  store.SetValue(film, "name", name);
  store.CloseAllSections();
  return film;
}

TDtNode* ChangeMediumType(TDtStorage& store, std::string_view name, std::string_view type) {
  for (TDtNode* medium : MediaOf(store)) {
    // Only the first medium of that name whose type is not temporary is changed; null means none
    // matched.
    if (MediumName(medium) != name || RecordValue(medium, "type") == kTypeTemporary) continue;
    store.SetValue(medium, "type", type);
    return medium;
  }
  return nullptr;
}

std::string ExistingPicture(const TDtNode* film, const std::string& rootDir) {
  const auto path = PicturePath(rootDir, RecordValue(film, "guid"));
  std::error_code ec;
  // An empty string means the film has no picture path or no regular file at it.
  return path && std::filesystem::is_regular_file(*path, ec) ? *path : std::string();
}

std::vector<std::string> RemoveMedium(TDtStorage& store, TDtNode* medium, const std::string& rootDir) {
  std::vector<std::string> deleted;
  if (!medium) return deleted;
  // Guids still named by films elsewhere: a pasted copy shares its picture.
  std::vector<std::string> kept;
  for (TDtNode* other : MediaOf(store))
    if (other != medium)
      for (TDtNode* film : FilmsOf(other)) kept.push_back(RecordValue(film, "guid"));
  for (TDtNode* film : FilmsOf(medium)) {
    const std::string guid = RecordValue(film, "guid");
    // Guids are compared ignoring case, so a picture that another medium's film still names is
    // kept on disk.
    if (std::any_of(kept.begin(), kept.end(), [&](const std::string& g) { return SameGuid(g, guid); })) continue;
    const std::string picture = ExistingPicture(film, rootDir);
    std::error_code ec;
    // Only pictures actually removed are reported; one that cannot be deleted stays on disk and
    // goes unmentioned.
    if (!picture.empty() && std::filesystem::remove(picture, ec)) deleted.push_back(picture);
  }
  // The medium is deleted after its pictures, because the films are read from it above.
  store.DeleteNode(medium->Parent(), medium);
  return deleted;
}

bool RemoveFilm(TDtStorage& store, TDtNode* film) { return film && store.DeleteNode(film->Parent(), film); }

bool MoveFilm(TDtStorage& store, TDtNode* film, TDtNode* medium) {
  return film && medium && store.MoveNode(film, medium, nullptr);
}

std::vector<std::string> LookupEntries(const TDtStorage& store, LookupList list) {
  return SplitAtCommas(RecordValue(ComboOf(store, list), "data"));
}

LookupChoice ChooseLookupEntry(const std::vector<std::string>& entries, std::string_view typed) {
  LookupChoice choice;
  // Trimmed text that ends up empty returns at once, with isNew false.
  choice.entry = TrimmedText(typed);
  if (choice.entry.empty()) return choice;
  for (const std::string& entry : entries)
    if (SameIgnoringCase(entry, choice.entry)) {
      choice.entry = entry;
      return choice;
    }
  choice.isNew = true;
  return choice;
}

void AppendLookupEntries(TDtStorage& store, LookupList list, const std::vector<std::string>& entries) {
  if (entries.empty()) return;
  TDtNode* combo = ComboOf(store, list);
  // When the list is missing, every missing list is created under Combos, and the list is then
  // looked up again.
  if (!combo) {
    TDtNode* combos = FindSection(store.Root(), "Combos");
    if (!combos) combos = store.AddSection(RootOf(store), "Combos");
    // The four lists keep their fixed order.
    for (int i = 0; i < int(std::size(kComboNames)); ++i)
      if (!ComboOf(store, LookupList(i))) {
        TDtNode* c = store.AddSection(combos, "Combo");
        store.SetValue(c, "name", kComboNames[i]);
        store.SetValue(c, "data", "");
      }
    store.CloseAllSections();
    combo = ComboOf(store, list);
  }
  std::string data = RecordValue(combo, "data");
  for (const std::string& entry : entries) {
    // Entries are joined with commas onto the existing data. Adding {"Krimi"} to "Drama" gives
    // "Drama,Krimi".
    if (!data.empty()) data += ',';
    data += entry;
  }
  store.SetValue(combo, "data", data);
}

LookupChoice TakeLookupEntry(TDtStorage& store, LookupList list, std::string_view typed) {
  const LookupChoice choice = ChooseLookupEntry(LookupEntries(store, list), typed);
  if (choice.isNew) AppendLookupEntries(store, list, {choice.entry});
  return choice;
}

LookupEntryIndex::LookupEntryIndex(const std::vector<std::string>& entries) {
  // For entries equal after UpperCp1250, emplace keeps the first spelling.
  for (const std::string& entry : entries) byUpperCase_.emplace(UpperCp1250(entry), entry);
}

std::string LookupEntryIndex::Take(std::string_view typed) {
  std::string entry = TrimmedText(typed);
  if (entry.empty()) return entry;
  // A key already present returns its stored spelling. Only the first typing of a new entry lands
  // in new_, so repeats are not added twice.
  const auto [at, added] = byUpperCase_.emplace(UpperCp1250(entry), entry);
  if (added) new_.push_back(entry);
  return at->second;
}
