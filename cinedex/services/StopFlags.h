#pragma once
// Process-wide stop flags: the search panel's abort button sets them, the
// worker threads read them between blocks.

#include <atomic>

extern std::atomic<bool> SearchAborted;
extern std::atomic<bool> DownloadCancelled;
