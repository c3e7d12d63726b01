/*
 * Turns termination signals into a Qt signal through a socket pair. The handler writes the signal
 * number as one byte to one end; a QSocketNotifier on the other end wakes ReadPending on the event
 * loop, which emits Received for each byte. The ends and the previous handlers are file-level,
 * which is why one instance per process is required.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

// The handler may only write; the event loop reads the other end.
int writeEnd = -1;
int readEnd = -1;
std::array<struct sigaction, kSignals.size()> previous{};

extern "C" void OnTerminationSignal(int number) {
  // write may change errno, and the interrupted code may be relying on it, so errno is saved and
  // restored.
  const int savedErrno = errno;
  const char byte = static_cast<char>(number);
  // On a full non-blocking socket the write fails and that signal is dropped, rather than blocking
  // inside the handler.
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  int fds[2];
  // Both ends are non-blocking, so the handler never waits and ReadPending stops once the socket
  // is empty. CLOEXEC keeps the descriptors out of programs started later.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
    throw std::runtime_error("socketpair failed");
  writeEnd = fds[0];
  readEnd = fds[1];
  notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPending);

  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets system calls interrupted by these signals resume instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

TerminationSignals::~TerminationSignals() {
  // The handlers are restored before the sockets close, so no handler writes to a closed
  // descriptor.
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous[i], nullptr);
  delete notifier_;
  ::close(writeEnd);
  ::close(readEnd);
  writeEnd = readEnd = -1;
}

// Reads until the socket is empty, so signals that arrive together give one Received emission
// each.
void TerminationSignals::ReadPending() {
  char byte = 0;
  while (::read(readEnd, &byte, 1) == 1) emit Received(static_cast<unsigned char>(byte));
}
