#pragma once
// Putting a downloaded file in place of an existing one without ever leaving
// a partial file under the target name.

#include <cstdio>
#include <string>
#include <string_view>

// Where failures of file moves are reported; the program installs its error
// log here at start. Null (the default) reports nowhere.
using TWebErrorLog = void (*)(const std::string& context, const std::string& message);
void SetWebErrorLog(TWebErrorLog log);

// name with its extension replaced by `insert` followed by the extension:
// ("cover.jpg", "~tmp") gives "cover~tmp.jpg"; a name without one gets `insert` appended.
std::string InsertBeforeExtension(std::string_view name, std::string_view insert);

// A new, empty file beside target for its download: cover~tmp.jpg, or when
// that name is taken cover~tmp1.jpg, cover~tmp2.jpg ... Created exclusively,
// never through a link, so nothing planted at the name is written or
// replaced, and two downloads into one target never share a file. Sets name;
// null with the reason in error when none could be created.
std::FILE* CreateTemporaryBeside(const std::string& target, std::string& name, std::string& error);

// Moves source to target, replacing a file of that name. Within one file
// system the move is an atomic rename; across file systems the bytes are
// copied, flushed to disk and the source deleted only when every byte arrived.
// Failures go to the error log under "SpecRenameFile"; the result is false and
// no partial target remains.
bool SpecRenameFile(const std::string& source, const std::string& target);

// Puts the complete file temp in place of target in one step: the old file
// stays until the new one replaces it whole, and stays when the move fails.
// temp is deleted on failure. Empty on success, else the reason.
std::string ReplaceWithCompleteFile(const std::string& temp, const std::string& target);

// Flushes and closes a file written through stdio, syncing it to disk; false
// when any of it failed.
bool FlushAndCloseFile(std::FILE* file);
