#include "JokeFetch.h"

#include "FetchUrl.h"
#include "JokePage.h"
#include "QtText.h"

#include <QCoreApplication>

#include <sstream>

TTHDJocker::TTHDJocker(QWidget* target, QString host) : url_(std::move(host) + QStringLiteral("/nahodny-vtip/")) {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
  // Queued onto the target's thread; gone with the target.
  connect(this, &TTHDJocker::JokeFound, target, [target](const QString& joke) { target->setToolTip(joke); });
}

void TTHDJocker::run() {
  try {
    std::ostringstream page;
    // A joke is not worth a long wait.
    TFetchRequest request{.Url = url_.toStdString(), .Stream = &page, .NoCache = true,
                          .Limits = {.ConnectTimeoutSeconds = 15, .LowSpeedSeconds = 15}, .Stop = &stop_};
    if (!FetchUrl(request)) return;
    const std::string joke = JokeFromPage(ConvertJokeBytes(page.str()));
    if (!joke.empty()) emit JokeFound(FromCp1250(joke));
  } catch (const std::exception&) {
    // The hint keeps its text.
  }
}

void StartJokeFetch(QWidget* target, const QString& host) {
  auto* jocker = new TTHDJocker(target, host);
  // Gone with the thread object once it has finished.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, jocker, [jocker] {
    jocker->RequestStop();
    jocker->wait();
  });
  jocker->start();
}
