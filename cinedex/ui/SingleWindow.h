#pragma once
// One window per data folder. The first start holds the folder's lock and
// listens on a local socket named after the folder; a later start on the same
// folder finds the lock taken, asks the running window to come to the front
// and ends without touching a file. Two windows on one catalogue would each
// save their own catalogue over the other's.

#include "DataFolderLock.h"

#include <QObject>
#include <QString>

class QLocalServer;

class SingleWindow : public QObject {
  Q_OBJECT
 public:
  // rootDir: the data folder, with or without the trailing "/".
  explicit SingleWindow(const QString& rootDir, QObject* parent = nullptr);
  ~SingleWindow() override;

  // True when this process may open the window: it holds the folder now, or
  // the folder cannot hold a lock file at all (nothing will be saved there
  // either). False when another window has the folder; it has been asked to
  // come to the front.
  bool Claim();
  // Gives the folder up before the process ends at once.
  void Release();

  // The socket name of a data folder: the same for every spelling of its path.
  static QString ServerName(const QString& rootDir);

 signals:
  // Another start on this folder wants the window in front.
  void RaiseRequested();

 private:
  void Listen();
  void AcceptRequests();
  static void AskRunningWindow(const QString& name);

  DataFolderLock lock_;
  QString name_;
  QLocalServer* server_ = nullptr;
};
