#pragma once
// One availability lamp of the web panel: a thread that probes a film site
// every interval and colours the lamp on the user-interface thread.

#include "HostProbe.h"

#include <QPointer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

class QFrame;

namespace cinedex {

inline constexpr int kLampIntervalMs = 15000;

class TLedThread : public QThread {
  Q_OBJECT
 public:
  // Created suspended: nothing is sent before Start.
  TLedThread(QFrame* lamp, QObject* parent = nullptr);
  // Stops the thread and waits for it, which takes at most a probe's slice.
  ~TLedThread() override;

  // host: a host name, or an address whose host part is taken. intervalMs is
  // both the pause between probes and the echo's time-out.
  void Start(const std::string& host, int intervalMs = kLampIntervalMs);
  // The probe this process may send is chosen at construction; a test may
  // choose the TCP probe and its port (443 otherwise) before Start.
  void UseTcpProbe(int port) {
    method_ = ProbeMethod::TcpConnect;
    tcpPort_ = port;
  }
  void Stop();
  ProbeMethod Method() const { return method_; }

 signals:
  // From the thread; the lamp follows on the user-interface thread.
  void Answered(bool reached);

 protected:
  void run() override;

 private:
  void Pause();

  QPointer<QFrame> lamp_;
  std::string host_;
  int intervalMs_ = kLampIntervalMs;
  ProbeMethod method_;
  int tcpPort_ = 443;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
};

// The host part of a site setting: "https://www.csfd.cz/" gives "www.csfd.cz".
std::string LampHostName(const std::string& site);
// Lime green for an answer, red otherwise.
void ColourLamp(QFrame* lamp, bool reached);

}  // namespace cinedex
