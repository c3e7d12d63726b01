/*
 * Builds the libcurl URL handle for a caller's address. ParseUrl splits the text before "?", then
 * the address is rebuilt with an http or https prefix and given to libcurl. The host and port
 * libcurl reads back must equal the split's. Then the port is written explicitly and user,
 * password, options and fragment are cleared. Each failure returns a null Url with a code and text
 * from Refused.
 */
#include "FetchAddress.h"

#include "FetchOutcome.h"
#include "TextFields.h"
#include "UrlParts.h"

namespace {

// WinInet escaped these itself; libcurl refuses an address that holds them raw.
std::string EscapeUnsafeBytes(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes, space and bytes from 0x7F up become %XX in upper-case hex (0xE9 gives "%E9");
    // '%' is kept, so escapes already present pass through.
    if (byte <= 0x20 || byte >= 0x7F) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

std::string PartOf(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  // Empty when libcurl holds no such part, as with an address that writes no port.
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return {};
  std::string out(text);
  curl_free(text);
  return out;
}

TFetchAddress Refused(int error, std::string text) {
  TFetchAddress address;
  address.Error = error;
  address.ErrorText = WebErrorText(error) + " (" + text + ")";
  return address;
}

}  // namespace

TFetchAddress MakeFetchAddress(std::string_view url) {
  // The split ends the host part at "/" only; a query may follow the host at
  // once ("http://host?q=1"), so the split is read up to the first "?".
  TUrlParts split;
  if (!ParseUrl(url.substr(0, url.find('?')), split)) return Refused(WEB_ERROR_INVALID_URL, "no host");
  if (split.Port == 0) return Refused(WEB_ERROR_CANNOT_CONNECT, "no port to connect to");

  TFetchAddress address;
  address.Secure = EqualsIgnoreCase(std::string_view(split.Scheme).substr(0, 5), "https");
  address.Url.reset(curl_url());
  if (!address.Url) return Refused(WEB_ERROR_OUT_OF_MEMORY, "address");
  CURLU* curlUrl = address.Url.get();
  // Every address is fetched by HTTP; its scheme chooses only the default port and https.
  const std::string text = (address.Secure ? "https://" : "http://") + EscapeUnsafeBytes(url.substr(HostPartStart(url)));
  if (const CURLUcode read = curl_url_set(curlUrl, CURLUPART_URL, text.c_str(), 0); read != CURLUE_OK) {
    return Refused(WEB_ERROR_INVALID_URL, curl_url_strerror(read));
  }

  const std::string host = PartOf(curlUrl, CURLUPART_HOST);
  const std::string portText = PartOf(curlUrl, CURLUPART_PORT);
  // With no port written, or "0", the split's default for the scheme is compared.
  const long port = portText.empty() || portText == "0" ? split.DefaultPort : std::stol(portText);
  // The address is refused when the split and libcurl disagree on host or port, rather than sent
  // where only one of them points.
  if (!EqualsIgnoreCase(host, split.Host) || port != split.Port) {
    return Refused(WEB_ERROR_INVALID_URL, "it names the host \"" + split.Host + "\" and port " +
                                              std::to_string(split.Port) + ", but reads as \"" + host + "\" port " +
                                              std::to_string(port));
  }
  const std::string portNumber = std::to_string(split.Port);
  // Each later call runs only while the earlier ones succeeded.
  CURLUcode set = curl_url_set(curlUrl, CURLUPART_PORT, portNumber.c_str(), 0);
  for (const CURLUPart unsent : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_FRAGMENT}) {
    if (set == CURLUE_OK) set = curl_url_set(curlUrl, unsent, nullptr, 0);
  }
  if (set != CURLUE_OK) return Refused(WEB_ERROR_INTERNAL, curl_url_strerror(set));
  address.Host = host;
  return address;
}
