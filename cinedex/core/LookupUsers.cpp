/*
 * Finds which films use each entry of one lookup list, and edits those films when an entry is
 * renamed or dropped. BuildLookupUsers indexes the entries by their upper-cased Windows-1250 form
 * and walks the films once, filling per-entry user lists and a flat list of uses. Languages
 * compare whole values across six fields; the other kinds cut one comma list. RenameInFilms and
 * RemoveFromFilms then rewrite the films through the store: languages and directors by exact
 * match, the comma lists through ListWithReplaced.
 */
#include "LookupUsers.h"

#include "CaseFold1250.h"
#include "CatalogueRecords.h"
#include "TextPieces.h"
#include "XmlDsq4.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// The six child values a film's languages may sit in; finding users and renaming both walk them in
// this order.
constexpr std::array<std::string_view, 6> kLanguageValues = {"lang1", "lang2",   "lang3",
                                                             "lang4", "orglang", "sublang"};

// Gives the child holding the comma list for a kind. Languages gets an empty name, because its
// values are reached through kLanguageValues instead.
std::string_view ListValueName(LookupKind kind) {
  switch (kind) {
    case LookupKind::Directors: return "rezie";
    case LookupKind::Genres: return "genre";
    case LookupKind::Actors: return "hl_actors";
    case LookupKind::Languages: break;
  }
  return {};
}

// Folded entry -> every position holding it (a list may hold "cz" and "CZ").
std::unordered_map<std::string, std::vector<int>> EntryPositions(const std::vector<std::string>& entries,
                                                                 bool trim) {
  std::unordered_map<std::string, std::vector<int>> positions;
  for (int i = 0; i < int(entries.size()); ++i)
    positions[UpperCp1250(trim ? TrimmedText(entries[size_t(i)]) : entries[size_t(i)])].push_back(i);
  return positions;
}

void FindLanguageUsers(LookupUsers& result, const std::vector<std::string>& entries) {
  // Language entries compare untrimmed, unlike the entries of the list kinds.
  const auto positions = EntryPositions(entries, false);
  std::vector<int> used;
  for (int f = 0; f < int(result.films.size()); ++f) {
    used.clear();
    for (std::string_view name : kLanguageValues) {
      const TDtNode* value = FindChild(result.films[size_t(f)], name);
      if (!value) continue;
      const auto hit = positions.find(UpperCp1250(value->Value()));
      if (hit != positions.end()) used.insert(used.end(), hit->second.begin(), hit->second.end());
    }
    // Sorting and dropping duplicates lists a film once per entry, even when two of its fields
    // match. For example, lang1 "cz" and orglang "CZ" against entry "cz" at position 0 add the
    // film to users[0] only once.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (int e : used) result.users[size_t(e)].push_back(f);
  }
  // Each entry is looked for through all films in turn: the memo lists entry by entry.
  for (int e = 0; e < int(entries.size()); ++e)
    for (int f : result.users[size_t(e)]) result.uses.push_back({e, f});
}

void FindListUsers(LookupUsers& result, const std::vector<std::string>& entries, LookupKind kind) {
  const auto positions = EntryPositions(entries, true);
  // Entries are always trimmed, but only actors' parts are. So an actor part " Jan" finds entry
  // "Jan", while a genre part " Drama" finds no entry.
  const bool trimParts = kind == LookupKind::Actors;
  const std::string_view valueName = ListValueName(kind);
  for (int f = 0; f < int(result.films.size()); ++f) {
    const TDtNode* value = FindChild(result.films[size_t(f)], valueName);
    if (!value || !value->HasValue()) continue;
    for (const std::string& part : SplitAt(value->Value(), ',')) {
      const auto hit = positions.find(UpperCp1250(trimParts ? TrimmedText(part) : part));
      if (hit == positions.end()) continue;
      // When folded duplicates share a key, the use goes only to the first of them. A film listing
      // the same part twice is recorded twice.
      const int e = hit->second.front();
      result.users[size_t(e)].push_back(f);
      result.uses.push_back({e, f});
    }
  }
}

