#pragma once
// A new data folder receives the files the package ships (share/cinedex): the
// report templates, the language files and the word lists.

#include <string>
#include <vector>

struct SeedOutcome {
  std::vector<std::string> added;     // paths relative to the data folder
  std::vector<std::string> failures;  // one line each: what and why
};

// Makes dataDir and copies into it the shipped files it lacks: Reports/*,
// Langs/* and the files at the top of shippedDir (the word lists); the demo
// catalogue stays behind. A file already there, changed by the user or not,
// is never replaced, so only files new to the folder arrive on later starts.
// A missing shippedDir copies nothing.
SeedOutcome SeedDataFolder(const std::string& shippedDir, const std::string& dataDir);
