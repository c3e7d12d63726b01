/*
 * Finds the first node whose folded text contains the folded search, stepping from a start set by
 * op: forward, or backward for previous.
 */
#include "DwnldResultLogic.h"

#include "StripDiacritics.h"

namespace {

std::string Folded(std::string_view text) { return AsciiUpper(StripDiacritics(text)); }

}  // namespace

int LocateResultNode(const std::vector<std::string>& texts, int selected, std::string_view search, TGenLocateOp op) {
  const std::string needle = Folded(search);
  const int count = static_cast<int>(texts.size());
  int from = 0, step = 1;
  switch (op) {
    case gloFirst: break;
    case gloCurrent: from = selected < 0 ? 0 : selected; break;
    case gloNext: from = selected + 1; break;
    case gloPrev:
      // Previous with no selection starts at the last node.
      from = selected < 0 ? count - 1 : selected - 1;
      step = -1;
      break;
  }
  // The scan stops at either end without wrapping; an empty search matches the first node it
  // visits.
  for (int i = from; i >= 0 && i < count; i += step)
    if (Folded(texts[static_cast<size_t>(i)]).find(needle) != std::string::npos) return i;
  return -1;
}
