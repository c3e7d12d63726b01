#include "WebDwnldThread.h"

#include "QtText.h"
#include "StopFlags.h"
#include "StripDiacritics.h"

#include <QFile>
#include <sstream>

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
    start = end + (body.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

TWebDwnldThread::TWebDwnldThread() {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TWebDwnldThread::run() {
  TWebDwnldResult result = Fetch();
  if (!result.Ok && !result.TooLarge && DownloadCancelled) return;
  emit Done(result);
}

TWebDwnldResult TWebDwnldThread::Fetch() {
  TWebDwnldResult result;
  TDownloadProgress progress;
  progress.OnProgress = [this, &result](TDownloadProgress& p) {
    if (ReportProgress) emit Progress(p.BytesRead, p.Total);
    if (DownloadCancelled) p.Cancel = true;
    if (MaxBytes > 0 && (p.BytesRead > MaxBytes || p.Total > MaxBytes)) {
      result.TooLarge = true;
      p.Cancel = true;
    }
  };
  try {
    TFetchRequest request{
        .Url = StripDiacritics(ToCp1250(Url)), .NoCache = true, .Progress = &progress, .Limits = Limits};
    if (FileName.isEmpty()) {
      std::ostringstream body;
      request.Stream = &body;
      result.Ok = FetchUrl(request);
      if (result.Ok && Mode == ModeLines) result.Lines = SplitBodyLines(body.str());
      if (result.Ok && Mode == ModeStream) result.Data = QByteArray::fromStdString(body.str());
    } else {
      QFile::remove(FileName);
      request.FileName = QFile::encodeName(FileName).toStdString();
      result.Ok = FetchUrl(request);
      result.FileName = FileName;
    }
  } catch (const std::exception&) {
    result.Ok = false;
  }
  if (result.Ok) {
    result.Tag = Tag != 0 ? Tag : 1;
  } else {
    result.StatusCode = progress.StatusCode;
  }
  return result;
}
