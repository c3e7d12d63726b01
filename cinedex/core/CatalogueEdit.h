#pragma once
// Changes to the media and films of the catalogue store: adding, retyping,
// removing and moving them. The windows call these and then show the result.

#include "XmlDsq4.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Medium types as stored.
inline constexpr std::string_view kTypeCd = "cd";
inline constexpr std::string_view kTypeCdSet = "cds";
inline constexpr std::string_view kTypeDvd = "dvd";
inline constexpr std::string_view kTypeTemporary = "temporary";

// A Medium under root\Medias (created when missing) with type, num and name.
TDtNode* AddMedium(TDtStorage& store, std::string_view type, int count, std::string_view name);

// A Movie under `medium` with guid and name; nullptr without a medium.
TDtNode* AddFilm(TDtStorage& store, TDtNode* medium, std::string_view name, std::string_view guid);

// Gives the first medium named `name` (case-sensitive) that is not temporary
// the new type. The medium changed, or nullptr when none matched.
TDtNode* ChangeMediumType(TDtStorage& store, std::string_view name, std::string_view type);

// Deletes the cover pictures of the medium's films and then the medium. A
// picture that a film on another medium still names stays. Returns the
// pictures deleted.
std::vector<std::string> RemoveMedium(TDtStorage& store, TDtNode* medium, const std::string& rootDir);

// The film's cover picture when its guid names an existing file; empty otherwise.
std::string ExistingPicture(const TDtNode* film, const std::string& rootDir);

// Deletes the film's section (its picture is the caller's question).
bool RemoveFilm(TDtStorage& store, TDtNode* film);

// Appends the film after the other films of `medium`.
bool MoveFilm(TDtStorage& store, TDtNode* film, TDtNode* medium);

// The four lookup lists under root\Combos.
enum class LookupList { Lang, Director, Genre, Actors };

// What a text typed into a lookup box stands for, as the box takes it on
// leaving: the text trimmed; an entry equal to it ignoring case stands for it,
// otherwise the trimmed text is a new entry. A blank text is no entry.
struct LookupChoice {
  std::string entry;
  bool isNew = false;
};
LookupChoice ChooseLookupEntry(const std::vector<std::string>& entries, std::string_view typed);
// Takes a typed text into the stored list by that rule; the entry it stands for.
LookupChoice TakeLookupEntry(TDtStorage& store, LookupList list, std::string_view typed);
// The entries of a list as stored.
std::vector<std::string> LookupEntries(const TDtStorage& store, LookupList list);
// Appends entries to a stored list (creating the lists when missing).
void AppendLookupEntries(TDtStorage& store, LookupList list, const std::vector<std::string>& entries);

// The same rule for many texts at once (an import): each text costs one
// look-up however long the list, and the new entries are collected.
class LookupEntryIndex {
 public:
  explicit LookupEntryIndex(const std::vector<std::string>& entries);
  // The entry the text stands for, remembered as new when it is; "" for a blank text.
  std::string Take(std::string_view typed);
  const std::vector<std::string>& NewEntries() const { return new_; }

 private:
  std::unordered_map<std::string, std::string> byUpperCase_;
  std::vector<std::string> new_;
};
