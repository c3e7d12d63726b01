/*
 * Checks that DescribeCurlFailure turns a libcurl result code and a certificate verification value
 * into a web error code. It also checks the text that goes with it: WebErrorText for that code,
 * followed by the libcurl detail in parentheses. A table drives the mapping. Two further checks
 * cover an empty detail and a receive error whose detail names broken chunked encoding.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include "FetchOutcome.h"

namespace {

TEST(DescribeCurlFailure, MapsEachLibcurlErrorToItsMeaning) {
  struct Case {
    CURLcode curl;
    // The verification value handed in with the libcurl code. Only the
    // CURLE_PEER_FAILED_VERIFICATION rows vary it, and there 0 must give the wrong-name error.
    long verify;
    int expected;
  } const cases[] = {
      {CURLE_COULDNT_RESOLVE_HOST, 0, WEB_ERROR_NAME_NOT_RESOLVED},
      {CURLE_COULDNT_RESOLVE_PROXY, 0, WEB_ERROR_NAME_NOT_RESOLVED},
      {CURLE_COULDNT_CONNECT, 0, WEB_ERROR_CANNOT_CONNECT},
      {CURLE_OPERATION_TIMEDOUT, 0, WEB_ERROR_TIMEOUT},
      {CURLE_GOT_NOTHING, 0, WEB_ERROR_CONNECTION_ABORTED},
      {CURLE_SEND_ERROR, 0, WEB_ERROR_CONNECTION_ABORTED},
      {CURLE_PARTIAL_FILE, 0, WEB_ERROR_CONNECTION_ABORTED},
      {CURLE_RECV_ERROR, 0, WEB_ERROR_CONNECTION_RESET},
      {CURLE_ABORTED_BY_CALLBACK, 0, WEB_ERROR_CANCELLED},
      {CURLE_UNSUPPORTED_PROTOCOL, 0, WEB_ERROR_INVALID_SERVER_RESPONSE},
      {CURLE_WEIRD_SERVER_REPLY, 0, WEB_ERROR_INVALID_SERVER_RESPONSE},
      {CURLE_URL_MALFORMAT, 0, WEB_ERROR_INVALID_URL},
      {CURLE_TOO_MANY_REDIRECTS, 0, WEB_ERROR_REDIRECT_FAILED},
      {CURLE_OUT_OF_MEMORY, 0, WEB_ERROR_OUT_OF_MEMORY},
      {CURLE_SSL_CONNECT_ERROR, 0, WEB_ERROR_SECURE_CHANNEL},
      {CURLE_SSL_CERTPROBLEM, 0, WEB_ERROR_CLIENT_CERT_NEEDED},
      // Certificate checks: expired or not yet valid, self-signed, wrong name.
      {CURLE_PEER_FAILED_VERIFICATION, 10, WEB_ERROR_CERT_DATE_INVALID},
      {CURLE_PEER_FAILED_VERIFICATION, 9, WEB_ERROR_CERT_DATE_INVALID},
      {CURLE_PEER_FAILED_VERIFICATION, 18, WEB_ERROR_INVALID_CA},
      {CURLE_PEER_FAILED_VERIFICATION, 0, WEB_ERROR_CERT_NAME_INVALID},
      {CURLE_FAILED_INIT, 0, WEB_ERROR_INTERNAL},
  };
  for (const Case& c : cases) {
    const TFetchFailure failure = DescribeCurlFailure(c.curl, c.verify, "detail");
    // Streaming c.curl names the failing row, since every row shares the same detail text.
    EXPECT_EQ(failure.Code, c.expected) << c.curl;
    EXPECT_EQ(failure.Text, WebErrorText(c.expected) + " (detail)");
  }
  // With an empty detail the text is the bare WebErrorText, with no empty parentheses after it.
  EXPECT_EQ(DescribeCurlFailure(CURLE_COULDNT_CONNECT, 0, "").Text, WebErrorText(WEB_ERROR_CANNOT_CONNECT));
  // A broken chunk is the server's fault, not a reset connection.
  EXPECT_EQ(DescribeCurlFailure(CURLE_RECV_ERROR, 0, "Illegal or missing hexadecimal sequence in chunked-encoding").Code,
            WEB_ERROR_INVALID_SERVER_RESPONSE);
}

}  // namespace
