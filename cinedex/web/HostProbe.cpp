#include "HostProbe.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Waits are cut into slices this long so a stop request is seen quickly.
constexpr int kSliceMs = 50;

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// An ICMP datagram socket where net.ipv4.ping_group_range allows one; else a
// raw socket where the process may open one. Raw sockets see every ICMP
// message of the machine and need the checksum written by hand.
int OpenEchoSocket(bool& raw) {
  raw = false;
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd >= 0) return fd;
  fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  raw = fd >= 0;
  return fd;
}

// Polls fd for events until they come (true), the deadline passes or stop is set.
bool WaitFor(int fd, short events, Clock::time_point deadline, const std::atomic<bool>& stop) {
  while (!stop.load()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kSliceMs)));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
  return false;
}

bool ToAddress(const std::string& text, sockaddr_in& address) {
  std::memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  if (text == kUnresolvedAddress || ::inet_pton(AF_INET, text.c_str(), &address.sin_addr) != 1) return false;
  return true;
}

constexpr unsigned char kEchoReply = 0, kUnreachable = 3, kEchoRequest = 8, kTimeExceeded = 11;

std::atomic<std::uint16_t> gSequence{0};

std::uint16_t Word(const unsigned char* p) { return std::uint16_t(p[0] << 8 | p[1]); }

void PutWord(unsigned char* p, std::uint16_t w) {
  p[0] = static_cast<unsigned char>(w >> 8);
  p[1] = static_cast<unsigned char>(w & 0xff);
}

std::uint16_t InternetChecksum(const unsigned char* data, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) sum += Word(data + i);
  if (size % 2) sum += std::uint32_t(data[size - 1]) << 8;
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

// What one received message says about our request.
enum class EchoNews { Other, Reply, Unreachable };

// A raw socket's message starts with the IP header; a datagram socket's with
// the ICMP header, and the kernel has matched the identifier already.
EchoNews ReadEchoMessage(const unsigned char* data, std::size_t size, bool raw, std::uint16_t id,
                         std::uint16_t sequence) {
  if (raw) {
    if (size < 20) return EchoNews::Other;
    const std::size_t header = (data[0] & 0x0f) * 4u;
    if (size < header + 8) return EchoNews::Other;
    data += header;
    size -= header;
  }
  const bool ours = Word(data + 6) == sequence && (!raw || Word(data + 4) == id);
  if (data[0] == kEchoReply) return ours ? EchoNews::Reply : EchoNews::Other;
  if (raw && (data[0] == kUnreachable || data[0] == kTimeExceeded) && size >= 8 + 20 + 8) {
    // The error quotes the IP header and the start of our request.
    const unsigned char* quoted = data + 8;
    const std::size_t header = (quoted[0] & 0x0f) * 4u;
    if (size < 8 + header + 8) return EchoNews::Other;
    const unsigned char* request = quoted + header;
    if (request[0] == kEchoRequest && Word(request + 4) == id && Word(request + 6) == sequence)
      return EchoNews::Unreachable;
  }
  return EchoNews::Other;
}

bool EchoReplied(const sockaddr_in& target, int timeoutMs, const std::atomic<bool>& stop) {
  bool raw = false;
  Socket s(OpenEchoSocket(raw));
  if (!s.valid()) return false;
  const std::uint16_t sequence = ++gSequence;
  // The kernel fills the identifier and the checksum of a datagram socket's request.
  const std::uint16_t id = static_cast<std::uint16_t>(::getpid() ^ 0x4c45);
  unsigned char request[8 + 16] = {kEchoRequest, 0};
  PutWord(request + 4, id);
  PutWord(request + 6, sequence);
  std::memcpy(request + 8, "Cinedex lamp....", 16);
  if (raw) PutWord(request + 2, InternetChecksum(request, sizeof request));
  if (::sendto(s.fd(), request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0)
    return false;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (WaitFor(s.fd(), POLLIN, deadline, stop)) {
    unsigned char message[1500];
    const ssize_t n = ::recv(s.fd(), message, sizeof message, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n < 0) return false;  // an ICMP error for the request: the host is unreachable
    switch (ReadEchoMessage(message, std::size_t(n), raw, id, sequence)) {
      case EchoNews::Reply: return true;
      case EchoNews::Unreachable: return false;
      case EchoNews::Other: break;
    }
  }
  return false;
}

bool TcpAnswered(sockaddr_in target, int port, int timeoutMs, const std::atomic<bool>& stop) {
  target.sin_port = htons(static_cast<std::uint16_t>(port));
  Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!s.valid()) return false;
  if (::connect(s.fd(), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) return true;
  if (errno == ECONNREFUSED) return true;
  if (errno != EINPROGRESS) return false;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  if (!WaitFor(s.fd(), POLLOUT, deadline, stop)) return false;
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) return false;
  return error == 0 || error == ECONNREFUSED;
}

// The resolver's answer, shared with the thread that asks it, which may stop
// waiting before the answer comes.
struct Resolution {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::string address = kUnresolvedAddress;
};

void Resolve(const std::string& host, Resolution& r) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string address = kUnresolvedAddress;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found) {
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) address = text;
  }
  if (found) ::freeaddrinfo(found);
  std::lock_guard lock(r.mutex);
  r.address = address;
  r.finished = true;
  r.done.notify_all();
}

}  // namespace

ProbeMethod AvailableProbeMethod() {
  bool raw = false;
  Socket s(OpenEchoSocket(raw));
  return s.valid() ? ProbeMethod::IcmpEcho : ProbeMethod::TcpConnect;
}

std::string ResolveIPv4(const std::string& host, int timeoutMs, const std::atomic<bool>& stop) {
  if (host.empty() || stop.load()) return kUnresolvedAddress;
  auto r = std::make_shared<Resolution>();
  try {
    std::thread([host, r] { Resolve(host, *r); }).detach();
  } catch (const std::system_error&) {
    return kUnresolvedAddress;
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock lock(r->mutex);
  while (!r->finished && !stop.load() && Clock::now() < deadline)
    r->done.wait_for(lock, std::chrono::milliseconds(kSliceMs));
  return r->finished ? r->address : kUnresolvedAddress;
}

bool ProbeHost(const std::string& address, ProbeMethod method, int timeoutMs, const std::atomic<bool>& stop,
               int tcpPort) {
  sockaddr_in target;
  if (!ToAddress(address, target) || stop.load()) return false;
  return method == ProbeMethod::IcmpEcho ? EchoReplied(target, timeoutMs, stop)
                                         : TcpAnswered(target, tcpPort, timeoutMs, stop);
}
