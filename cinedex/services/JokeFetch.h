#pragma once
// TTHDJocker: fetches a random joke once at start and hands it to the user
// interface thread, which makes it the hint of the donation picture.

#include <QThread>
#include <QWidget>

#include <atomic>

class TTHDJocker : public QThread {
  Q_OBJECT
 public:
  // host: scheme and host of the joke site.
  TTHDJocker(QWidget* target, QString host);

  // Ends a fetch under way at once (from any thread); run() returns soon after.
  void RequestStop() { stop_ = true; }

 signals:
  void JokeFound(const QString& joke);

 protected:
  void run() override;

 private:
  QString url_;
  std::atomic<bool> stop_{false};
};

// Starts the fetch; a joke found becomes target's tooltip. A failure, a page
// over 64 KB or a page without a joke leaves the tooltip as it was. A fetch
// still under way when the application quits is stopped and waited for a
// moment at most.
void StartJokeFetch(QWidget* target, const QString& host);
