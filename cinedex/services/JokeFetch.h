#pragma once
// TTHDJocker: fetches a random joke once at start and hands it to the user
// interface thread, which makes it the hint of the donation picture.

#include <QPointer>
#include <QThread>
#include <QWidget>

class TTHDJocker : public QThread {
  Q_OBJECT
 public:
  // host: scheme and host of the joke site.
  TTHDJocker(QWidget* target, QString host);

 signals:
  void JokeFound(const QString& joke);

 protected:
  void run() override;

 private:
  QString url_;
};

// Starts the fetch; a joke found becomes target's tooltip. A failure, or a
// page without a joke, leaves the tooltip as it was.
void StartJokeFetch(QWidget* target, const QString& host);
