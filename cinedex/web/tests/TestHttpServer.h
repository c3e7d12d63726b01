#pragma once
// A tiny HTTP server on 127.0.0.1 for the fetch tests: each path has a handler
// that writes whatever bytes the case needs, well-formed or not.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A socket bound to a free port of host (an IPv4 loopback address), not yet
// listening; sets port.
int ListenOnLoopback(int& port, const std::string& host = "127.0.0.1");

class TestHttpServer {
 public:
  // Gets the connected socket and the raw request head.
  using Handler = std::function<void(TestHttpServer& server, int socket, const std::string& request)>;

  // Another loopback address than 127.0.0.1 (127.0.0.2 ...) stands for a
  // host elsewhere.
  explicit TestHttpServer(std::string host = "127.0.0.1");
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  void On(const std::string& path, Handler handler);
  std::string Url(std::string_view path) const;
  int Port() const { return port_; }
  // The raw head of the latest request for path; empty when none came.
  std::string LastRequest(const std::string& path);
  bool Stopping() const { return stopping_.load(); }

  static bool SendAll(int socket, std::string_view data);
  // A whole response: the status ("200 OK"), a Content-Type when given, the
  // body's length, and the connection closed after it.
  static std::string Response(const std::string& body, const std::string& contentType = {},
                              const std::string& status = "200 OK");
  // A handler that gives every request that response.
  static Handler Answer(const std::string& body, const std::string& contentType = {},
                        const std::string& status = "200 OK");
  // Waits until the client hangs up or the server stops.
  void WaitForHangUp(int socket) const;

  // A port on 127.0.0.1 where nothing listens.
  static int ClosedPort();

 private:
  void AcceptLoop();
  void Serve(int socket);

  std::string host_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::map<std::string, std::string> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};
