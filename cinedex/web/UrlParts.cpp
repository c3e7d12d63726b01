/*
 * Splits a URL into scheme, user info, host, port, path and the query or fragment, as TUrlParts.
 * ParseUrl first resets every part, takes the scheme before the first ":" and skips at most two
 * slashes. It then cuts the host part at "@" and ":", reads the port digits, and splits the rest
 * at "?" or "#". It succeeds only when the host is not empty.
 */
#include "UrlParts.h"

#include "TextFields.h"

#include <algorithm>

std::uint16_t DefaultPortOfScheme(std::string_view scheme) {
  if (EqualsIgnoreCase(scheme, "http")) return 80;
  if (EqualsIgnoreCase(scheme, "https")) return 443;
  if (EqualsIgnoreCase(scheme, "ftp")) return 21;
  if (EqualsIgnoreCase(scheme, "gopher")) return 70;
  return 0;
}

size_t HostPartStart(std::string_view url) {
  const size_t colon = url.find(':');
  size_t pos = colon == std::string_view::npos ? 0 : colon + 1;
  for (int i = 0; i < 2 && pos < url.size() && url[pos] == '/'; ++i) ++pos;
  return pos;
}

bool ParseUrl(std::string_view url, TUrlParts& parts) {
  parts = TUrlParts{};
  if (const size_t colon = url.find(':'); colon != std::string_view::npos) {
    parts.Scheme = url.substr(0, colon);
    parts.DefaultPort = DefaultPortOfScheme(parts.Scheme);
  }
  const size_t pos = HostPartStart(url);

  size_t hostEnd = url.find('/', pos);
  if (hostEnd == std::string_view::npos) hostEnd = url.size();
  std::string_view hostPart = url.substr(pos, hostEnd - pos);
  if (const size_t at = hostPart.find('@'); at != std::string_view::npos) {
    // The user info keeps its "@" and is taken off the host part before the port is looked for.
    parts.UserInfo = hostPart.substr(0, at + 1);
    hostPart.remove_prefix(at + 1);
  }

  parts.Port = parts.DefaultPort;
  if (const size_t colon = hostPart.find(':'); colon != std::string_view::npos) {
    parts.Host = hostPart.substr(0, colon);
    parts.PortText = hostPart.substr(colon);
    unsigned long number = 0;
    for (size_t i = colon + 1; i < hostPart.size() && hostPart[i] >= '0' && hostPart[i] <= '9'; ++i) {
      // Saturate instead of wrapping so an absurd port cannot alias a real one.
      number = std::min<unsigned long>(number * 10 + static_cast<unsigned long>(hostPart[i] - '0'), 0x10000);
    }
    if (number == 0) {
      parts.PortText.clear();
    } else {
      // "h:8080" gives Port 8080 and PortText ":8080". For ":" or ":0", PortText is cleared and
      // Port stays the scheme's default. ":70000" saturates at 0x10000, so Port becomes 0 while
      // PortText keeps ":70000".
      parts.Port = number > 0xFFFF ? 0 : static_cast<std::uint16_t>(number);
    }
  } else {
    parts.Host = hostPart;
  }

  const std::string_view rest = url.substr(hostEnd);
  size_t extra = rest.find('?');
  // A "?" takes precedence; "#" is used only when no "?" occurs after the host.
  if (extra == std::string_view::npos) extra = rest.find('#');
  if (extra == std::string_view::npos) extra = rest.size();
  parts.Path = rest.substr(0, extra);
  parts.Extra = rest.substr(extra);
  return !parts.Host.empty();
}
