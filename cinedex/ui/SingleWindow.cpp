#include "SingleWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr int kAskTimeoutMs = 2000;

}  // namespace

SingleWindow::SingleWindow(const QString& rootDir, QObject* parent)
    : QObject(parent), lock_(rootDir), name_(ServerName(rootDir)) {}

SingleWindow::~SingleWindow() = default;

QString SingleWindow::ServerName(const QString& rootDir) {
  QString path = QDir(rootDir).canonicalPath();
  if (path.isEmpty()) path = QDir(rootDir).absolutePath();
  const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
  return QStringLiteral("cinedex-") + QString::fromLatin1(hash);
}

bool SingleWindow::Claim() {
  if (lock_.TryLock()) {
    Listen();
    return true;
  }
  if (lock_.Unwritable()) return true;
  AskRunningWindow(name_);
  return false;
}

void SingleWindow::Release() {
  if (server_) server_->close();
  lock_.Unlock();
}

void SingleWindow::Listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // We hold the lock: a socket of this name was left by a window that crashed.
  QLocalServer::removeServer(name_);
  if (!server_->listen(name_)) return;  // the window works; it just cannot be called to the front
  connect(server_, &QLocalServer::newConnection, this, &SingleWindow::AcceptRequests);
}

void SingleWindow::AcceptRequests() {
  while (QLocalSocket* caller = server_->nextPendingConnection()) {
    connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
    // Any connection is the request; nothing it sends is read.
    caller->disconnectFromServer();
    emit RaiseRequested();
  }
}

void SingleWindow::AskRunningWindow(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (socket.waitForConnected(kAskTimeoutMs)) socket.disconnectFromServer();
}
