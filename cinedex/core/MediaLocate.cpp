#include "MediaLocate.h"

#include "CatalogueRecords.h"
#include "StripDiacritics.h"

namespace {

bool BlankOnly(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

}  // namespace

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

bool ContainsForSearch(std::string_view text, std::string_view search, bool stripDiacritics) {
  if (stripDiacritics)
    return AsciiUpper(StripDiacritics(text)).find(AsciiUpper(StripDiacritics(search))) != std::string::npos;
  return AsciiUpper(text).find(AsciiUpper(search)) != std::string::npos;
}

std::optional<MediumHit> LocateMedium(const std::vector<std::string>& nodeTexts,
                                      const std::vector<const TDtNode*>& media, int selected,
                                      std::string_view search, TGenLocateOp op) {
  const int count = static_cast<int>(nodeTexts.size());
  if (count == 0 || BlankOnly(search)) return std::nullopt;
  int from = 0, to = count - 1, step = 1;
  if (op == gloNext) {
    from = selected + 1;
  } else if (op == gloPrev) {
    from = selected - 1;
    to = 0;
    step = -1;
  }
  const bool strip = op == gloFirst || op == gloCurrent;
  for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
    if (i < 0 || i >= count) break;
    if (ContainsForSearch(nodeTexts[size_t(i)], search, strip)) return MediumHit{i, false};
    const TDtNode* medium = size_t(i) < media.size() ? media[size_t(i)] : nullptr;
    for (const TDtNode* film : FilmsOf(medium))
      if (ContainsForSearch(RecordValue(film, "name"), search, true)) return MediumHit{i, true};
  }
  return std::nullopt;
}

int FirstFilmMatch(const std::vector<std::string>& listTexts, std::string_view search) {
  for (size_t i = 0; i < listTexts.size(); ++i)
    if (ContainsForSearch(listTexts[i], search, true)) return static_cast<int>(i);
  return -1;
}
