#pragma once
// TWebDwnldThread: one download of the online update on a thread of its own,
// into memory or into a file. It frees itself when done. Receivers connect to
// its signals with Qt::BlockingQueuedConnection, so what a signal carries
// stays valid while the receiver runs on its own thread. Redirects are
// followed only to addresses the update trusts (IsTrustedUpdateServer), and
// never from https to plain http.

#include "FetchUrl.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QThread>

struct TWebDwnldResult {
  bool Ok = false;
  int Tag = 1;             // the thread's Tag (1 when it was 0)
  int StatusCode = 0;      // on failure: the answer's HTTP status, 0 when none came
  bool TooLarge = false;   // on failure: the body passed MaxBytes
  QString RefusedRedirect; // on failure: the address a redirect led to and was not followed
  QStringList Lines;       // into memory, Mode 0: the body's lines (Windows-1250)
  QByteArray Data;         // into memory, Mode 1: the body
  QString FileName;        // to a file: where it lies
};
Q_DECLARE_METATYPE(TWebDwnldResult)

class TWebDwnldThread : public QThread {
  Q_OBJECT
 public:
  enum : int { ModeLines = 0, ModeStream = 1 };

  TWebDwnldThread();

  QString Url;
  QString FileName;          // empty: into memory
  int Tag = 0;
  int Mode = ModeLines;
  bool ReportProgress = false;
  qint64 MaxBytes = 0;       // 0: no limit
  TFetchLimits Limits;

 signals:
  // Not sent when DownloadCancelled stopped the transfer.
  void Done(const TWebDwnldResult& result);
  void Progress(qint64 bytesRead, qint64 total);

 protected:
  void run() override;

 private:
  TWebDwnldResult Fetch();
  // One request, no redirect followed; the body goes into result.
  bool FetchOnce(const std::string& url, TDownloadProgress& progress, TWebDwnldResult& result);
};

// A body's lines as a text list reads them: CR LF, LF or CR end a line.
QStringList SplitBodyLines(const std::string& body);
