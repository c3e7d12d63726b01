#pragma once
// The matching rules of the incremental searches over the media tree and the
// film list, apart from the widgets that show the result.

#include "XmlDsq4.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum TGenLocateOp { gloFirst, gloNext, gloPrev, gloCurrent };

// a-z to A-Z only; every other byte unchanged.
std::string AsciiUpper(std::string_view text);

struct MediumHit {
  int node = -1;        // absolute index of the node to select
  bool byFilm = false;  // found through one of the medium's films
};

// nodeTexts and media are parallel, in absolute-index order; selected is -1
// when no node is selected. A first or current search ignores diacritics, a
// next or previous one does not; films always ignore them.
std::optional<MediumHit> LocateMedium(const std::vector<std::string>& nodeTexts,
                                      const std::vector<const TDtNode*>& media, int selected,
                                      std::string_view search, TGenLocateOp op);

// Index of the first list text that holds the search text, diacritics
// ignored; -1 when none.
int FirstFilmMatch(const std::vector<std::string>& listTexts, std::string_view search);
