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
#include "FileReplace.h"
#include "TextFields.h"
#include "UrlParts.h"

namespace {

constexpr size_t kBlockSize = 4096;
constexpr size_t kHeaderLimit = 4096;
constexpr long kMaxRedirects = 20;
constexpr char kAcceptTypes[] = "Accept: text/xml, text/plain, text/*, application/*, image/*, video/*, audio/*, midi/*";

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
  std::ostream* stream = nullptr;
  std::string fileName;
  std::string tempName;
  std::FILE* tempFile = nullptr;

  std::string headers;  // of the latest response
  long status = 0;      // of the latest response
  bool headersComplete = false;
  long completeResponses = 0;  // final (non-1xx) responses whose headers all arrived

  bool bodyStarted = false;
  bool cancelled = false;
  std::string bodyError;  // why the body could not be stored
  std::exception_ptr callbackException;

  ~TTransfer() { DropTempFile(); }

  void DropTempFile() {
    if (tempFile) std::fclose(tempFile);
    tempFile = nullptr;
    if (!tempName.empty()) std::remove(tempName.c_str());
    tempName.clear();
  }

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
    tempName = InsertBeforeExtension(fileName, "~tmp");
    tempFile = std::fopen(tempName.c_str(), "wb");
    if (!tempFile) {
      bodyError = "Cannot create \"" + tempName + "\": " + std::strerror(errno);
      tempName.clear();
      return false;
    }
    return true;
  }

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
    progress->Total = std::max(progress->Total, progress->BytesRead);
    if (progress->OnProgress) progress->OnProgress(*progress);
    cancelled = progress->Cancel.load();
    return !cancelled;
  }
};

size_t TakeHeaderLine(TTransfer& t, const char* data, size_t length) {
  std::string_view line(data, length);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.substr(0, 5) == "HTTP/") {
    t.headers.clear();
    t.headersComplete = false;
    t.status = 0;
    const size_t space = line.find(' ');
    if (space != std::string_view::npos) {
      for (size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9' && t.status < 1000; ++i) {
        t.status = t.status * 10 + (line[i] - '0');
      }
    }
  } else if (t.headersComplete) {
    return length;  // trailers of a chunked body are not part of the response's headers
  }
  if (t.headers.size() < kHeaderLimit) {
    t.headers.append(line).append("\r\n");
    if (t.headers.size() > kHeaderLimit) t.headers.resize(kHeaderLimit);
  }
  if (line.empty()) {
    t.headersComplete = true;
    if (t.status >= 200) ++t.completeResponses;
  }
  return length;
}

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
    return Take(t, data, size * count);
  } catch (...) {
    t.callbackException = std::current_exception();
    return 0;
  }
}

// Lets a cancel that arrives while the server is silent take effect too.
int OnTransferTick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<TTransfer*>(user);
  if (t.progress && t.progress->Cancel.load()) {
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
  TCurlUrl address;
  std::string cookieText;
  TCurlHeaders headers;
  TCurlHandle curl;
};

bool AddHeaderLine(TRequest& r, const char* line) {
  curl_slist* grown = curl_slist_append(r.headers.get(), line);
  if (!grown) return false;
  r.headers.release();
  r.headers.reset(grown);
  return true;
}

