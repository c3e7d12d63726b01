/*
 * Runs FetchFilmPage on a new QThread while the calling thread runs a local event loop until that
 * thread finishes. The progress hooks queue their bar updates onto the waiting window's thread.
 * Error messages are gathered into the result under a mutex, and the cancel flag is shared with
 * the transfer through the hooks.
 */
#include "WaitingFetch.h"

#include "RootDir.h"
#include "FilmPageSetup.h"
#include "uWaiting.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <mutex>

namespace cinedex {

WaitingFetchResult FetchWithWaiting(TfWaiting& waiting, const std::string& pageUrl, const std::string& pictureFile,
                                    int source, const std::atomic<bool>& cancel) {
  const TFilmPageSetup setup = FilmPageSetupIn(source, RootDir());

  WaitingFetchResult result;
  std::mutex errorsMutex;
  TFilmPageHooks hooks;
  // The hooks run on the fetching thread; the bars change on the window's.
  QPointer<TfWaiting> window(&waiting);
  // Each update holds the QPointer, so a window destroyed before a queued call runs is skipped
  // rather than touched.
  hooks.OnStep = [window](int position, int maximum) {
    QMetaObject::invokeMethod(window, [window, position, maximum] {
      if (window) window->SetStep(position, maximum);
    }, Qt::QueuedConnection);
  };
  hooks.OnBytes = [window](std::int64_t bytes, std::int64_t total) {
    QMetaObject::invokeMethod(window, [window, bytes, total] {
      // SetTransfer takes the total first and the bytes second, the reverse of the hook's order.
      if (window) window->SetTransfer(total, bytes);
    }, Qt::QueuedConnection);
  };
  // Capturing result and the mutex by reference holds only because this function waits for the
  // worker before it returns.
  hooks.ShowError = [&result, &errorsMutex](const TWebMessage& message) {
    std::lock_guard lock(errorsMutex);
    result.errors.push_back(message);
  };
  hooks.Cancel = &cancel;

  TFilmPageDownload download;
  QThread* worker = QThread::create([&] { download = FetchFilmPage(pageUrl, pictureFile, setup, hooks); });
  QEventLoop loop;
  // finished comes from the worker's thread, queued into this loop: it cannot be missed.
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec();
  // The wait after the loop makes sure the thread has fully ended before it is deleted and before
  // download is read.
  worker->wait();
  delete worker;
  result.download = std::move(download);
  result.cancelled = cancel.load();
  return result;
}

}  // namespace cinedex
