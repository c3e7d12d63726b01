#pragma once
// SIGTERM, SIGINT and SIGHUP (logout, shutdown, kill, Ctrl+C, a closed
// terminal) turned into a Qt signal on the event loop, so that the program can
// save before it ends instead of dying with unsaved work.

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers; one instance per process. The destructor puts the
  // previous handlers back.
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  // Emitted on the event loop for every signal that arrived.
  void Received(int signalNumber);

 private:
  void ReadPending();

  QSocketNotifier* notifier_ = nullptr;
};
