/*
 * Performs one HTTP GET through a libcurl easy handle and reports the outcome in the caller's
 * TDownloadProgress. FetchUrl seeds a TTransfer with the caller's targets, and RunTransfer builds
 * a TRequest. Configure then ties the handle to that TTransfer through libcurl's header, write and
 * progress callbacks, which curl_easy_perform drives: TakeHeaderLine records each response head,
 * TakeBodyBlock stores a 200 body in the stream or a temporary file, and OnTransferTick polls for
 * cancelling. Conclude reads what the callbacks left, together with libcurl's result, to pick the
 * outcome and move a finished file into place. A final response's HTTP status becomes the result
 * code; failures before one carry a negative number or 0.
 */
#include "FetchUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "FetchAddress.h"
#include "FetchAgent.h"
#include "FetchCookies.h"
#include "FileReplace.h"
#include "TextFields.h"
#include "UrlParts.h"

namespace {

constexpr size_t kBlockSize = 4096;
// Only the first 4096 bytes of a response head are kept for the caller, but every header line,
// including those past the limit, is still checked for Content-Length.
constexpr size_t kHeaderLimit = 4096;
constexpr long kMaxRedirects = 20;
constexpr char kAcceptTypes[] = "Accept: text/xml, text/plain, text/*, application/*, image/*, video/*, audio/*, midi/*";

// curl_global_init runs once per process, however many threads fetch at the same time. Its result
// is remembered, so after a failed start every later call throws again instead of retrying.
void InitCurlOnce() {
  static std::once_flag once;
  static CURLcode result = CURLE_OK;
  std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (result != CURLE_OK) {
    throw std::runtime_error(std::string("The HTTP client cannot start: ") + curl_easy_strerror(result));
  }
}

struct TCurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using TCurlHandle = std::unique_ptr<CURL, TCurlDeleter>;
using TCurlHeaders = std::unique_ptr<curl_slist, TCurlDeleter>;

// State of one transfer, shared with libcurl's callbacks.
struct TTransfer {
  CURL* curl = nullptr;
  TDownloadProgress* progress = nullptr;
  const std::atomic<bool>* stop = nullptr;  // the caller's own flag
  std::ostream* stream = nullptr;
  std::string fileName;
  std::string tempName;
  // This file is open only between BeginBody and PlaceFile. If the fetch ends any other way,
  // including by an exception, the destructor closes it and deletes it.
  std::FILE* tempFile = nullptr;

  std::string headers;  // of the latest response
  long status = 0;      // of the latest response, once its headers all arrived
  bool headersComplete = false;
  long completeResponses = 0;  // final (non-1xx) responses whose headers all arrived
  std::string contentLength;   // of the latest response, leading zeros dropped
  std::string invalidResponse; // why the latest response is no valid HTTP

  bool bodyStarted = false;
  bool cancelled = false;
  std::string bodyError;  // why the body could not be stored
  std::exception_ptr callbackException;

  ~TTransfer() { DropTempFile(); }

  // Both members are cleared, so a second call does nothing; PlaceFile and the destructor both
  // rely on this.
  void DropTempFile() {
    if (tempFile) std::fclose(tempFile);
    tempFile = nullptr;
    if (!tempName.empty()) std::remove(tempName.c_str());
    tempName.clear();
  }

  // Runs when the first body block of a 200 response arrives, or from Conclude for an empty body.
  // It sets bodyStarted first, so it runs at most once. BytesRead is reset here, and Total takes
  // libcurl's parsed Content-Length, or 0 when that is unknown (-1). A file target gets a new
  // temporary file beside FileName. On failure the reason is left in bodyError for Conclude.
  bool BeginBody() {
    bodyStarted = true;
    if (progress) {
      curl_off_t length = -1;
      curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      progress->Total = length > 0 ? length : 0;
      progress->BytesRead = 0;
    }
    if (stream) return true;
    if (fileName.empty()) {
      bodyError = "There is neither a stream nor a file name to store the body in.";
      return false;
    }
    tempFile = CreateTemporaryBeside(fileName, tempName, bodyError);
    return tempFile != nullptr;
  }

