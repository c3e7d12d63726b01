/*
 * Runs one update download on its own thread. run calls Fetch, which calls FetchOnce once per hop
 * with redirects disabled in the request, and follows each redirect itself after checking the
 * target with IsTrustedUpdateRedirect. FetchOnce's progress callback applies MaxBytes and the
 * global DownloadCancelled flag. The result is sent through Done unless a cancel ended the
 * transfer.
 */
#include "WebDwnldThread.h"

#include "QtText.h"
#include "ServiceAddresses.h"
#include "StopFlags.h"
#include "StripDiacritics.h"

#include <QFile>
#include <QUrl>
#include <sstream>

namespace {

// Hops 0 to 4 may follow a redirect. A redirect on hop 5 is refused, so there are at most six
// requests.
constexpr int kMaxRedirects = 5;

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// "a\r\nb\rc\n" gives "a", "b", "c". "\n\n" in the middle keeps an empty line, and a final line
// end adds none. Each line is decoded from Windows-1250.
QStringList SplitBodyLines(const std::string& body) {
  QStringList lines;
  size_t start = 0;
  while (start < body.size()) {
    const size_t end = body.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines << FromCp1250(std::string_view(body).substr(start));
      break;
    }
    lines << FromCp1250(std::string_view(body).substr(start, end - start));
    // CR LF is consumed as one line end, so it does not leave an empty line behind.
    start = end + (body.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

TWebDwnldThread::TWebDwnldThread() {
  // The thread deletes itself after run returns, so the starter must not use its pointer after
  // finished.
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TWebDwnldThread::run() {
  TWebDwnldResult result = Fetch();
  // A transfer that failed while DownloadCancelled is set sends nothing. A failure with TooLarge
  // set is still reported.
  if (!result.Ok && !result.TooLarge && DownloadCancelled) return;
  emit Done(result);
}

TWebDwnldResult TWebDwnldThread::Fetch() {
  TWebDwnldResult result;
  // The address is converted to Windows-1250 with diacritics stripped before the first request.
  std::string url = StripDiacritics(ToCp1250(Url));
  for (int hop = 0;; ++hop) {
    TDownloadProgress progress;
    const bool ok = FetchOnce(url, progress, result);
    if (ok) {
      result.Ok = true;
      // A Tag of 0 is reported as 1.
      result.Tag = Tag != 0 ? Tag : 1;
      return result;
    }
    result.StatusCode = progress.StatusCode;
    // A failure that is not a redirect, or a body that was too large, ends here with its status
    // kept.
    if (!IsRedirect(progress.StatusCode) || result.TooLarge) return result;
    const QUrl from(QString::fromStdString(url));
    const QUrl to = from.resolved(QUrl(QString::fromStdString(GetHeaderValue(progress.Headers, "Location"))));
    // The refused target is recorded so the caller can name it.
    if (hop >= kMaxRedirects || !to.isValid() || !IsTrustedUpdateRedirect(from, to)) {
      result.RefusedRedirect = to.toString();
      return result;
    }
    url = to.toEncoded().toStdString();
  }
}

bool TWebDwnldThread::FetchOnce(const std::string& url, TDownloadProgress& progress, TWebDwnldResult& result) {
  progress.OnProgress = [this, &result](TDownloadProgress& p) {
    if (ReportProgress) emit Progress(p.BytesRead, p.Total);
    if (DownloadCancelled) p.Cancel = true;
    // Both the announced total and the bytes read are compared, so a server that announces too
    // large a length is stopped at the first progress call.
    if (MaxBytes > 0 && (p.BytesRead > MaxBytes || p.Total > MaxBytes)) {
      result.TooLarge = true;
      p.Cancel = true;
    }
  };
  try {
    TFetchRequest request{
        .Url = url, .NoCache = true, .Progress = &progress, .AllowRedirect = false, .Limits = Limits};
    if (FileName.isEmpty()) {
      std::ostringstream body;
      request.Stream = &body;
      if (!FetchUrl(request)) return false;
      if (Mode == ModeLines) result.Lines = SplitBodyLines(body.str());
      if (Mode == ModeStream) result.Data = QByteArray::fromStdString(body.str());
      return true;
    }
    // Any earlier file of that name is removed first. result.FileName is set even if the download
    // then fails.
    QFile::remove(FileName);
    request.FileName = QFile::encodeName(FileName).toStdString();
    result.FileName = FileName;
    return FetchUrl(request);
  } catch (const std::exception&) {
    return false;
  }
}
