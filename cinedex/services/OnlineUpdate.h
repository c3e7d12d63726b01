#pragma once
// "Aktualizace z Internetu...": asks the update server for its newest
// version, downloads the archive into "Downloads", checks it against the
// size and SHA-256 the information file names and against its Ed25519
// signature under the program's own public key, unpacks it and starts the
// update program it holds, after the catalogue is saved.

#include "FetchUrl.h"
#include "UpdateVersion.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;
struct TWebDwnldResult;

// What the update needs from the main window.
class UpdateHost {
 public:
  virtual ~UpdateHost() = default;
  virtual QWidget* Window() = 0;  // owns the boxes
  // Before the update program starts: closes the catalogue the way "Konec"
  // does, asking about unsaved film edits and saving; false when the user
  // cancelled or the catalogue could not be written (nothing is started).
  virtual bool SaveBeforeEnd() = 0;
  // The progress bar and its label: shown on the first block, hidden at the end.
  virtual void ShowUpdateProgress(qint64 bytesRead, qint64 total) = 0;
  virtual void HideUpdateProgress() = 0;
  // Ends the catalogue at once, once the update program runs.
  virtual void EndProcess() = 0;
};

struct UpdateSettings {
  QString server;        // scheme and host, e.g. "https://updates.example.org"
  QString localVersion;  // the program's own, "4.0.0" or "4.0.0.0"
  QString dataDir;       // the data folder, ending with "/"
  TFetchLimits limits{};
  qint64 maxInfoBytes = 64 * 1024;  // a longer information file is refused
  QByteArray publicKey;             // the signer's Ed25519 key, 32 bytes; empty: the program's own
};

// "Cinedex.exe" on Windows, "Cinedex" elsewhere: the archive's update program.
QString UpdateProgramName();

class TOnlineUpdate : public QObject {
  Q_OBJECT
 public:
  TOnlineUpdate(UpdateHost& host, std::function<UpdateSettings()> settings, QObject* parent = nullptr);

  // The menu item: fetches the information file.
  void A1Click();

 signals:
  // The update has nothing more to do (done, declined or failed).
  void Ended();

 private:
  void OnInfo(const TWebDwnldResult& result);
  void OnSignature(const TWebDwnldResult& result);
  void OnFile(const TWebDwnldResult& result);
  void HandleInfo(const TWebDwnldResult& result);
  void HandleFile(const TWebDwnldResult& result);
  bool AskToDownload(const TVersion& local, const TVersion& server, const QString& serverText);
  bool ArchiveMatches(const QString& file);
  void RunUpdate(const QString& archive);
  void ShowConnectionError(const TWebDwnldResult& result);
  void ShowError(const QString& text);

  UpdateHost& host_;
  std::function<UpdateSettings()> settings_;
  UpdateSettings current_;
  TUpdateInfo expected_;
  QByteArray signature_;  // of the archive, fetched before it
};