  // The first failed write leaves its reason in bodyError and returns false, which stops the
  // transfer. A stream's failure is read from its state after the write.
  bool Store(const char* data, size_t length) {
    if (stream) {
      stream->write(data, static_cast<std::streamsize>(length));
      if (!*stream) bodyError = "Cannot write the body into the stream.";
    } else if (std::fwrite(data, 1, length, tempFile) != length) {
      bodyError = "Cannot write \"" + tempName + "\": " + std::strerror(errno);
    }
    return bodyError.empty();
  }

  // Runs the caller's callback; false asks libcurl to stop.
  bool Report(std::int64_t received) {
    if (!progress) return true;
    progress->BytesRead += received;
    // Total may be 0 or too small when the server sent no length or a wrong one. Raising it keeps
    // Total never below BytesRead.
    progress->Total = std::max(progress->Total, progress->BytesRead);
    if (progress->OnProgress) progress->OnProgress(*progress);
    // Cancel is read after OnProgress, so a cancel set inside the callback stops the transfer
    // before the next block.
    cancelled = progress->Cancel.load() || (stop && stop->load());
    return !cancelled;
  }
};

bool IsStatusLine(std::string_view line) { return line.size() >= 5 && EqualsIgnoreCase(line.substr(0, 5), "HTTP/"); }

// The body's length must be unambiguous: one number, or the same one repeated.
bool CheckContentLength(TTransfer& t, std::string_view line) {
  constexpr std::string_view kName = "Content-Length:";
  if (line.size() < kName.size() || !EqualsIgnoreCase(line.substr(0, kName.size()), kName)) return true;
  std::string_view value = line.substr(kName.size());
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
    t.invalidResponse = "the Content-Length \"" + std::string(value) + "\" is not a number";
    return false;
  }
  // Leading zeros are dropped so that equal numbers become equal strings. "007" becomes "7". "000"
  // keeps "0", because find_first_not_of gives npos, which is clamped to size - 1.
  std::string number(value.substr(std::min(value.find_first_not_of('0'), value.size() - 1)));
  constexpr std::string_view kLargest = "9223372036854775807";  // what a 64-bit size holds
  // Digit strings of the same length compare as text in numeric order, so this rejects anything
  // above the largest signed 64-bit value without converting it.
  if (number.size() > kLargest.size() || (number.size() == kLargest.size() && number > kLargest)) {
    t.invalidResponse = "the Content-Length " + number + " is too large";
    return false;
  }
  // A repeat of the same value, such as two "Content-Length: 5" lines, passes; a differing value
  // fails the response.
  if (!t.contentLength.empty() && t.contentLength != number) {
    t.invalidResponse = "two different Content-Length headers, " + t.contentLength + " and " + number;
    return false;
  }
  t.contentLength = std::move(number);
  return true;
}

// Header callback, called once per line. A status line starts a new head, so after 1xx interim
// responses and followed redirects the fields describe only the latest response. Returning 0
// instead of length makes libcurl abort the transfer; that is how an invalid Content-Length stops
// it, and Conclude then reports invalidResponse.
size_t TakeHeaderLine(TTransfer& t, const char* data, size_t length) {
  std::string_view line(data, length);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (IsStatusLine(line)) {
    t.headers.clear();
    t.headersComplete = false;
    t.status = 0;
    t.contentLength.clear();
  } else if (t.headersComplete) {
    return length;  // trailers of a chunked body are not part of the response's headers
  }
  if (!CheckContentLength(t, line)) return 0;
  if (t.headers.size() < kHeaderLimit) {
    t.headers.append(line).append("\r\n");
    // A line that crosses the limit is cut, so headers never grows past kHeaderLimit bytes.
    if (t.headers.size() > kHeaderLimit) t.headers.resize(kHeaderLimit);
  }
  if (line.empty()) {
    t.headersComplete = true;
    // libcurl's own reading of the status line, which is what it acted on.
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.status);
    // Interim 1xx heads are not counted, but each redirect's head is; Conclude compares this count
    // with libcurl's redirect count.
    if (t.status >= 200) ++t.completeResponses;
  }
  return length;
}

