#pragma once
// The folder every file of the catalogue is found from, with a trailing "/".

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct RootDirChoice {
  std::optional<std::string> dataDirArgument;  // --data-dir DIR
  std::optional<std::string> homeVariable;     // CINEDEX_HOME
  std::string programDir;                      // folder of the program file
  std::string userDataDir;                     // the user's data folder
  std::function<bool(const std::string&)> isWritable;
};

// --data-dir wins over CINEDEX_HOME; otherwise the program folder, or the
// user's data folder when the program folder is not writable. The result ends
// with "/".
std::string ChooseRootDir(const RootDirChoice& choice);

// The value of --data-dir DIR or --data-dir=DIR among the arguments (argv[0] excluded).
std::optional<std::string> DataDirArgument(const std::vector<std::string>& arguments);

// The data folder, ending with "/": the one place every part asks for it
// (covers, backups, Temp.tmp, Version, and the language files, reports and
// word lists). The program sets it once at start; tests set their own folder.
const std::string& RootDir();
void SetRootDir(const std::string& dir);
