#pragma once
// Splitting a URL into the pieces the fetcher connects with.

#include <cstdint>
#include <string>
#include <string_view>

struct TUrlParts {
  std::string Scheme;
  std::string UserInfo;  // up to and including "@"; parsed, never sent
  std::string Host;
  std::string PortText;  // ":" and the digits as written; empty for no port or port 0
  std::uint16_t Port = 0;
  std::uint16_t DefaultPort = 0;
  std::string Path;
  std::string Extra;  // from the first "?" (or "#") to the end
};

// 80, 443, 21 or 70 for http, https, ftp, gopher (any letter case); 0 otherwise.
std::uint16_t DefaultPortOfScheme(std::string_view scheme);

// Where the host part of url begins: after the first ":" and at most two "/".
size_t HostPartStart(std::string_view url);

// Fills parts from url; true when a host was found.
bool ParseUrl(std::string_view url, TUrlParts& parts);
