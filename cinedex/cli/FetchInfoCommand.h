#pragma once
// --fetch-info: one film page read as the download action reads it, printed
// as Name=value lines, so a user sees at once what a site gives after a
// redesign. No cover is fetched and no file changes.

#include "CommandLine.h"

class QTextStream;

// Exit 0 when the page was read, 1 otherwise (the reason on `err`), 2 when
// the address names no site and no --source was given.
int RunFetchInfo(const CliRequest& request, const CliContext& context, QTextStream& out, QTextStream& err);
