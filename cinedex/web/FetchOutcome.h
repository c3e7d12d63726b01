#pragma once
// Outcome codes of a fetch. Failures of the connection carry the classic
// Internet error numbers (negated in ResultCode) so callers and logs keep one
// vocabulary whatever HTTP client runs underneath.

#include <string>

enum TWebError : int {
  WEB_ERROR_OUT_OF_MEMORY = 8,
  WEB_ERROR_TIMEOUT = 12002,
  WEB_ERROR_INTERNAL = 12004,
  WEB_ERROR_INVALID_URL = 12005,
  WEB_ERROR_UNRECOGNIZED_SCHEME = 12006,
  WEB_ERROR_NAME_NOT_RESOLVED = 12007,
  WEB_ERROR_CANCELLED = 12017,
  WEB_ERROR_CANNOT_CONNECT = 12029,
  WEB_ERROR_CONNECTION_ABORTED = 12030,
  WEB_ERROR_CONNECTION_RESET = 12031,
  WEB_ERROR_CERT_DATE_INVALID = 12037,
  WEB_ERROR_CERT_NAME_INVALID = 12038,
  WEB_ERROR_CLIENT_CERT_NEEDED = 12044,
  WEB_ERROR_INVALID_CA = 12045,
  WEB_ERROR_INVALID_SERVER_RESPONSE = 12152,
  WEB_ERROR_REDIRECT_FAILED = 12156,
  WEB_ERROR_SECURE_CHANNEL = 12157,
};

// The readable text of an error number; a generic text for unknown ones.
std::string WebErrorText(int code);

struct TFetchFailure {
  int Code;          // a TWebError value, positive
  std::string Text;  // WebErrorText(Code), with libcurl's detail in parentheses when it gave one
};

// Maps a libcurl result code to the error it means. sslVerifyResult is the
// certificate check result libcurl reports (an OpenSSL X509_V_ERR value).
TFetchFailure DescribeCurlFailure(int curlCode, long sslVerifyResult, const std::string& detail);
