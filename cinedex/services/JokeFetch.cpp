#include "JokeFetch.h"

#include "FetchUrl.h"
#include "JokePage.h"
#include "QtText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <sstream>

namespace {

// A joke page is a few kilobytes; anything much larger is no joke page.
constexpr std::int64_t kMaxJokePageBytes = 64 * 1024;
// How long the end of the program waits for the fetch to notice its stop.
constexpr int kQuitWaitMs = 2000;

}  // namespace

TTHDJocker::TTHDJocker(QWidget* target, QString host) : url_(std::move(host) + QStringLiteral("/nahodny-vtip/")) {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
  // Queued onto the target's thread; gone with the target.
  connect(this, &TTHDJocker::JokeFound, target, [target](const QString& joke) { target->setToolTip(joke); });
}

void TTHDJocker::run() {
  try {
    std::ostringstream page;
    TDownloadProgress progress;
    progress.OnProgress = [](TDownloadProgress& p) {
      if (p.BytesRead > kMaxJokePageBytes || p.Total > kMaxJokePageBytes) p.Cancel = true;
    };
    // A joke is not worth a long wait.
    TFetchRequest request{.Url = url_.toStdString(), .Stream = &page, .NoCache = true, .Progress = &progress,
                          .Limits = {.ConnectTimeoutSeconds = 15, .LowSpeedSeconds = 15}, .Stop = &stop_};
    if (!FetchUrl(request)) return;
    const std::string joke = JokeFromPage(ConvertJokeBytes(page.str()), &stop_);
    if (!joke.empty()) emit JokeFound(FromCp1250(joke));
  } catch (const std::exception&) {
    // The hint keeps its text.
  }
}

void StartJokeFetch(QWidget* target, const QString& host) {
  auto* jocker = new TTHDJocker(target, host);
  // Gone with the thread object once it has finished. The end of the program
  // waits a moment for it and then leaves it: a joke never holds the exit.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, jocker, [jocker] {
    jocker->RequestStop();
    jocker->wait(QDeadlineTimer(kQuitWaitMs));
  });
  jocker->start();
}
