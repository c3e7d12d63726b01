#pragma once
// The clipboard text of a copied film, "key=value" lines ended by CR LF, and
// the paste that turns such a text into a new film.

#include "CatalogueEdit.h"
#include "XmlDsq4.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The keys in the order they are written.
const std::vector<std::string_view>& FilmClipboardKeys();

// The film's stored values, one line per key with a non-empty value.
std::string FilmClipboardText(const TDtNode* film);

// A pasted text: its lines, looked up like a name=value list.
class ClipboardValues {
 public:
  // Lines end at CR LF, LF or CR.
  explicit ClipboardValues(std::string_view text);
  // The text after "=" of the first line whose part before "=" equals `key`
  // (ignoring case); empty when there is none.
  std::string Value(std::string_view key) const;

 private:
  std::vector<std::string> lines_;
};

struct PasteOutcome {
  // Entries the paste added to the stored lookup lists.
  std::vector<std::pair<LookupList, std::string>> addedEntries;
};

// Writes the pasted values into `film` (a new film) as the editor writes a
// film, in the same order: the name as it stands, the other texts when not
// empty, lookup values as if typed into their boxes (an entry equal ignoring
// case stands for the text, a new text joins the stored list), genre and
// actors piece by piece ticked beside what the film has, the running time
// only when it reads as a time, the disc count and source only when they read
// as whole numbers, and the guid, so that the copy shares its original's picture.
PasteOutcome ApplyPastedFilm(TDtStorage& store, TDtNode* film, const ClipboardValues& values);

// True for h:mm or h:mm:ss with minutes and seconds below 60.
bool IsTimeText(std::string_view text);