// Write callback. The status is checked only before the first block, and any status other than 200
// returns 0, which aborts the transfer. Conclude checks the status before libcurl's result, so
// such a fetch reports only its status.
size_t TakeBodyBlock(TTransfer& t, const char* data, size_t length) {
  if (!t.bodyStarted) {
    long code = 0;
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &code);
    if (code != 200) return 0;  // only a 200 response delivers a body
    if (!t.BeginBody()) return 0;
  }
  if (length == 0) return 0;
  if (!t.Store(data, length)) return 0;
  return t.Report(static_cast<std::int64_t>(length)) ? length : 0;
}

// No exception may cross libcurl's C frames: it is kept and rethrown once
// the transfer has stopped.
template <size_t (*Take)(TTransfer&, const char*, size_t)>
size_t Guarded(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<TTransfer*>(user);
  try {
    // libcurl passes count items of size bytes. The product is the byte count Take must return for
    // the transfer to go on.
    return Take(t, data, size * count);
  } catch (...) {
    t.callbackException = std::current_exception();
    return 0;
  }
}

// Lets a cancel that arrives while the server is silent take effect too.
int OnTransferTick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<TTransfer*>(user);
  // Returning nonzero makes libcurl abort, and cancelled tells Conclude to report a cancel instead
  // of an error. This callback runs at all only because Configure sets CURLOPT_NOPROGRESS to 0.
  if ((t.progress && t.progress->Cancel.load()) || (t.stop && t.stop->load())) {
    t.cancelled = true;
    return 1;
  }
  return 0;
}

struct TOutcome {
  bool ok = false;
  int resultCode = 0;
  std::string errorText;
};

TOutcome Failure(int resultCode, std::string text) { return {false, resultCode, std::move(text)}; }

TOutcome Cancelled() { return Failure(-WEB_ERROR_CANCELLED, WebErrorText(WEB_ERROR_CANCELLED)); }

// Moves a complete temporary file onto FileName. tempFile is taken out first so that DropTempFile
// cannot close it again. tempName is taken out before ReplaceWithCompleteFile, which deletes the
// temporary itself on failure. The result code stays 200 in every case, because only storing the
// body failed.
TOutcome PlaceFile(TTransfer& t) {
  if (!FlushAndCloseFile(std::exchange(t.tempFile, nullptr))) {
    const std::string reason = "Cannot write \"" + t.tempName + "\": " + std::strerror(errno);
    t.DropTempFile();
    return Failure(200, reason);
  }
  const std::string reason = ReplaceWithCompleteFile(std::exchange(t.tempName, std::string()), t.fileName);
  if (!reason.empty()) return Failure(200, reason);
  return {true, 200, {}};
}

// Everything libcurl points into lives as long as the handle; the handle is
// declared last so it is cleaned up first.
struct TRequest {
  char errorBuffer[CURL_ERROR_SIZE] = "";
  TFetchAddress address;
  std::string cookieText;
  TCurlHeaders headers;
  TCurlHandle curl;
};

// curl_slist_append returns the list head, which is the same pointer once a list exists, or null
// with the old list intact. Releasing before reset keeps unique_ptr from freeing the very list it
// is handed back.
bool AddHeaderLine(TRequest& r, const char* line) {
  curl_slist* grown = curl_slist_append(r.headers.get(), line);
  if (!grown) return false;
  r.headers.release();
  r.headers.reset(grown);
  return true;
}

