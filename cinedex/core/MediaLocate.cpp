/*
 * Implements the incremental searches. LocateMedium walks the top-level node texts from a start
 * chosen by the operation and returns the first medium whose label, or one of whose films' names,
 * holds the search text. FirstFilmMatch does the same over a film list. Both compare ASCII
 * upper-cased forms through a Needle built once per call.
 */
#include "MediaLocate.h"

#include "CatalogueRecords.h"
#include "StripDiacritics.h"

namespace {

// Every byte up to the space, control bytes included, counts as blank, so a search made only of
// such bytes finds nothing.
bool BlankOnly(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

std::string SearchForm(std::string_view text, bool stripDiacritics) {
  return AsciiUpper(stripDiacritics ? StripDiacritics(text) : std::string(text));
}

// The search text in both forms, made once per search rather than once per
// medium and film compared.
struct Needle {
  std::string plain, stripped;
  explicit Needle(std::string_view search) : plain(SearchForm(search, false)), stripped(SearchForm(search, true)) {}
  bool In(std::string_view text, bool stripDiacritics) const {
    return SearchForm(text, stripDiacritics).find(stripDiacritics ? stripped : plain) != std::string::npos;
  }
};

}  // namespace

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

std::optional<MediumHit> LocateMedium(const std::vector<std::string>& nodeTexts,
                                      const std::vector<const TDtNode*>& media, int selected,
                                      std::string_view search, TGenLocateOp op) {
  const int count = static_cast<int>(nodeTexts.size());
  if (count == 0 || BlankOnly(search)) return std::nullopt;
  // gloFirst and gloCurrent scan from 0 to count-1. gloNext starts after selected; gloPrev walks
  // back from selected-1 to 0. With selected at -1, a next search starts at 0 and a previous one
  // ends at once.
  int from = 0, to = count - 1, step = 1;
  if (op == gloNext) {
    from = selected + 1;
  } else if (op == gloPrev) {
    from = selected - 1;
    to = 0;
    step = -1;
  }
  const bool strip = op == gloFirst || op == gloCurrent;
  const Needle needle(search);
  for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
    // Running out of range ends the search rather than wrapping round: a next search from the last
    // node finds nothing.
    if (i < 0 || i >= count) break;
    if (needle.In(nodeTexts[size_t(i)], strip)) return MediumHit{i, false};
    // A node past the end of media is given nullptr. A match on the node's own label is returned
    // before its films are tried.
    const TDtNode* medium = size_t(i) < media.size() ? media[size_t(i)] : nullptr;
    for (const TDtNode* film : FilmsOf(medium))
      if (needle.In(RecordValue(film, "name"), true)) return MediumHit{i, true};
  }
  return std::nullopt;
}

int FirstFilmMatch(const std::vector<std::string>& listTexts, std::string_view search) {
  const Needle needle(search);
  for (size_t i = 0; i < listTexts.size(); ++i)
    if (needle.In(listTexts[i], true)) return static_cast<int>(i);
  return -1;
}
