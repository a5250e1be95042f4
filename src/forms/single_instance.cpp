#include "forms/single_instance.h"

#include <sys/un.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace zor {
namespace {

constexpr char kActivate[] = "activate";
constexpr char kOpen[] = "open\t";

}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& name, const QString& lockDir, QObject* parent)
    : QObject(parent), name_(name), lockDir_(lockDir) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.setMaxPendingConnections(8);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::OnNewConnection);
}

SingleInstanceGuard::~SingleInstanceGuard() {
  server_.close();
  if (lock_) lock_->unlock();
}

QString SingleInstanceGuard::ServerName() const {
  // Beside the lock, in the user's own folder. A folder whose path leaves no
  // room in a socket address falls back to a name of the system's socket
  // folder made from that path, which keeps two users' viewers apart.
  const QString path = QDir(lockDir_).absoluteFilePath(name_ + QStringLiteral(".socket"));
  if (QFile::encodeName(path).size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path))) return path;
  return name_ + QLatin1Char('-') + QString::number(qHash(QDir(lockDir_).absolutePath()), 16);
}

bool SingleInstanceGuard::CheckRunning() {
  QDir().mkpath(lockDir_);
  auto lock = std::make_unique<QLockFile>(QDir(lockDir_).filePath(name_ + QStringLiteral(".lock")));
  lock->setStaleLockTime(0);  // only a dead owner makes a lock stale
  // IsLockInUse holds the lock for a moment to test it; a running instance
  // holds it for good, so a short wait tells the two apart.
  if (!lock->tryLock(100)) return true;
  lock_ = std::move(lock);
  QLocalServer::removeServer(ServerName());  // left by an instance that crashed
  server_.listen(ServerName());
  return false;
}

QByteArray SingleInstanceGuard::RequestLine(const QString& file) {
  if (file.isEmpty()) return QByteArray(kActivate) + '\n';
  const QByteArray line = QByteArray(kOpen) + file.toUtf8();
  if (!ParseRequest(line)) return {};
  return line + '\n';
}

std::optional<QString> SingleInstanceGuard::ParseRequest(const QByteArray& line) {
  if (line == kActivate) return QString();
  if (!line.startsWith(kOpen)) return std::nullopt;
  const QByteArray path = line.mid(static_cast<qsizetype>(sizeof kOpen - 1));
  if (path.isEmpty() || path.size() > kMaxPathBytes || !path.startsWith('/')) return std::nullopt;
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  const QString file = QString::fromUtf8(path);
  // Invalid UTF-8 does not come back byte for byte.
  if (file.toUtf8() != path) return std::nullopt;
  return file;
}

bool SingleInstanceGuard::ActivateRunning(int timeoutMs, const QString& file) const {
  const QByteArray line = RequestLine(file);
  if (line.isEmpty()) return false;
  // The running instance takes its lock a moment before it listens, so a
  // start in that moment finds no server yet and tries again.
  QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  for (;;) {
    socket.connectToServer(ServerName());
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
    if (deadline.hasExpired()) return false;
    QThread::msleep(20);
  }
  socket.write(line);
  const bool written = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  return written;
}

void SingleInstanceGuard::OnNewConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // One line per connection; the buffer never holds more than it may.
    socket->setReadBufferSize(kMaxMessage + 1);
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
    timeout->start(kReadTimeoutMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxMessage) socket->abort();
        return;
      }
      QByteArray line = socket->readLine(kMaxMessage + 2);
      if (line.endsWith('\n')) line.chop(1);
      // Whatever follows the first line is not read.
      socket->disconnect(this);
      socket->abort();
      const std::optional<QString> file = ParseRequest(line);
      if (file && open_) open_(*file);
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  }
}

bool SingleInstanceGuard::IsLockInUse(const QString& name, const QString& lockDir) {
  QDir().mkpath(lockDir);
  QLockFile lock(QDir(lockDir).filePath(name + QStringLiteral(".lock")));
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) return true;
  lock.unlock();
  return false;
}

}  // namespace zor
