#pragma once
// The lookup-list administrator's working data: which films use each entry of
// one lookup list, and the edits that rename an entry in those films or take
// it out of them. Texts are Windows-1250 bytes; no widget here.

#include <string>
#include <string_view>
#include <vector>

struct TDtNode;
class TDtStorage;

// The administrator's modes, in the order of its four actions.
enum class LookupKind { Languages = 0, Directors = 1, Genres = 2, Actors = 3 };

// One film found using one entry (indexes into the entries and the films).
struct LookupUse {
  int entry;
  int film;
};

struct LookupUsers {
  std::vector<TDtNode*> films;
  // Per entry, by position: the films using it, in the order found.
  std::vector<std::vector<int>> users;
  // Every use in the order found; one line of the progress memo each.
  std::vector<LookupUse> uses;
};

// Languages: a film uses an entry when one of its six language values equals
// it ignoring case. The other lists: the film's value is cut at "," (actors'
// parts trimmed) and each part that equals a trimmed entry, ignoring case,
// makes the film a user of the first such entry.
LookupUsers BuildLookupUsers(LookupKind kind, const std::vector<std::string>& entries,
                             std::vector<TDtNode*> films);

// "entry <-> film name", the memo's line for one use.
std::string UseLine(std::string_view entry, const TDtNode* film);

// The comma list with its first part equal to `old` (ignoring case) renamed,
// or taken out; empty parts go, so no list keeps an empty entry or a doubled
// comma. Parts compare trimmed when `trimParts`, as actors are found.
std::string ListWithRenamed(std::string_view list, std::string_view old, std::string_view renamed,
                            bool trimParts);
std::string ListWithout(std::string_view list, std::string_view entry, bool trimParts);

// The edits in the films that use an entry. Languages and directors change
// only values equal to `old` letter for letter; lists change their first part
// equal to it ignoring case.
void RenameInFilms(TDtStorage& store, LookupKind kind, const std::vector<TDtNode*>& films, std::string_view old,
                   std::string_view renamed);
void RemoveFromFilms(TDtStorage& store, LookupKind kind, const std::vector<TDtNode*>& films,
                     std::string_view entry);

// The entries for the question before dropping them, each followed by a line
// break;
// past 30 lines only the first 500 characters and "...".
std::string UnusedEntriesText(const std::vector<std::string>& unused);
