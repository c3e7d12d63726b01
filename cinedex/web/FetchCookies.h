#pragma once
// The caller's cookies for one fetch.

#include <string>
#include <string_view>
#include <vector>

// The cookies joined by ";" as one Cookie header value.
std::string JoinCookies(const std::vector<std::string>& cookies);

// The cookies as lines of libcurl's cookie engine (Netscape format), bound to
// host alone: along redirects they go to that host and to no other. Each entry
// may hold several "name=value" pairs separated by ";".
std::vector<std::string> HostOnlyCookieLines(const std::vector<std::string>& cookies, std::string_view host);
