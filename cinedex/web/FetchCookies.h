#pragma once
// The caller's cookies for one fetch.

#include <string>
#include <string_view>
#include <vector>

// A cookie holding a line break or a NUL byte is left out everywhere: it
// would end the Cookie header and start one of its own.

// The cookies joined by ";" as one Cookie header value.
std::string JoinCookies(const std::vector<std::string>& cookies);

// The cookies as lines of libcurl's cookie engine (Netscape format), bound to
// host alone: along redirects they go to that host and to no other, and with
// `secure` (an https address) over https only. Each entry may hold several
// "name=value" pairs separated by ";"; a pair holding a tab is left out too
// (the engine's field separator).
std::vector<std::string> HostOnlyCookieLines(const std::vector<std::string>& cookies, std::string_view host,
                                             bool secure);
