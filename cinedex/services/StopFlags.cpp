/*
 * Defines the two process-wide stop flags, which start cleared.
 */
#include "StopFlags.h"

std::atomic<bool> SearchAborted{false};
std::atomic<bool> DownloadCancelled{false};
