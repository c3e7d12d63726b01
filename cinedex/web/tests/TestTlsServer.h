#pragma once
// A TLS listener on 127.0.0.1 with a freshly made self-signed certificate for
// the given name: no client trusts it, which is what the tests need.

#include <atomic>
#include <string>
#include <thread>

class TestTlsServer {
 public:
  explicit TestTlsServer(const std::string& commonName);
  ~TestTlsServer();
  TestTlsServer(const TestTlsServer&) = delete;
  TestTlsServer& operator=(const TestTlsServer&) = delete;

  std::string Url(const std::string& path) const;
  // Handshakes that completed; a client that verifies never completes one.
  int Handshakes() const { return handshakes_.load(); }

 private:
  void Serve();

  void* context_ = nullptr;  // SSL_CTX
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> handshakes_{0};
  std::thread thread_;
};
