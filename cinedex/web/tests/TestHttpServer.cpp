/*
 * Runs a small loopback HTTP server for tests. The constructor binds a free port and starts an
 * accept thread. That thread gives each connection its own thread, which reads the request head,
 * records it under its path, and passes the socket to that path's handler or answers 404. The
 * handler and request maps are shared across these threads under mutex_. Destruction sets
 * stopping_ first, then shuts the listener so accept4 fails, then joins the connection threads;
 * WaitForHangUp polls stopping_ so that waiting handlers also end.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

int ListenOnLoopback(int& port, const std::string& host) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    ::close(fd);
    throw std::runtime_error("no IPv4 address: " + host);
  }
  // Port 0 lets the kernel pick a free port, and getsockname then reads back the one it chose.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("bind on " + host + " failed");
  }
  port = ntohs(address.sin_port);
  return fd;
}

TestHttpServer::TestHttpServer(std::string host) : host_(std::move(host)) {
  listener_ = ListenOnLoopback(port_, host_);
  if (::listen(listener_, 16) != 0) throw std::runtime_error("listen failed");
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  // stopping_ is set before the listener is shut down, so a connection accepted in that window is
  // closed instead of served.
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  ::close(listener_);
  // Connection threads are joined only after the acceptor has exited, so connections_ can no
  // longer grow while it is walked.
  for (std::thread& connection : connections_) connection.join();
}

void TestHttpServer::On(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[path] = std::move(handler);
}

std::string TestHttpServer::Url(std::string_view path) const {
  return "http://" + host_ + ":" + std::to_string(port_) + std::string(path);
}

std::string TestHttpServer::LastRequest(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto it = requests_.find(path);
  return it == requests_.end() ? std::string() : it->second;
}

std::string TestHttpServer::Response(const std::string& body, const std::string& contentType,
                                     const std::string& status) {
  // Example: Response("ok") gives "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection:
  // close\r\n\r\nok", with no Content-Type line because none was given.
  return "HTTP/1.1 " + status + "\r\n" + (contentType.empty() ? "" : "Content-Type: " + contentType + "\r\n") +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

TestHttpServer::Handler TestHttpServer::Answer(const std::string& body, const std::string& contentType,
                                               const std::string& status) {
  // The response is built once, when the handler is made, and captured in the lambda; each request
  // only sends it.
  return [response = Response(body, contentType, status)](TestHttpServer&, int socket, const std::string&) {
    SendAll(socket, response);
  };
}

bool TestHttpServer::SendAll(int socket, std::string_view data) {
  while (!data.empty()) {
    // MSG_NOSIGNAL stops a peer that has hung up from raising SIGPIPE. send may write only part of
    // the data, so the loop drops what went and sends the rest.
    const ssize_t sent = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    // An error or a zero-byte send gives false, and the caller cannot tell how much went out.
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

void TestHttpServer::WaitForHangUp(int socket) const {
  char scratch[256];
  while (!Stopping()) {
    pollfd p{socket, POLLIN, 0};
    // Polls in 20 ms steps so a stop is noticed soon. Data the client sends is read and thrown
    // away, and a recv of 0 or an error means it hung up.
    if (::poll(&p, 1, 20) > 0 && ::recv(socket, scratch, sizeof scratch, 0) <= 0) return;
  }
}

int TestHttpServer::ClosedPort() {
  // Binds a free port and closes the socket without listening on it, so at that moment nothing
  // accepts on the port.
  int port = 0;
  ::close(ListenOnLoopback(port));
  return port;
}

void TestHttpServer::AcceptLoop() {
  for (;;) {
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // accept4 fails once the destructor shuts the listener down, which ends the loop.
    if (socket < 0) return;
    if (Stopping()) {
      ::close(socket);
      return;
    }
    std::lock_guard lock(mutex_);
    // Each connection is served on its own thread, kept in connections_ for the destructor to
    // join.
    connections_.emplace_back([this, socket] { Serve(socket); });
  }
}

void TestHttpServer::Serve(int socket) {
  std::string request;
  char buffer[1024];
  // Reads until the blank line that ends the head, so some body bytes may also land in request. A
  // peer that closes before that gets no answer.
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
    if (got <= 0) {
      ::close(socket);
      return;
    }
    request.append(buffer, static_cast<size_t>(got));
  }
  // The path is the second space-separated token of the request line. For "GET /a?x=1 HTTP/1.1",
  // pathStart is 4 and path is "/a?x=1", which the query cut then turns into "/a".
  const size_t pathStart = request.find(' ') + 1;
  std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
  path = path.substr(0, path.find('?'));
  // The handler is copied out under the lock and called after the lock is released, so a handler
  // that blocks or calls LastRequest does not hold mutex_.
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    // Only the head, up to and including the blank line, is stored; a later request for the same
    // path replaces it.
    requests_[path] = request.substr(0, request.find("\r\n\r\n") + 4);
    const auto it = handlers_.find(path);
    if (it != handlers_.end()) handler = it->second;
  }
  if (handler) {
    handler(*this, socket, request);
  } else {
    SendAll(socket, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  }
  ::close(socket);
}
