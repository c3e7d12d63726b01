/*
 * Picks and keeps the catalogue's data folder. ChooseRootDir ranks the argument, the environment
 * value, a portable program folder and the user folder. DataDirArgument pulls the option from the
 * command line. SetRootDir stores the result in a file-level string, which RootDir returns.
 */
#include "RootDir.h"

namespace {

std::string g_rootDir;

std::string WithSlash(std::string dir) {
  // An empty folder becomes "./", so paths built from RootDir() stay relative instead of starting
  // at "/".
  if (dir.empty()) return "./";
  if (dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

ChosenRootDir ChooseRootDir(const RootDirChoice& c) {
  if (c.dataDirArgument && !c.dataDirArgument->empty()) return {WithSlash(*c.dataDirArgument), RootDirSource::Argument};
  if (c.homeVariable && !c.homeVariable->empty()) return {WithSlash(*c.homeVariable), RootDirSource::Environment};
  if (c.programDirHoldsCatalogue) return {WithSlash(c.programDir), RootDirSource::Portable};
  return {WithSlash(c.userDataDir), RootDirSource::UserData};
}

std::optional<std::string> DataDirArgument(const std::vector<std::string>& arguments) {
  static const std::string kOption = "--data-dir";
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // "--data-dir" as the last argument has no value and is passed over; otherwise the first
    // occurrence found wins.
    if (a == kOption && i + 1 < arguments.size()) return arguments[i + 1];
    if (a.rfind(kOption + "=", 0) == 0) return a.substr(kOption.size() + 1);
  }
  return std::nullopt;
}

const std::string& RootDir() { return g_rootDir; }

void SetRootDir(const std::string& dir) { g_rootDir = WithSlash(dir); }