// Applies the options in order and returns the first code libcurl rejects; the remaining options
// are skipped. The pointers given to libcurl point into r, t and o, and all three outlive
// curl_easy_perform in RunTransfer.
CURLcode Configure(TRequest& r, TTransfer& t, const TFetchRequest& o) {
  CURL* c = r.curl.get();
  CURLcode set = CURLE_OK;
  const auto option = [&](CURLoption what, auto value) {
    if (set == CURLE_OK) set = curl_easy_setopt(c, what, value);
  };
  option(CURLOPT_CURLU, r.address.Url.get());
  option(CURLOPT_ERRORBUFFER, r.errorBuffer);
  option(CURLOPT_NOSIGNAL, 1L);
  // Together with CURLOPT_REDIR_PROTOCOLS_STR, this keeps every hop on http or https. A redirect
  // to any other scheme fails with CURLE_UNSUPPORTED_PROTOCOL, which RefusedRedirect then
  // explains.
  option(CURLOPT_PROTOCOLS_STR, "http,https");
  option(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  const std::string agent = FetchAgent();  // libcurl keeps its own copy
  option(CURLOPT_USERAGENT, agent.c_str());
  option(CURLOPT_HTTPHEADER, r.headers.get());
  option(CURLOPT_BUFFERSIZE, static_cast<long>(kBlockSize));
  option(CURLOPT_FOLLOWLOCATION, o.AllowRedirect ? 1L : 0L);
  if (o.AllowRedirect) {
    option(CURLOPT_MAXREDIRS, kMaxRedirects);
    option(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Cookies set along a redirect chain go with it, and no further; the
    // caller's own go to the address's host alone.
    option(CURLOPT_COOKIEFILE, "");
    for (const std::string& line : HostOnlyCookieLines(o.Cookies, r.address.Host, r.address.Secure)) option(CURLOPT_COOKIELIST, line.c_str());
  } else {
    // Without redirects there is a single request, so the caller's cookies go out joined in one
    // Cookie header; an empty list sends none.
    r.cookieText = JoinCookies(o.Cookies);
    if (!r.cookieText.empty()) option(CURLOPT_COOKIE, r.cookieText.c_str());
  }
  if (!o.Credentials.UserName.empty() && !o.Credentials.Password.empty()) {
    option(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    option(CURLOPT_USERNAME, o.Credentials.UserName.c_str());
    option(CURLOPT_PASSWORD, o.Credentials.Password.c_str());
  }
  option(CURLOPT_SSL_VERIFYPEER, 1L);
  option(CURLOPT_SSL_VERIFYHOST, 2L);
  if (r.address.Secure && o.ClientCertificate) {
    const TClientCertificate& cert = *o.ClientCertificate;
    option(CURLOPT_SSLCERT, cert.CertificateFile.c_str());
    if (!cert.KeyFile.empty()) option(CURLOPT_SSLKEY, cert.KeyFile.c_str());
    if (!cert.KeyPassword.empty()) option(CURLOPT_KEYPASSWD, cert.KeyPassword.c_str());
  }
  option(CURLOPT_CONNECTTIMEOUT, o.Limits.ConnectTimeoutSeconds);
  option(CURLOPT_LOW_SPEED_TIME, o.Limits.LowSpeedSeconds);
  option(CURLOPT_LOW_SPEED_LIMIT, o.Limits.LowSpeedBytesPerSecond);
  // Proxy CONNECT replies are kept away from TakeHeaderLine, so they neither replace the head nor
  // count as a response.
  option(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  option(CURLOPT_HEADERFUNCTION, Guarded<TakeHeaderLine>);
  option(CURLOPT_HEADERDATA, &t);
  option(CURLOPT_WRITEFUNCTION, Guarded<TakeBodyBlock>);
  option(CURLOPT_WRITEDATA, &t);
  option(CURLOPT_XFERINFOFUNCTION, OnTransferTick);
  option(CURLOPT_XFERINFODATA, &t);
  option(CURLOPT_NOPROGRESS, 0L);
  return set;
}

TFetchFailure CurlFailure(TRequest& r, CURLcode result) {
  long verifyResult = 0;
  curl_easy_getinfo(r.curl.get(), CURLINFO_SSL_VERIFYRESULT, &verifyResult);
  return DescribeCurlFailure(result, verifyResult, r.errorBuffer);
}

bool LeavesHttp(std::string_view location) {
  const size_t colon = location.find(':');
  if (colon == std::string_view::npos || colon == 0 || location.find_first_of("/?#") < colon) return false;
  const std::string_view scheme = location.substr(0, colon);
  return !EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https");
}

// Why the latest response, a redirect, was not followed; empty when it was
// none or when following it failed for another reason.
std::string RefusedRedirect(const TTransfer& t, CURLcode result) {
  // Only a complete 3xx head as the last response counts. With AllowRedirect false, a 301 ends
  // with CURLE_OK and this returns empty, so Conclude reports status 301 instead.
  if (!t.headersComplete || t.status < 300 || t.status > 399) return {};
  if (result == CURLE_TOO_MANY_REDIRECTS) return "more than " + std::to_string(kMaxRedirects) + " redirections";
  const std::string location = GetHeaderValue(t.headers, "Location");
  if (result == CURLE_UNSUPPORTED_PROTOCOL && LeavesHttp(location)) return "it leads to \"" + location + "\"";
  if (result == CURLE_URL_MALFORMAT) return "it leads to \"" + location + "\", which is no valid address";
  return {};
}

// Why the last request got no complete answer.
TFetchFailure MissingAnswer(TRequest& r, const TTransfer& t, CURLcode result) {
  const auto invalid = [](const std::string& why) {
    return TFetchFailure{WEB_ERROR_INVALID_SERVER_RESPONSE, WebErrorText(WEB_ERROR_INVALID_SERVER_RESPONSE) + " (" + why + ")"};
  };
  if (!t.invalidResponse.empty()) return invalid(t.invalidResponse);
  TFetchFailure failure = CurlFailure(r, result);
  long requestSize = 0;
  curl_easy_getinfo(r.curl.get(), CURLINFO_REQUEST_SIZE, &requestSize);
  // libcurl reports a response head beyond its limit as running out of memory.
  if (failure.Code == WEB_ERROR_OUT_OF_MEMORY && requestSize > 0) return invalid("its head is too large");
  return failure;
}

// Turns what the transfer left behind into the outcome, and puts a file
// target in place.
TOutcome Conclude(TRequest& r, TTransfer& t, CURLcode result) {
  // The refused redirect's own status and head still reach the caller's progress.
  if (const std::string refused = RefusedRedirect(t, result); !refused.empty()) {
    if (t.progress) {
      t.progress->StatusCode = static_cast<int>(t.status);
      t.progress->Headers = t.headers;
    }
    return Failure(-WEB_ERROR_REDIRECT_FAILED, WebErrorText(WEB_ERROR_REDIRECT_FAILED) + " (" + refused + ")");
  }
  long redirects = 0;
  curl_easy_getinfo(r.curl.get(), CURLINFO_REDIRECT_COUNT, &redirects);
  // Each followed redirect has one complete head, so the final answer is present only when
  // completeResponses exceeds the redirect count. Two redirects and a 200 give 3 > 2. Two
  // redirects and a broken third answer give 2 <= 2.
  if (t.completeResponses <= redirects) {
    // Checked first, so the abort that a cancel causes is not reported as a transfer error.
    if (t.cancelled) return Cancelled();
    const TFetchFailure failure = MissingAnswer(r, t, result);
    // Only for an invalid response does the raw head received so far follow the message.
    if (failure.Code == WEB_ERROR_INVALID_SERVER_RESPONSE) return Failure(-failure.Code, failure.Text + "\r\n" + t.headers);
    return Failure(-failure.Code, failure.Text);
  }

  if (t.progress) {
    t.progress->StatusCode = static_cast<int>(t.status);
    t.progress->Headers = t.headers;
  }
  // Any final status other than 200 becomes the result code itself, with no error text.
  if (t.status != 200) return Failure(static_cast<int>(t.status), {});
  if (t.cancelled) return Cancelled();
  if (!t.bodyError.empty()) return Failure(200, t.bodyError);
  if (result != CURLE_OK) return Failure(200, "The body did not arrive whole: " + CurlFailure(r, result).Text);
  // A 200 response with an empty body never calls the write callback, so the target is prepared
  // here; a file target then becomes an empty file.
  if (!t.bodyStarted && !t.BeginBody()) return Failure(200, t.bodyError);
  if (t.stream) {
    t.stream->flush();
    if (!*t.stream) return Failure(200, "Cannot write the body into the stream.");
    return {true, 200, {}};
  }
  return PlaceFile(t);
}

TOutcome RunTransfer(const TFetchRequest& request, TTransfer& t) {
  TUrlParts parts;
  // Checked before libcurl starts, so an address without a host fails with result code 0 before
  // any handle exists.
  if (!ParseUrl(request.Url, parts)) return Failure(0, "The address \"" + request.Url + "\" names no host.");
  InitCurlOnce();
  TRequest r;
  r.address = MakeFetchAddress(request.Url);
  if (!r.address.Url) return Failure(-r.address.Error, r.address.ErrorText);
  r.curl.reset(curl_easy_init());
  if (!r.curl) return Failure(0, "The HTTP client cannot open a session.");
  t.curl = r.curl.get();

  bool built = AddHeaderLine(r, kAcceptTypes);
  if (request.NoCache) {
    // Ask every cache on the way for a fresh copy.
    built = built && AddHeaderLine(r, "Cache-Control: no-cache") && AddHeaderLine(r, "Pragma: no-cache");
  }
  if (!built) return Failure(-4, WebErrorText(WEB_ERROR_OUT_OF_MEMORY));

  if (const CURLcode set = Configure(r, t, request); set != CURLE_OK) {
    return Failure(-4, WebErrorText(WEB_ERROR_INTERNAL) + " (" + curl_easy_strerror(set) + ")");
  }
  const CURLcode result = curl_easy_perform(r.curl.get());
  // A callback's exception is rethrown before Conclude, so it leaves FetchUrl without ResultCode
  // being filled. The TTransfer destructor removes any temporary file on the way out.
  if (t.callbackException) std::rethrow_exception(t.callbackException);
  return Conclude(r, t, result);
}

}  // namespace

// Clears the caller's progress before the fetch, Cancel included, so a cancel set before the call
// has no effect. BytesRead and Total are reset only once a body begins.
bool FetchUrl(const TFetchRequest& request) {
  TDownloadProgress* progress = request.Progress;
  if (progress) {
    progress->Url = request.Url;
    progress->FileName = request.FileName;
    progress->StatusCode = 0;
    progress->ResultCode = 0;
    progress->Cancel = false;
    progress->ErrorText.clear();
    progress->Headers.clear();
  }
  TTransfer transfer;
  transfer.progress = progress;
  transfer.stop = request.Stop;
  transfer.stream = request.Stream;
  transfer.fileName = request.FileName;
  const TOutcome outcome = RunTransfer(request, transfer);
  if (progress) {
    progress->ResultCode = outcome.resultCode;
    progress->ErrorText = outcome.errorText;
  }
  return outcome.ok;
}

bool FetchUrl(const std::string& url, const std::string& fileName, std::ostream* stream, bool noCache,
              void* /*parentWindow*/, TDownloadProgress* progress, const TClientCertificate* clientCertificate,
              bool allowRedirect, const std::vector<std::string>* cookies, const TCredentials* credentials) {
  TFetchRequest request{.Url = url,
                        .FileName = fileName,
                        .Stream = stream,
                        .NoCache = noCache,
                        .Progress = progress,
                        .ClientCertificate = clientCertificate,
                        .AllowRedirect = allowRedirect};
  // Cookies and credentials are copied only when given; a null pointer leaves them empty.
  if (cookies) request.Cookies = *cookies;
  if (credentials) request.Credentials = *credentials;
  return FetchUrl(request);
}

bool FetchUrlToStream(const std::string& url, std::ostream& stream, bool noCache) {
  return FetchUrl({.Url = url, .Stream = &stream, .NoCache = noCache, .AllowRedirect = false});
}
// Returns the value of the first line whose name matches, with spaces or tabs allowed between the
// name and the colon. The value is trimmed of spaces and control bytes, so "location : /a " with
// name "Location" gives "/a". "Locations: x" does not match, because the character after the name
// must lead to a colon.
std::string GetHeaderValue(std::string_view headers, std::string_view name) {
  if (name.empty()) return {};
  for (size_t start = 0; start < headers.size();) {
    size_t end = headers.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = headers.size();
    const std::string_view line = headers.substr(start, end - start);
    if (line.size() > name.size() && EqualsIgnoreCase(line.substr(0, name.size()), name)) {
      std::string_view rest = line.substr(name.size());
      size_t colon = 0;
      while (colon < rest.size() && (rest[colon] == ' ' || rest[colon] == '\t')) ++colon;
      if (colon < rest.size() && rest[colon] == ':') {
        rest.remove_prefix(colon + 1);
        while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= 32) rest.remove_prefix(1);
        while (!rest.empty() && static_cast<unsigned char>(rest.back()) <= 32) rest.remove_suffix(1);
        return std::string(rest);
      }
    }
    // CR and LF are both separators, so a CR LF pair only adds an empty line in between, which
    // matches nothing.
    start = end + 1;
  }
  return {};
}