// `replacement` nullptr takes the part out.
std::string ListWithReplaced(std::string_view list, std::string_view old, const std::string_view* replacement,
                             bool trimParts) {
  // Only the first matching part is replaced or dropped; later equal parts stay, and kept parts
  // keep their own blanks. Trace: "a,,Old" renamed from "Old" to "" gives "a", because both the
  // blank middle part and the emptied part are skipped.
  const std::string wanted = trimParts ? TrimmedText(old) : std::string(old);
  std::string out;
  bool done = false;
  for (const std::string& part : SplitAt(list, ',')) {
    std::string_view kept = part;
    if (!done && SameIgnoringCase(trimParts ? TrimmedText(part) : part, wanted)) {
      done = true;
      if (!replacement) continue;
      kept = *replacement;
    }
    if (TrimmedText(kept).empty()) continue;
    if (!out.empty()) out += ',';
    out += kept;
  }
  return out;
}

// Values compare with ==, byte for byte, so a value differing in case or in blanks stays
// unchanged. Every kind other than Languages edits only "rezie".
void ForEachExactValue(TDtStorage& store, LookupKind kind, const std::vector<TDtNode*>& films,
                       std::string_view old, std::string_view now) {
  for (TDtNode* film : films) {
    if (kind == LookupKind::Languages) {
      for (std::string_view name : kLanguageValues)
        if (TDtNode* value = FindChild(film, name); value && value->Value() == old) store.SetNodeValue(value, now);
    } else if (TDtNode* value = FindChild(film, "rezie"); value && value->Value() == old) {
      store.SetNodeValue(value, now);
    }
  }
}

}  // namespace

LookupUsers BuildLookupUsers(LookupKind kind, const std::vector<std::string>& entries,
                             std::vector<TDtNode*> films) {
  LookupUsers result;
  result.films = std::move(films);
  // users gets one slot per entry before the search, so unused entries end with an empty list.
  result.users.resize(entries.size());
  if (kind == LookupKind::Languages)
    FindLanguageUsers(result, entries);
  else
    FindListUsers(result, entries, kind);
  return result;
}

std::string UseLine(std::string_view entry, const TDtNode* film) {
  std::string line(entry);
  line += " <-> ";
  line += FilmName(film);
  return line;
}

std::string ListWithRenamed(std::string_view list, std::string_view old, std::string_view renamed,
                            bool trimParts) {
  return ListWithReplaced(list, old, &renamed, trimParts);
}

std::string ListWithout(std::string_view list, std::string_view entry, bool trimParts) {
  return ListWithReplaced(list, entry, nullptr, trimParts);
}

void RenameInFilms(TDtStorage& store, LookupKind kind, const std::vector<TDtNode*>& films, std::string_view old,
                   std::string_view renamed) {
  if (kind == LookupKind::Languages || kind == LookupKind::Directors) {
    ForEachExactValue(store, kind, films, old, renamed);
    return;
  }
  for (TDtNode* film : films)
    if (TDtNode* value = FindChild(film, ListValueName(kind)))
      store.SetNodeValue(value, ListWithRenamed(value->Value(), old, renamed, kind == LookupKind::Actors));
}

void RemoveFromFilms(TDtStorage& store, LookupKind kind, const std::vector<TDtNode*>& films,
                     std::string_view entry) {
  if (kind == LookupKind::Languages || kind == LookupKind::Directors) {
    // Removing a language or director sets the matching value to empty text; the child itself
    // stays.
    ForEachExactValue(store, kind, films, entry, {});
    return;
  }
  for (TDtNode* film : films)
    if (TDtNode* value = FindChild(film, ListValueName(kind)))
      store.SetNodeValue(value, ListWithout(value->Value(), entry, kind == LookupKind::Actors));
}

// With more than 30 entries the text is cut to at most 500 bytes, possibly in the middle of an
// entry. For example, 40 entries of 19 bytes plus line breaks make 800 bytes, cut to 500 before
// "...". Thirty or fewer entries are shown whole.
std::string UnusedEntriesText(const std::vector<std::string>& unused) {
  std::string text;
  for (const std::string& entry : unused) {
    text += entry;
    text += '\n';
  }
  if (unused.size() > 30) {
    text.resize(std::min<size_t>(text.size(), 500));
    text += "...";
  }
  return text;
}
