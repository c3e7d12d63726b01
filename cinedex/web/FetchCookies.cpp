/*
 * Turns the caller's cookie strings into one Cookie header value, or into host-bound lines for
 * libcurl's cookie engine. Both drop any cookie holding CR, LF or NUL.
 */
#include "FetchCookies.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool BreaksTheHeader(std::string_view cookie) {
  // The set is built with an explicit length of 3 so it holds the NUL; a plain literal would end
  // before it.
  return cookie.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

std::string JoinCookies(const std::vector<std::string>& cookies) {
  std::string joined;
  for (const std::string& cookie : cookies) {
    if (BreaksTheHeader(cookie)) continue;
    if (!joined.empty()) joined += ';';
    joined += cookie;
  }
  return joined;
}

std::vector<std::string> HostOnlyCookieLines(const std::vector<std::string>& cookies, std::string_view host,
                                             bool secure) {
  std::vector<std::string> lines;
  for (const std::string& cookie : cookies) {
    if (BreaksTheHeader(cookie)) continue;
    std::string_view rest = cookie;
    while (!rest.empty()) {
      const size_t end = rest.find(';');
      const std::string_view pair = Trimmed(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      // Empty pairs, as after a trailing ';', are skipped.
      if (pair.empty() || pair.find('\t') != std::string_view::npos) continue;
      const size_t equals = pair.find('=');
      const std::string_view name = Trimmed(pair.substr(0, equals));
      // A pair without '=' becomes a name with an empty value. The name is trimmed but the value's
      // leading spaces stay, so "a = 1" gives name "a" and value " 1".
      const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
      // host, not for its subdomains, every path, over https only when secure, for this session only
      lines.push_back(std::string(host) + "\tFALSE\t/\t" + (secure ? "TRUE" : "FALSE") + "\t0\t" + std::string(name) +
                      "\t" + std::string(value));
    }
  }
  return lines;
}
