/*
 * Turns a failed libcurl transfer into one of the TWebError numbers and a readable message.
 * CodeOfCurl picks the number from libcurl's result code, and uses the certificate check result or
 * libcurl's detail text where one code covers several causes. WebErrorText gives each number its
 * sentence, and DescribeCurlFailure chains the two and appends the detail.
 */
#include "FetchOutcome.h"

#include <curl/curl.h>

namespace {

// OpenSSL's certificate check results for a certificate outside its validity dates.
constexpr long kCertNotYetValid = 9;
constexpr long kCertExpired = 10;

// Any libcurl code not listed here falls to WEB_ERROR_INTERNAL, so every input still yields a
// number that WebErrorText knows.
int CodeOfCurl(int curlCode, long sslVerifyResult, const std::string& detail) {
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OUT_OF_MEMORY:
      return WEB_ERROR_OUT_OF_MEMORY;
    case CURLE_OPERATION_TIMEDOUT:
      return WEB_ERROR_TIMEOUT;
    case CURLE_URL_MALFORMAT:
      return WEB_ERROR_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return WEB_ERROR_NAME_NOT_RESOLVED;
    case CURLE_ABORTED_BY_CALLBACK:
      return WEB_ERROR_CANCELLED;
    case CURLE_COULDNT_CONNECT:
      return WEB_ERROR_CANNOT_CONNECT;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
      return WEB_ERROR_CONNECTION_ABORTED;
    case CURLE_RECV_ERROR:
      // libcurl reports a broken chunked body as a receive error too; only its text tells.
      if (detail.find("chunked-encoding") != std::string::npos) return WEB_ERROR_INVALID_SERVER_RESPONSE;
      return WEB_ERROR_CONNECTION_RESET;
    case CURLE_PEER_FAILED_VERIFICATION:
      // Only these two check results count as a date problem. Zero means the chain verified, and
      // every other nonzero result is reported as an untrusted issuer.
      if (sslVerifyResult == kCertNotYetValid || sslVerifyResult == kCertExpired) return WEB_ERROR_CERT_DATE_INVALID;
      // A chain that checks out but fails anyway fails on the host name.
      return sslVerifyResult == 0 ? WEB_ERROR_CERT_NAME_INVALID : WEB_ERROR_INVALID_CA;
    case CURLE_SSL_CERTPROBLEM:
      return WEB_ERROR_CLIENT_CERT_NEEDED;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
      return WEB_ERROR_SECURE_CHANNEL;
    // Only HTTP is ever requested, so an unsupported protocol means the
    // server answered with something that is not an HTTP response.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_BAD_CONTENT_ENCODING:
      return WEB_ERROR_INVALID_SERVER_RESPONSE;
    case CURLE_TOO_MANY_REDIRECTS:
      return WEB_ERROR_REDIRECT_FAILED;
    default:
      return WEB_ERROR_INTERNAL;
  }
}

}  // namespace

// Numbers outside TWebError get the generic sentence, so 404 gives "Internet error 404.".
std::string WebErrorText(int code) {
  switch (code) {
    case WEB_ERROR_OUT_OF_MEMORY: return "Not enough memory.";
    case WEB_ERROR_TIMEOUT: return "The operation timed out.";
    case WEB_ERROR_INTERNAL: return "The transfer failed inside the HTTP client.";
    case WEB_ERROR_INVALID_URL: return "The address is not valid.";
    case WEB_ERROR_UNRECOGNIZED_SCHEME: return "The address uses an unknown scheme.";
    case WEB_ERROR_NAME_NOT_RESOLVED: return "The server name could not be resolved.";
    case WEB_ERROR_CANCELLED: return "The operation was cancelled.";
    case WEB_ERROR_CANNOT_CONNECT: return "No connection to the server could be made.";
    case WEB_ERROR_CONNECTION_ABORTED: return "The server closed the connection.";
    case WEB_ERROR_CONNECTION_RESET: return "The connection to the server was reset.";
    case WEB_ERROR_CERT_DATE_INVALID: return "The server's certificate is expired or not yet valid.";
    case WEB_ERROR_CERT_NAME_INVALID: return "The server's certificate is issued for another name.";
    case WEB_ERROR_CLIENT_CERT_NEEDED: return "The client certificate could not be used.";
    case WEB_ERROR_INVALID_CA: return "The server's certificate is not issued by a trusted authority.";
    case WEB_ERROR_INVALID_SERVER_RESPONSE: return "The server's response is not valid HTTP.";
    case WEB_ERROR_REDIRECT_FAILED: return "The redirection could not be followed.";
    case WEB_ERROR_SECURE_CHANNEL: return "No secure connection to the server could be made.";
    default: return "Internet error " + std::to_string(code) + ".";
  }
}

// For example, CURLE_COULDNT_CONNECT with detail "D" gives code 12029 and the text "No connection
// to the server could be made. (D)". With an empty detail the parentheses are left out. The code
// is positive; FetchUrl negates it when it stores a result code.
TFetchFailure DescribeCurlFailure(int curlCode, long sslVerifyResult, const std::string& detail) {
  const int code = CodeOfCurl(curlCode, sslVerifyResult, detail);
  std::string text = WebErrorText(code);
  if (!detail.empty()) text += " (" + detail + ")";
  return {code, text};
}
