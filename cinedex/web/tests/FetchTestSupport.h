#pragma once
// Shared pieces of the fetch tests: a scratch folder and the canned answers
// of the local server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestHttpServer.h"

// A fresh folder under the system's temporary folder, removed with its files.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::vector<std::string> Names() const;  // sorted
 private:
  std::string dir_;
};

std::string ReadFile(const std::string& name);
void WriteFile(const std::string& name, const std::string& content);
bool FileExists(const std::string& name);

inline const std::string kPage = "<html>Dobr\xFD den</html>\r\n";

// Byte i of the long generated bodies.
inline char PatternByte(std::int64_t i) { return static_cast<char>((i * 7 + i / 4093) % 251); }

// Size of the body at "/blocks": a few blocks of pattern bytes.
inline constexpr size_t kBlocksSize = 5 * 4096 + 123;

// Installs the paths the fetch tests ask for.
void InstallCannedAnswers(TestHttpServer& server);
