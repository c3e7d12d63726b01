#pragma once
// The folder every file of the catalogue is found from, with a trailing "/".

#include <optional>
#include <string>
#include <vector>

struct RootDirChoice {
  std::optional<std::string> dataDirArgument;  // --data-dir DIR
  std::optional<std::string> homeVariable;     // CINEDEX_HOME
  std::string programDir;                      // folder of the program file
  bool programDirHoldsCatalogue = false;       // Cinedex.xml beside the program: a portable copy
  std::string userDataDir;                     // the user's data folder
};

enum class RootDirSource { Argument, Environment, Portable, UserData };

struct ChosenRootDir {
  std::string dir;  // ends with "/"
  RootDirSource source;
};

// --data-dir wins over CINEDEX_HOME; then the program folder when it holds a
// catalogue, else the user's data folder. An installed program never keeps
// its data beside itself, so without a catalogue there the program folder is
// never chosen.
ChosenRootDir ChooseRootDir(const RootDirChoice& choice);

// The value of --data-dir DIR or --data-dir=DIR among the arguments (argv[0] excluded).
std::optional<std::string> DataDirArgument(const std::vector<std::string>& arguments);

// The data folder, ending with "/": the one place every part asks for it
// (covers, backups, Temp.tmp, Version, and the language files, reports and
// word lists). The program sets it once at start; tests set their own folder.
const std::string& RootDir();
void SetRootDir(const std::string& dir);
