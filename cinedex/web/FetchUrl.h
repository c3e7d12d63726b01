#pragma once
// One HTTP GET per call, into memory or into a file that is replaced only by a
// complete download. Runs on any thread; keeps no state between calls.

#include <atomic>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "FetchOutcome.h"

struct TDownloadProgress;
using TProgressEvent = std::function<void(TDownloadProgress&)>;

// Caller-owned; FetchUrl fills it. Sizes are 64-bit so bodies past 2 GiB count right.
struct TDownloadProgress {
  std::int64_t BytesRead = 0;
  std::int64_t Total = 0;  // Content-Length, raised to BytesRead when exceeded; 0 without it
  std::string Url;
  std::string FileName;
  int StatusCode = 0;
  int ResultCode = 0;  // the status, or a negated TWebError
  std::string ErrorText;
  std::string Headers;  // raw response headers, CR LF lines
  std::atomic<bool> Cancel{false};  // may be set from any thread
  TProgressEvent OnProgress;        // after every block, on the fetching thread
  void* Data = nullptr;
};

struct TCredentials {
  std::string UserName;
  std::string Password;
};

// A client certificate for https: PEM files and the key's pass phrase.
struct TClientCertificate {
  std::string CertificateFile;
  std::string KeyFile;
  std::string KeyPassword;
};

// Limits that keep a dead server from holding a job forever.
struct TFetchLimits {
  long ConnectTimeoutSeconds = 30;
  long LowSpeedSeconds = 60;          // abort when slower than LowSpeedBytesPerSecond for this long
  long LowSpeedBytesPerSecond = 1;
};

// Everything one fetch needs.
// Every member has its own initializer, so a designated initializer may name only some.
struct TFetchRequest {
  std::string Url{};
  std::string FileName{};  // the target when there is no stream
  std::ostream* Stream = nullptr;
  bool NoCache = false;
  TDownloadProgress* Progress = nullptr;
  const TClientCertificate* ClientCertificate = nullptr;  // https only
  bool AllowRedirect = true;
  std::vector<std::string> Cookies{};  // sent to the address's own host only
  TCredentials Credentials{};          // Basic authentication when both are non-empty
  TFetchLimits Limits{};
  const std::atomic<bool>* Stop = nullptr;  // a flag of the caller's that cancels like Progress->Cancel
};

// GETs the request's address into its stream, or without one into its file.
// True only when the whole body of a 200 response was delivered (and a file
// target is in place). No dialog is ever shown: a certificate that does not
// verify fails the fetch.
bool FetchUrl(const TFetchRequest& request);

// The same with its arguments in the classic order; parentWindow is accepted
// for callers that pass their window and is not used.
bool FetchUrl(const std::string& url, const std::string& fileName, std::ostream* stream, bool noCache,
              void* parentWindow = nullptr, TDownloadProgress* progress = nullptr,
              const TClientCertificate* clientCertificate = nullptr, bool allowRedirect = true,
              const std::vector<std::string>* cookies = nullptr, const TCredentials* credentials = nullptr);

// FetchUrl into stream without redirects, progress, cookies, credentials or certificate.
bool FetchUrlToStream(const std::string& url, std::ostream& stream, bool noCache);

// Value of the header line called name (letter case ignored) in a raw header
// block, trimmed; empty when there is none.
std::string GetHeaderValue(std::string_view headers, std::string_view name);
