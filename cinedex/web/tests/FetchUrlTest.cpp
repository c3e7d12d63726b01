/*
 * Runs FetchUrl and its companions against a local TestHttpServer serving the canned answers. The
 * tests check what lands in a file or stream, what TDownloadProgress reports, and which request
 * bytes the server saw. Each test gets a fresh server and scratch folder from the fixture. The
 * kOutcomes table drives the same cases through both a file target and a stream target. Later
 * tests add their own paths with server.On and read back the request with LastRequest to check
 * headers, cookies and the request line. Cancellation, exceptions, backups, planted links and a
 * nested download into the same file check that a failed or interrupted fetch leaves no partial or
 * stray file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <QCoreApplication>
#include <QSettings>

#include "FetchAgent.h"
#include "FetchCookies.h"
#include "FetchTestSupport.h"
#include "FetchUrl.h"

namespace {

class FetchUrlTest : public ::testing::Test {
 protected:
  // Answers are installed in SetUp because every test constructs its own server.
  void SetUp() override { InstallCannedAnswers(server); }

  // Short limits so the silent server costs a second, not a minute.
  bool Fetch(const std::string& path, const std::string& file, std::ostream* stream, TDownloadProgress& progress,
             bool allowRedirect = false) {
    // Fills both FileName and Stream. File tests pass a null stream; stream tests pass a file name
    // that must never be created.
    return FetchUrl({.Url = server.Url(path),
                     .FileName = file,
                     .Stream = stream,
                     .NoCache = true,
                     .Progress = &progress,
                     .AllowRedirect = allowRedirect,
                     .Limits = {5, 1, 1}});
  }

  TestHttpServer server;
  ScratchDir dir;
};

std::string RequestLine(const std::string& request) { return request.substr(0, request.find("\r\n")); }

struct TOutcomeCase {
  const char* path;
  bool follow;  // redirects
  bool ok;
  // An HTTP status when one arrived, otherwise the negated WEB_ERROR code, as in
  // -WEB_ERROR_TIMEOUT for /silent.
  int resultCode;
  // Stays 0 when no valid status line was read; refused redirects keep their 302.
  int statusCode;
  const char* errorText;  // a piece of it; null when it must be empty
};

// /cut, /stall and /badchunk fail although their result code is 200: the status arrived but the
// body did not finish.
const TOutcomeCase kOutcomes[] = {
    {"/page", false, true, 200, 200, nullptr},
    {"/nolength", false, true, 200, 200, nullptr},
    {"/chunked", false, true, 200, 200, nullptr},
    {"/empty", false, true, 200, 200, nullptr},
    {"/moved", false, false, 302, 302, nullptr},
    {"/moved", true, true, 200, 200, nullptr},
    {"/missing", false, false, 404, 404, nullptr},
    {"/cut", false, false, 200, 200, "The body did not arrive whole"},
    {"/garbage", false, false, -WEB_ERROR_INVALID_SERVER_RESPONSE, 0, "not valid HTTP"},
    {"/silent", false, false, -WEB_ERROR_TIMEOUT, 0, "timed out"},
    // The server falls below the lowest speed in the middle of the body.
    {"/stall", false, false, 200, 200, "timed out"},
    {"/lowercase", false, true, 200, 200, nullptr},
    {"/twospaces", false, true, 200, 200, nullptr},
    {"/badstatus", false, false, -WEB_ERROR_INVALID_SERVER_RESPONSE, 0, "not valid HTTP"},
    {"/loop", true, false, -WEB_ERROR_REDIRECT_FAILED, 302, "more than 20"},
    {"/tofile", true, false, -WEB_ERROR_REDIRECT_FAILED, 302, "file:///etc/passwd"},
    {"/toftp", true, false, -WEB_ERROR_REDIRECT_FAILED, 302, "ftp://127.0.0.1/x"},
    {"/hugeheader", false, false, -WEB_ERROR_INVALID_SERVER_RESPONSE, 0, "not valid HTTP"},
    {"/twolengths", false, false, -WEB_ERROR_INVALID_SERVER_RESPONSE, 0, "Content-Length"},
    {"/samelength", false, true, 200, 200, nullptr},
    {"/badlength", false, false, -WEB_ERROR_INVALID_SERVER_RESPONSE, 0, "Content-Length"},
    {"/hugelength", false, false, -WEB_ERROR_INVALID_SERVER_RESPONSE, 0, "Content-Length"},
    {"/badchunk", false, false, 200, 200, "The body did not arrive whole: The server's response is not valid HTTP."},
};

void ExpectErrorText(const std::string& text, const char* piece) {
  // A non-null piece only has to appear somewhere, since the texts carry extra detail around it.
  if (piece) {
    EXPECT_NE(text.find(piece), std::string::npos) << text;
  } else {
    EXPECT_EQ(text, "");
  }
}

// Every canned success except /empty delivers kPage.
std::string BodyOf(const std::string& path) { return path == "/empty" ? "" : kPage; }

TEST_F(FetchUrlTest, FileTargetIsReplacedOnlyByACompleteBody) {
  for (const TOutcomeCase& c : kOutcomes) {
    for (const bool existing : {true, false}) {
      SCOPED_TRACE(std::string(c.path) + (c.follow ? " followed" : "") +
                   (existing ? " over an existing file" : " into a new file"));
      const std::string target = dir.Path("a.jpg");
      // Removes the file left by the previous iteration, so the new-file case really starts
      // without one.
      std::remove(target.c_str());
      if (existing) WriteFile(target, "old picture");
      TDownloadProgress progress;
      EXPECT_EQ(Fetch(c.path, target, nullptr, progress, c.follow), c.ok);
      EXPECT_EQ(progress.ResultCode, c.resultCode);
      EXPECT_EQ(progress.StatusCode, c.statusCode);
      ExpectErrorText(progress.ErrorText, c.errorText);
      EXPECT_EQ(progress.Url, server.Url(c.path));
      EXPECT_EQ(progress.FileName, target);
      if (c.ok) {
        EXPECT_EQ(ReadFile(target), BodyOf(c.path));
      } else if (existing) {
        EXPECT_EQ(ReadFile(target), "old picture");
      }
      // No temporary or backup file survives.
      EXPECT_EQ(dir.Names(), (c.ok || existing ? std::vector<std::string>{"a.jpg"} : std::vector<std::string>{}));
    }
  }
}

TEST_F(FetchUrlTest, StreamGetsTheBodyOfA200Only) {
  for (const TOutcomeCase& c : kOutcomes) {
    SCOPED_TRACE(std::string(c.path) + (c.follow ? " followed" : ""));
    std::ostringstream stream;
    TDownloadProgress progress;
    // A file name is passed alongside the stream, and the stream must take the body: the folder
    // has to stay empty.
    EXPECT_EQ(Fetch(c.path, dir.Path("unused.txt"), &stream, progress, c.follow), c.ok);
    EXPECT_EQ(progress.ResultCode, c.resultCode);
    ExpectErrorText(progress.ErrorText, c.errorText);
    if (c.ok) {
      EXPECT_EQ(stream.str(), BodyOf(c.path));
    } else if (c.statusCode != 200) {
      EXPECT_EQ(stream.str(), "");
    }
    EXPECT_TRUE(dir.Names().empty());
  }
}

TEST_F(FetchUrlTest, RedirectIsReportedOrFollowed) {
  std::ostringstream stream;
  TDownloadProgress progress;
  EXPECT_FALSE(Fetch("/moved", "", &stream, progress, false));
  EXPECT_EQ(progress.StatusCode, 302);
  EXPECT_EQ(GetHeaderValue(progress.Headers, "Location"), "/page");
  // Headers hold the raw response head, from the status line to the blank line that ends it.
  EXPECT_EQ(progress.Headers.substr(0, 22), "HTTP/1.1 302 Found\r\nLo");
  EXPECT_EQ(progress.Headers.substr(progress.Headers.size() - 4), "\r\n\r\n");
  EXPECT_EQ(stream.str(), "");
  // No request for /page proves the redirect was not followed.
  EXPECT_EQ(server.LastRequest("/page"), "");

  // The first call wrote nothing to the stream, so after this one it holds exactly kPage.
  EXPECT_TRUE(Fetch("/moved", "", &stream, progress, true));
  EXPECT_EQ(progress.StatusCode, 200);
  EXPECT_EQ(stream.str(), kPage);
  // The headers are those of the response that delivered the body.
  EXPECT_EQ(GetHeaderValue(progress.Headers, "Location"), "");
  EXPECT_EQ(GetHeaderValue(progress.Headers, "Content-Type"), "text/html");

  // A redirect that is refused is reported with the response that asked for it.
  for (const std::string location : {"/loop", "file:///etc/passwd"}) {
    SCOPED_TRACE(location);
    // Each location is produced by its own path: /loop redirects to itself, /tofile to the file
    // URL.
    EXPECT_FALSE(Fetch(location == "/loop" ? "/loop" : "/tofile", "", &stream, progress, true));
    EXPECT_EQ(progress.Headers.substr(0, 20), "HTTP/1.1 302 Found\r\n");
    EXPECT_EQ(GetHeaderValue(progress.Headers, "Location"), location);
  }
}

TEST_F(FetchUrlTest, RequestCarriesAgentAcceptAndOptionalHeaders) {
  std::ostringstream stream;
  const std::vector<std::string> cookies{"a=1", "b=2"};
  const TCredentials credentials{"user", "pass"};
  // The space and the raw high byte in the query must reach the server percent-encoded.
  ASSERT_TRUE(FetchUrl(server.Url("/page?q=a b&x=\xE8"), "", &stream, true, nullptr, nullptr, nullptr, false, &cookies,
                       &credentials));
  std::string request = server.LastRequest("/page");
  EXPECT_EQ(RequestLine(request), "GET /page?q=a%20b&x=%E8 HTTP/1.1");
  // The two cookies are expected joined with a semicolon and no space.
  for (const char* line : {"User-Agent: Mozilla/5.0 (X11; Linux x86_64; rv:140.0) Gecko/20100101 Firefox/140.0\r\n",
                           "Accept: text/xml, text/plain, text/*, application/*, image/*, video/*, audio/*, midi/*\r\n",
                           "Pragma: no-cache\r\n", "Cache-Control: no-cache\r\n", "Cookie: a=1;b=2\r\n",
                           "Authorization: Basic dXNlcjpwYXNz\r\n"}) {
    EXPECT_NE(request.find(line), std::string::npos) << line << " missing in\n" << request;
  }

  const TCredentials halfCredentials{"user", ""};
  // This call passes false, no cookies, and a user with an empty password, so none of the optional
  // headers may appear.
  ASSERT_TRUE(FetchUrl(server.Url("/page"), "", &stream, false, nullptr, nullptr, nullptr, false, nullptr,
                       &halfCredentials));
  request = server.LastRequest("/page");
  EXPECT_EQ(RequestLine(request), "GET /page HTTP/1.1");
  for (const char* name : {"Pragma", "Cache-Control", "Cookie", "Authorization"}) {
    EXPECT_EQ(request.find(name), std::string::npos) << name << " present in\n" << request;
  }
}

// The per-user settings of a program of its own, in a scratch folder.
class UserSettings {
 public:
  // Points INI user settings at the scratch folder, so a default-constructed QSettings reads and
  // writes only there and never the real user's settings.
  UserSettings() {
    QCoreApplication::setOrganizationName(QStringLiteral("KorvexTest"));
    QCoreApplication::setApplicationName(QStringLiteral("WebTests"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir_.Path("")));
  }
  // dir_ is destroyed after this body runs, so the names are cleared before the folder goes away.
  ~UserSettings() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString());
  }
  void Set(const QString& key, const QString& value) { QSettings().setValue(key, value); }

 private:
  ScratchDir dir_;
};

TEST_F(FetchUrlTest, TheAgentIsTheUsersSettingWhenItIsAcceptable) {
  UserSettings settings;
  // A setting with a line break, a tab or only spaces is refused, and the default agent is sent
  // instead.
  const struct {
    const char* setting;
    std::string_view agent;
  } cases[] = {
      {"Cinedex/1.0 (test)", "Cinedex/1.0 (test)"},
      {"Evil\r\nX-Injected: 1", kDefaultFetchAgent},  // a line break would start a header of its own
      {"Tab\there", kDefaultFetchAgent},
      {"   ", kDefaultFetchAgent},
  };
  for (const auto& c : cases) {
    settings.Set(QStringLiteral("useragent"), QString::fromUtf8(c.setting));
    std::ostringstream stream;
    ASSERT_TRUE(FetchUrlToStream(server.Url("/page"), stream, false)) << c.setting;
    const std::string request = server.LastRequest("/page");
    // Searching with the leading line break matches a whole header line, not a value that merely
    // ends the same way.
    EXPECT_NE(request.find("\r\nUser-Agent: " + std::string(c.agent) + "\r\n"), std::string::npos) << request;
    EXPECT_EQ(request.find("X-Injected"), std::string::npos) << request;
  }
}

TEST_F(FetchUrlTest, TheServerGetsTheAddressAsTheCallerWroteIt) {
  const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
  struct Case {
    std::string url;
    std::string path;  // as the server files it
    std::string requestLine;
  } const cases[] = {
      // A query straight after the port.
      {"http://" + hostPort + "?q=1", "/", "GET /?q=1 HTTP/1.1"},
      {"http://" + hostPort + "/page#top", "/page", "GET /page HTTP/1.1"},
      // User information is parsed, never sent.
      {"http://user:pw@" + hostPort + "/page?a=b", "/page", "GET /page?a=b HTTP/1.1"},
      // Any scheme is fetched by HTTP.
      {"ftp://" + hostPort + "/page", "/page", "GET /page HTTP/1.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::ostringstream stream;
    // The result is ignored; only the request the server received matters here.
    FetchUrl({.Url = c.url, .Stream = &stream});
    const std::string request = server.LastRequest(c.path);
    EXPECT_EQ(RequestLine(request), c.requestLine);
    EXPECT_EQ(request.find("Authorization"), std::string::npos) << request;
  }
}

// Follows a body through the progress callback.
struct TProgressLog {
  int calls = 0;
  std::int64_t largestBlock = 0;
  std::int64_t firstTotal = -1;
  // Turns false for good once BytesRead fails to grow or Total drops below it.
  bool ordered = true;
  // BytesRead at the previous call, so the difference is the size of the latest block.
  std::int64_t last = 0;
};

void LogProgress(TDownloadProgress& p) {
  auto& log = *static_cast<TProgressLog*>(p.Data);
  if (log.firstTotal < 0) log.firstTotal = p.Total;
  // Example: calls at 4096 and then 8192 bytes give two blocks of 4096.
  log.largestBlock = std::max(log.largestBlock, p.BytesRead - log.last);
  log.ordered = log.ordered && p.BytesRead > log.last && p.Total >= p.BytesRead;
  log.last = p.BytesRead;
  ++log.calls;
}

TEST_F(FetchUrlTest, HugeBodyArrivesInBlocksOfAtMost4096Bytes) {
  const std::int64_t size = std::int64_t(48) << 20;
  TProgressLog log;
  TDownloadProgress progress;
  progress.OnProgress = LogProgress;
  progress.Data = &log;
  const std::string target = dir.Path("big.bin");
  ASSERT_TRUE(Fetch("/huge", target, nullptr, progress));
  EXPECT_EQ(progress.BytesRead, size);
  EXPECT_EQ(progress.Total, size);
  EXPECT_EQ(log.firstTotal, size);
  EXPECT_TRUE(log.ordered);
  EXPECT_LE(log.largestBlock, 4096);
  // 48 MiB is 50331648 bytes, so blocks of at most 4096 need at least 12288 calls.
  EXPECT_GE(log.calls, size / 4096);
  const std::string body = ReadFile(target);
  ASSERT_EQ(static_cast<std::int64_t>(body.size()), size);
  std::int64_t firstWrong = -1;
  // Stops at the first mismatch so a failure reports one position, not millions.
  for (std::int64_t i = 0; i < size && firstWrong < 0; ++i) {
    if (body[static_cast<size_t>(i)] != PatternByte(i)) firstWrong = i;
  }
  EXPECT_EQ(firstWrong, -1);
}

TEST_F(FetchUrlTest, TotalIsRaisedWhenTheLengthIsUnknown) {
  TProgressLog log;
  TDownloadProgress progress;
  progress.OnProgress = LogProgress;
  progress.Data = &log;
  std::ostringstream stream;
  ASSERT_TRUE(Fetch("/nolength", "", &stream, progress));
  // With no Content-Length, the very first callback already reports Total equal to what has been
  // read: here all 24 bytes of kPage.
  EXPECT_EQ(log.firstTotal, static_cast<std::int64_t>(kPage.size()));
  EXPECT_EQ(progress.Total, progress.BytesRead);
  EXPECT_EQ(progress.BytesRead, static_cast<std::int64_t>(kPage.size()));
}

TEST_F(FetchUrlTest, CancelFromTheCallbackStopsAfterTheCurrentBlock) {
  const std::string target = dir.Path("cover.jpg");
  WriteFile(target, "old picture");
  TDownloadProgress progress;
  progress.Cancel = true;  // a stale request from an earlier fetch does not count
  int calls = 0;
  progress.OnProgress = [&calls](TDownloadProgress& p) {
    ++calls;
    // Asking to cancel on the first call must end the fetch before another block is delivered or
    // counted.
    p.Cancel = true;
  };
  EXPECT_FALSE(Fetch("/slow", target, nullptr, progress));
  EXPECT_EQ(calls, 1);
  EXPECT_LE(progress.BytesRead, 4096);
  EXPECT_EQ(progress.ResultCode, -WEB_ERROR_CANCELLED);
  EXPECT_EQ(progress.ErrorText, WebErrorText(WEB_ERROR_CANCELLED));
  // The flag the callback set is left as it was.
  EXPECT_TRUE(progress.Cancel);
  // The old file keeps its content and no temporary file remains.
  EXPECT_EQ(ReadFile(target), "old picture");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"cover.jpg"});
}

TEST_F(FetchUrlTest, CancelFromAnotherThreadEndsAWaitForASilentServer) {
  TDownloadProgress progress;
  std::ostringstream stream;
  std::chrono::steady_clock::time_point cancelledAt;
  std::thread canceller([&progress, &cancelledAt] {
    // Cancels 200 ms into the wait, while the server is still silent.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancelledAt = std::chrono::steady_clock::now();
    progress.Cancel = true;
  });
  // Limits long enough that only the cancel can end the wait.
  const bool ok =
      FetchUrl({.Url = server.Url("/silent"), .Stream = &stream, .Progress = &progress, .Limits = {30, 30, 1}});
  const auto stoppedAt = std::chrono::steady_clock::now();
  canceller.join();
  // Far below the limits: the cancel ended the wait, not a time-out.
  EXPECT_LT(stoppedAt - cancelledAt, std::chrono::seconds(5));
  EXPECT_FALSE(ok);
  EXPECT_EQ(progress.ResultCode, -WEB_ERROR_CANCELLED);
}

TEST_F(FetchUrlTest, ExceptionsReachTheCallerAndLeaveNoFile) {
  TDownloadProgress progress;
  // The throw comes from inside the transfer. It must reach the caller, and the half-written file
  // must be gone.
  progress.OnProgress = [](TDownloadProgress&) { throw std::runtime_error("stop"); };
  EXPECT_THROW(Fetch("/slow", dir.Path("x.jpg"), nullptr, progress), std::runtime_error);
  EXPECT_TRUE(dir.Names().empty());

  // A stream whose writes fail and which throws when they do.
  struct TFailingBuffer : std::streambuf {
    // Every write fails; that sets badbit, which with exceptions enabled throws std::ios::failure
    // out of the fetch.
    int overflow(int) override { return traits_type::eof(); }
  } failing;
  std::ostream stream(&failing);
  stream.exceptions(std::ios::badbit);
  TDownloadProgress quiet;
  EXPECT_THROW(Fetch("/page", "", &stream, quiet), std::ios::failure);
}

TEST_F(FetchUrlTest, ExistingBackupNamesAreSkippedAndTheNewBackupRemoved) {
  WriteFile(dir.Path("a.jpg"), "old");
  // A backup named a~bak0.jpg already exists, so the fetch must leave it alone, and the backup it
  // makes of the old a.jpg is gone after success.
  WriteFile(dir.Path("a~bak0.jpg"), "older");
  TDownloadProgress progress;
  ASSERT_TRUE(Fetch("/page", dir.Path("a.jpg"), nullptr, progress));
  EXPECT_EQ(ReadFile(dir.Path("a.jpg")), kPage);
  EXPECT_EQ(ReadFile(dir.Path("a~bak0.jpg")), "older");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.jpg", "a~bak0.jpg"}));
}

TEST_F(FetchUrlTest, FailuresCarryTheirCodeAndAText) {
  struct Case {
    std::string url;
    std::string file;
    int resultCode;
    std::string errorStart;
  } const cases[] = {
      {"http:///nohost", "", 0, "The address"},
      // Without a scheme there is no port to connect to; nothing goes on the wire.
      {"host:81/a", "", -WEB_ERROR_CANNOT_CONNECT, WebErrorText(WEB_ERROR_CANNOT_CONNECT)},
      {"http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/x", "", -WEB_ERROR_CANNOT_CONNECT,
       WebErrorText(WEB_ERROR_CANNOT_CONNECT)},
      // The split reads host "127.0.0.1#x" on the server's port, a browser 127.0.0.1 on port 80:
      // neither is fetched.
      {"http://127.0.0.1#x:" + std::to_string(server.Port()) + "/page", "", -WEB_ERROR_INVALID_URL,
       WebErrorText(WEB_ERROR_INVALID_URL)},
      // A 200 with nowhere to put it.
      {server.Url("/page"), "", 200, "There is neither"},
      {server.Url("/page"), dir.Path("no/such/folder/a.jpg"), 200, "Cannot create"},
      {server.Url("/page"), dir.Path("folder"), 200, "Cannot replace"},
  };
  // Made after the cases are built but before any runs, so the Cannot replace case finds a folder
  // at the target.
  ASSERT_EQ(::mkdir(dir.Path("folder").c_str(), 0700), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    TDownloadProgress progress;
    EXPECT_FALSE(FetchUrl(c.url, c.file, nullptr, false, nullptr, &progress));
    EXPECT_EQ(progress.ResultCode, c.resultCode);
    EXPECT_EQ(progress.ErrorText.substr(0, c.errorStart.size()), c.errorStart) << progress.ErrorText;
  }
  // No failure may leave a file behind.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"folder"});
}

TEST_F(FetchUrlTest, CookiesSetAlongARedirectGoNoFurtherThanTheCall) {
  // Sets a cookie on the redirect itself, so /page receives it only if cookies are kept across the
  // redirect.
  server.On("/login", [](TestHttpServer&, int socket, const std::string&) {
    TestHttpServer::SendAll(socket, "HTTP/1.1 302 Found\r\nSet-Cookie: session=42; Path=/\r\nLocation: /page\r\n"
                                    "Content-Length: 0\r\n\r\n");
  });
  std::ostringstream stream;
  const std::vector<std::string> cookies{"lang=cz"};
  ASSERT_TRUE(FetchUrl(server.Url("/login"), "", &stream, false, nullptr, nullptr, nullptr, true, &cookies, nullptr));
  const std::string followed = server.LastRequest("/page");
  EXPECT_NE(followed.find("session=42"), std::string::npos) << followed;
  EXPECT_NE(followed.find("lang=cz"), std::string::npos) << followed;

  // A new call starts without the cookie set during the previous one, so there is no Cookie header
  // at all.
  ASSERT_TRUE(FetchUrl(server.Url("/page"), "", &stream, false, nullptr, nullptr, nullptr, true, nullptr, nullptr));
  EXPECT_EQ(server.LastRequest("/page").find("Cookie"), std::string::npos);
}

TEST_F(FetchUrlTest, CookiesAndCredentialsStayWithTheirHost) {
  const std::string elsewhere = "http://localhost:" + std::to_string(server.Port()) + "/elsewhere";
  server.On("/away", [elsewhere](TestHttpServer&, int socket, const std::string&) {
    TestHttpServer::SendAll(socket, "HTTP/1.1 302 Found\r\nSet-Cookie: session=42; Path=/\r\nLocation: " + elsewhere +
                                        "\r\nContent-Length: 0\r\n\r\n");
  });
  server.On("/elsewhere", [](TestHttpServer&, int socket, const std::string&) {
    TestHttpServer::SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
  });
  std::ostringstream stream;
  ASSERT_TRUE(FetchUrl({.Url = server.Url("/away"), .Stream = &stream, .Cookies = {"lang=cz"}, .Credentials = {"u", "p"}}));
  EXPECT_NE(server.LastRequest("/away").find("Cookie: lang=cz\r\n"), std::string::npos);
  const std::string followed = server.LastRequest("/elsewhere");
  EXPECT_NE(followed.find("Host: localhost:"), std::string::npos) << followed;
  // Neither the caller's cookie, the one set by /away, nor the credentials may follow to the other
  // host.
  EXPECT_EQ(followed.find("Cookie"), std::string::npos) << followed;
  EXPECT_EQ(followed.find("Authorization"), std::string::npos) << followed;
}

TEST_F(FetchUrlTest, ACookieWithALineBreakNeverReachesTheRequest) {
  server.On("/plain", [](TestHttpServer&, int socket, const std::string&) {
    TestHttpServer::SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
  });
  // The second cookie carries CR LF, and the third an embedded NUL kept by the explicit length 5.
  // Both must be dropped while lang=cz still goes out.
  const std::vector<std::string> cookies = {"lang=cz", "a=1\r\nX-Planted: yes", std::string("b=2\0c", 5)};
  // Checked both with redirects allowed and without.
  for (bool follow : {false, true}) {
    std::ostringstream stream;
    ASSERT_TRUE(FetchUrl({.Url = server.Url("/plain"), .Stream = &stream, .AllowRedirect = follow, .Cookies = cookies}));
    const std::string request = server.LastRequest("/plain");
    EXPECT_NE(request.find("Cookie: lang=cz\r\n"), std::string::npos) << request;
    EXPECT_EQ(request.find("X-Planted"), std::string::npos) << request;
    EXPECT_EQ(request.find("b=2"), std::string::npos) << request;
  }
}

TEST(FetchCookies, CookiesForAnHttpsAddressAreBoundToHttps) {
  // Each name=value pair becomes one tab-separated cookie-file line bound to the exact host. Its
  // secure field follows the https argument.
  EXPECT_EQ(HostOnlyCookieLines({"lang=cz; a=1"}, "example.org", true),
            (std::vector<std::string>{"example.org\tFALSE\t/\tTRUE\t0\tlang\tcz", "example.org\tFALSE\t/\tTRUE\t0\ta\t1"}));
  // A value containing a tab would break the line format, so that cookie is dropped.
  EXPECT_EQ(HostOnlyCookieLines({"lang=cz", "t=a\tb"}, "example.org", false),
            (std::vector<std::string>{"example.org\tFALSE\t/\tFALSE\t0\tlang\tcz"}));
}

TEST_F(FetchUrlTest, PlantedLinksAtTheTemporaryNameAreNeverFollowed) {
  struct Case {
    const char* linkTarget;
    bool targetExists;
  } const cases[] = {{"victim.txt", true}, {"created.txt", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linkTarget);
    ScratchDir here;
    if (c.targetExists) WriteFile(here.Path(c.linkTarget), "victim");
    // A link sits at the name the fetch uses for its temporary file, pointing at an existing or a
    // missing file.
    ASSERT_EQ(::symlink(here.Path(c.linkTarget).c_str(), here.Path("page~tmp.html").c_str()), 0);
    TDownloadProgress progress;
    ASSERT_TRUE(Fetch("/page", here.Path("page.html"), nullptr, progress)) << progress.ErrorText;
    EXPECT_EQ(ReadFile(here.Path("page.html")), kPage);
    // page.html must be a regular file, not the link renamed into place.
    struct stat page {};
    ASSERT_EQ(::lstat(here.Path("page.html").c_str(), &page), 0);
    EXPECT_TRUE(S_ISREG(page.st_mode));
    // Nothing may be written through the link. A missing target stays missing, an existing one
    // keeps its content, and the link itself stays in place.
    EXPECT_EQ(FileExists(here.Path(c.linkTarget)), c.targetExists);
    std::vector<std::string> expected{"page.html", "page~tmp.html"};
    if (c.targetExists) {
      EXPECT_EQ(ReadFile(here.Path(c.linkTarget)), "victim");
      expected.push_back(c.linkTarget);
    }
    EXPECT_EQ(here.Names(), expected);
  }
}

TEST_F(FetchUrlTest, ASecondDownloadIntoTheSameFileDuringTheFirstKeepsBothWhole) {
  const std::string target = dir.Path("cover.jpg");
  bool innerOk = false;
  std::string afterInner;
  TDownloadProgress outer;
  outer.OnProgress = [&](TDownloadProgress& p) {
    if (p.BytesRead > 4096) return;  // once, after the first block
    TDownloadProgress inner;
    // The inner fetch replaces the target while the outer one is still writing its own temporary
    // file. The outer one must then replace it again with its whole body.
    innerOk = Fetch("/page", target, nullptr, inner);
    afterInner = ReadFile(target);
  };
  ASSERT_TRUE(Fetch("/blocks", target, nullptr, outer)) << outer.ErrorText;
  EXPECT_TRUE(innerOk);
  EXPECT_EQ(afterInner, kPage);
  const std::string body = ReadFile(target);
  // The outer body, 20603 pattern bytes, must arrive intact despite the inner fetch.
  ASSERT_EQ(body.size(), kBlocksSize);
  for (size_t i = 0; i < body.size(); ++i) ASSERT_EQ(body[i], PatternByte(static_cast<std::int64_t>(i))) << i;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"cover.jpg"});
}

TEST_F(FetchUrlTest, FiveGigabytesAnnouncedAreCountedAndCancelled) {
  // 5 << 30 is 5368709120, the length the server announces, beyond any 32-bit count.
  const std::int64_t announced = std::int64_t(5) << 30;
  server.On("/announced", [](TestHttpServer& s, int socket, const std::string&) {
    // Sends 20000 bytes and then waits, so only the cancel can end the fetch.
    if (TestHttpServer::SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 5368709120\r\n\r\n" + std::string(20000, 'x'))) {
      s.WaitForHangUp(socket);
    }
  });
  TDownloadProgress progress;
  std::int64_t totalSeen = 0;
  std::int64_t readAtCancel = 0;
  progress.OnProgress = [&](TDownloadProgress& p) {
    totalSeen = p.Total;
    // The Cancel check makes this fire once; readAtCancel records the count at that moment.
    if (p.BytesRead >= 8192 && !p.Cancel) {
      readAtCancel = p.BytesRead;
      p.Cancel = true;
    }
  };
  EXPECT_FALSE(Fetch("/announced", dir.Path("film.avi"), nullptr, progress));
  EXPECT_EQ(totalSeen, announced);
  EXPECT_EQ(progress.ResultCode, -WEB_ERROR_CANCELLED);
  // No bytes are counted after the cancel.
  EXPECT_EQ(progress.BytesRead, readAtCancel);
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(FetchUrlTest, HeadersAreTheResponseHeadOnly) {
  std::ostringstream stream;
  TDownloadProgress progress;
  ASSERT_TRUE(Fetch("/chunked", "", &stream, progress));
  // The chunked trailer arrives after the body and is not part of Headers.
  EXPECT_EQ(progress.Headers, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
  EXPECT_EQ(stream.str(), kPage);

  server.On("/long", [](TestHttpServer&, int socket, const std::string&) {
    TestHttpServer::SendAll(socket, "HTTP/1.1 200 OK\r\nX-Long: " + std::string(6000, 'v') + "\r\nContent-Length: 2\r\n\r\nok");
  });
  ASSERT_TRUE(Fetch("/long", "", &stream, progress));
  // A 6000-byte header line is cut, so Headers holds 4096 bytes.
  EXPECT_EQ(progress.Headers.size(), 4096u);
}

TEST_F(FetchUrlTest, FetchUrlToStreamDoesNotFollowRedirects) {
  std::ostringstream stream;
  EXPECT_TRUE(FetchUrlToStream(server.Url("/chunked"), stream, true));
  EXPECT_EQ(stream.str(), kPage);
  std::ostringstream redirected;
  // A 302 makes the call return false and write nothing, since no redirect is followed.
  EXPECT_FALSE(FetchUrlToStream(server.Url("/moved"), redirected, false));
  EXPECT_EQ(redirected.str(), "");
}

TEST(GetHeaderValue, FindsTheNamedLine) {
  const std::string headers =
      "HTTP/1.1 302 Found\r\nContent-Location: /wrong\r\nlocation :  /right?a=b \r\nX-Empty:\r\nSet-Cookie: a=1\r\n\r\n";
  EXPECT_EQ(GetHeaderValue(headers, "Location"), "/right?a=b");
  EXPECT_EQ(GetHeaderValue(headers, "Content-Location"), "/wrong");
  EXPECT_EQ(GetHeaderValue(headers, "X-Empty"), "");
  EXPECT_EQ(GetHeaderValue(headers, "Set-Cookie"), "a=1");
  EXPECT_EQ(GetHeaderValue(headers, "Server"), "");
  // A last line without CRLF and an empty header block are handled too.
  EXPECT_EQ(GetHeaderValue("Location: /last", "Location"), "/last");
  EXPECT_EQ(GetHeaderValue("", "Location"), "");
}

}  // namespace