CURLcode Configure(TRequest& r, TTransfer& t, bool secure, const TFetchRequest& o) {
  CURL* c = r.curl.get();
  CURLcode set = CURLE_OK;
  const auto option = [&](CURLoption what, auto value) {
    if (set == CURLE_OK) set = curl_easy_setopt(c, what, value);
  };
  option(CURLOPT_CURLU, r.address.get());
  option(CURLOPT_ERRORBUFFER, r.errorBuffer);
  option(CURLOPT_NOSIGNAL, 1L);
  option(CURLOPT_PROTOCOLS_STR, "http,https");
  option(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  option(CURLOPT_USERAGENT, kFetchAgent.data());
  option(CURLOPT_HTTPHEADER, r.headers.get());
  option(CURLOPT_BUFFERSIZE, static_cast<long>(kBlockSize));
  option(CURLOPT_FOLLOWLOCATION, o.AllowRedirect ? 1L : 0L);
  if (o.AllowRedirect) {
    option(CURLOPT_MAXREDIRS, kMaxRedirects);
    option(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    option(CURLOPT_COOKIEFILE, "");  // cookies set along a redirect chain go with it, and no further
  }
  for (const std::string& cookie : o.Cookies) r.cookieText += (r.cookieText.empty() ? "" : ";") + cookie;
  if (!r.cookieText.empty()) option(CURLOPT_COOKIE, r.cookieText.c_str());
  if (!o.Credentials.UserName.empty() && !o.Credentials.Password.empty()) {
    option(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    option(CURLOPT_USERNAME, o.Credentials.UserName.c_str());
    option(CURLOPT_PASSWORD, o.Credentials.Password.c_str());
  }
  option(CURLOPT_SSL_VERIFYPEER, 1L);
  option(CURLOPT_SSL_VERIFYHOST, 2L);
  if (secure && o.ClientCertificate) {
    const TClientCertificate& cert = *o.ClientCertificate;
    option(CURLOPT_SSLCERT, cert.CertificateFile.c_str());
    if (!cert.KeyFile.empty()) option(CURLOPT_SSLKEY, cert.KeyFile.c_str());
    if (!cert.KeyPassword.empty()) option(CURLOPT_KEYPASSWD, cert.KeyPassword.c_str());
  }
  option(CURLOPT_CONNECTTIMEOUT, o.Limits.ConnectTimeoutSeconds);
  option(CURLOPT_LOW_SPEED_TIME, o.Limits.LowSpeedSeconds);
  option(CURLOPT_LOW_SPEED_LIMIT, o.Limits.LowSpeedBytesPerSecond);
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

// Turns what the transfer left behind into the outcome, and puts a file
// target in place.
TOutcome Conclude(TRequest& r, TTransfer& t, CURLcode result) {
  long redirects = 0;
  curl_easy_getinfo(r.curl.get(), CURLINFO_REDIRECT_COUNT, &redirects);
  if (t.completeResponses <= redirects) {
    // The last request got no complete answer.
    if (t.cancelled) return Cancelled();
    const TFetchFailure failure = CurlFailure(r, result);
    if (failure.Code == WEB_ERROR_INVALID_SERVER_RESPONSE) return Failure(-failure.Code, failure.Text + "\r\n" + t.headers);
    return Failure(-failure.Code, failure.Text);
  }

  if (t.progress) {
    t.progress->StatusCode = static_cast<int>(t.status);
    t.progress->Headers = t.headers;
  }
  if (t.status != 200) return Failure(static_cast<int>(t.status), {});
  if (t.cancelled) return Cancelled();
  if (!t.bodyError.empty()) return Failure(200, t.bodyError);
  if (result != CURLE_OK) return Failure(200, "The body did not arrive whole: " + CurlFailure(r, result).Text);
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
  if (!ParseUrl(request.Url, parts)) return Failure(0, "The address \"" + request.Url + "\" names no host.");
  TFetchAddress address = MakeFetchAddress(request.Url);
  if (!address.Url) return Failure(-address.Error, address.ErrorText);
  InitCurlOnce();
  TRequest r;
  r.address = std::move(address.Url);
  r.curl.reset(curl_easy_init());
  if (!r.curl) return Failure(0, "The HTTP client cannot open a session.");
  t.curl = r.curl.get();

  bool built = AddHeaderLine(r, kAcceptTypes);
  if (request.NoCache) {
    // Ask every cache on the way for a fresh copy.
    built = built && AddHeaderLine(r, "Cache-Control: no-cache") && AddHeaderLine(r, "Pragma: no-cache");
  }
  if (!built) return Failure(-4, WebErrorText(WEB_ERROR_OUT_OF_MEMORY));

  if (const CURLcode set = Configure(r, t, address.Secure, request); set != CURLE_OK) {
    return Failure(-4, WebErrorText(WEB_ERROR_INTERNAL) + " (" + curl_easy_strerror(set) + ")");
  }
  const CURLcode result = curl_easy_perform(r.curl.get());
  if (t.callbackException) std::rethrow_exception(t.callbackException);
  return Conclude(r, t, result);
}

}  // namespace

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
  if (cookies) request.Cookies = *cookies;
  if (credentials) request.Credentials = *credentials;
  return FetchUrl(request);
}

bool FetchUrlToStream(const std::string& url, std::ostream& stream, bool noCache) {
  return FetchUrl({.Url = url, .Stream = &stream, .NoCache = noCache, .AllowRedirect = false});
}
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
    start = end + 1;
  }
  return {};
}
