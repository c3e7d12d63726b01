#include "LedThread.h"

#include <QFrame>
#include <QPalette>

namespace cinedex {

TLedThread::TLedThread(QFrame* lamp, QObject* parent)
    : QThread(parent), lamp_(lamp), method_(AvailableProbeMethod()) {
  // The lamp is the receiver's context: the colour changes on its thread.
  connect(this, &TLedThread::Answered, lamp, [lamp](bool reached) { ColourLamp(lamp, reached); });
}

TLedThread::~TLedThread() {
  Stop();
  wait();
}

void TLedThread::Start(const std::string& host, int intervalMs) {
  if (isRunning()) return;
  host_ = LampHostName(host);
  intervalMs_ = intervalMs > 0 ? intervalMs : kLampIntervalMs;
  stop_ = false;
  start();
}

void TLedThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
}

void TLedThread::run() {
  std::string address = kUnresolvedAddress;
  while (!stop_.load()) {
    // A site that did not resolve is asked again each round: the network may
    // have come up since the start.
    if (address == kUnresolvedAddress) address = ResolveIPv4(host_, intervalMs_, stop_);
    const bool reached = address != kUnresolvedAddress && ProbeHost(address, method_, intervalMs_, stop_, tcpPort_);
    if (stop_.load()) break;
    emit Answered(reached);
    Pause();
  }
}

void TLedThread::Pause() {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::milliseconds(intervalMs_), [this] { return stop_.load(); });
}

std::string LampHostName(const std::string& site) {
  std::string host = site;
  const std::size_t scheme = host.find("://");
  if (scheme != std::string::npos) host.erase(0, scheme + 3);
  host = host.substr(0, host.find_first_of("/:?#"));
  return host;
}

void ColourLamp(QFrame* lamp, bool reached) {
  QPalette p = lamp->palette();
  p.setColor(QPalette::Window, reached ? QColor(Qt::green) : QColor(Qt::red));
  lamp->setPalette(p);
}

}  // namespace cinedex
