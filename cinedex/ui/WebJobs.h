#pragma once
// The web jobs of the main window: loading one film's facts for review
// ("Načíst z WEBu..."), and refreshing the rating and cover of one film, of
// the films of the selected medium or of the whole catalogue.

#include "DialogService.h"
#include "FilmPage.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QTemporaryDir;
class QWidget;
struct TDtNode;
class TDtStorage;

namespace cinedex {

class MediaBrowser;
class SaveQuestion;
class TFilmDetailEditor;
class TfDownloadInfoDialog;
class TfWaiting;

class WebJobs : public QObject {
  Q_OBJECT
 public:
  WebJobs(QWidget& window, TDtStorage& store, MediaBrowser& browser, TFilmDetailEditor& editor,
          SaveQuestion& saveQuestion);
  ~WebJobs() override;

  QAction* acDownloadInfo;
  QAction* acUpdateMovie;
  QAction* acUpdateMedia;
  QAction* acUpdateAll;

  void acDownloadInfoExecute();
  void acUpdateMovieExecute();
  void acUpdateMediaExecute();
  void acUpdateAllExecute();
  void RetranslateUi();

  TfWaiting& Waiting() { return *waiting_; }
  TfDownloadInfoDialog& Review() { return *review_; }

 signals:
  // The reviewed facts were taken over: the search result choice closes.
  void InfoTakenOver();

 private:
  // What one film's refresh came to.
  enum class Refresh { Done, Failed, Cancelled };
  struct BatchCount {
    int position = 0, total = 0, failed = 0;
    bool cancelled = false;
  };

  // acUpdateMovie's work on the film shown; in a batch nothing is asked and
  // the failures go to the log instead of message boxes.
  Refresh UpdateShownFilm(bool batch, const char* context);
  // Every film of the selected medium: refreshed and saved one by one.
  // Asks `question`; on Yes runs `walk` under the waiting window and reports the count.
  void RunBatch(const QString& question, int total, const std::function<void(BatchCount&)>& walk);
  void RefreshListedFilms(BatchCount& count, const char* context);
  void FinishBatch(const BatchCount& count);
  bool ParserFitsAddress(const QString& url, int source);
  void ReportFailure(bool batch, const char* context, const TWebMessage& message);
  // The shown film's picture file with `extension` in JPGs; when its guid
  // cannot name a file there, a file in a new scratch folder.
  std::string PictureTarget(const char* extension, std::unique_ptr<QTemporaryDir>& scratch);
  QString FilmUrl() const;
  void StoreFilmUrl(const QString& url);

  QWidget& window_;
  TDtStorage& store_;
  MediaBrowser& browser_;
  TFilmDetailEditor& editor_;
  SaveQuestion& saveQuestion_;
  TfWaiting* waiting_;
  TfDownloadInfoDialog* review_;
  std::atomic<bool> cancel_{false};
  bool running_ = false;  // no job starts inside another
};

}  // namespace cinedex
