#pragma once
// One film page fetched while the waiting window shows its progress. The
// transfer runs on a thread of its own and the user-interface thread waits in
// an event loop, so the window stays alive and "Storno" is heard even while a
// silent server keeps the transfer waiting.

#include "FilmPage.h"

#include <atomic>
#include <string>
#include <vector>

namespace cinedex {

class TfWaiting;

struct WaitingFetchResult {
  TFilmPageDownload download;
  // The messages the fetch had for the user ("Chyba" boxes), in order.
  std::vector<TWebMessage> errors;
  bool cancelled = false;  // "Storno" ended the transfer
};

// Fetches pageUrl with the parser of source and its cover into pictureFile.
// The waiting window must be shown; cancel is set by its "Storno".
WaitingFetchResult FetchWithWaiting(TfWaiting& waiting, const std::string& pageUrl, const std::string& pictureFile,
                                    int source, const std::atomic<bool>& cancel);

}  // namespace cinedex
