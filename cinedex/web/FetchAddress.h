#pragma once
// The address libcurl fetches: the caller's own, checked against the split
// that names the host and port, so a request never goes anywhere else.

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

struct TCurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using TCurlUrl = std::unique_ptr<CURLU, TCurlUrlDeleter>;

struct TFetchAddress {
  TCurlUrl Url;       // null when the address cannot be fetched
  std::string Host;
  bool Secure = false;
  int Error = 0;      // a TWebError when Url is null
  std::string ErrorText;
};

// The caller's address fetched by http, or https when its scheme begins with
// "https", on the port the split gives (the scheme's default without one);
// user information is never sent and unsafe bytes go escaped. Fails when the
// standard reading of the address names another host or port than the split.
TFetchAddress MakeFetchAddress(std::string_view url);
