#pragma once
// A port on 127.0.0.1 that never completes a handshake: its listener takes
// no connection, and once the one place of its queue is filled further
// connection requests go unanswered, as with a host that drops them.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TestHttpServer.h"

class SilentPort {
 public:
  SilentPort() {
    listener_ = ListenOnLoopback(port_);
    ::listen(listener_, 0);
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<unsigned short>(port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~SilentPort() {
    ::close(filler_);
    ::close(listener_);
  }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  int Port() const { return port_; }

 private:
  int listener_ = -1, filler_ = -1, port_ = 0;
};
