// Lets one viewer run per user. The first instance holds a lock file and
// listens on a local socket in the same per-user folder; a later one finds
// the lock taken and hands the running one its file (or asks it only to come
// to the front) through the socket, then ends.
//
// What arrives on the socket comes from outside this process: one line of
// at most kMaxMessage bytes, "activate" or "open" with one absolute path,
// within a few seconds; anything else is dropped with its connection.
#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zor {

class SingleInstanceGuard : public QObject {
  Q_OBJECT
 public:
  // The longest path handed over, in bytes (Linux's PATH_MAX less its NUL),
  // and the longest line a connection may send.
  static constexpr int kMaxPathBytes = 4095;
  static constexpr int kMaxMessage = kMaxPathBytes + 16;
  // A connection that has not sent its line by then is closed.
  static constexpr int kReadTimeoutMs = 5000;

  // name: the guard's name ("Mutex_ZORVIEW"); lockDir: where the lock and
  // the socket live (per user: the runtime folder, else the user data folder).
  SingleInstanceGuard(const QString& name, const QString& lockDir, QObject* parent = nullptr);
  ~SingleInstanceGuard() override;

  // True when another instance holds the guard. When false this instance
  // holds it from now on and answers the later instances.
  bool CheckRunning();

  // Asks the running instance to come to the front and, when file is not
  // empty, to open it (file: an absolute path); true when it was handed over.
  bool ActivateRunning(int timeoutMs = 2000, const QString& file = QString()) const;

  // Called in the running instance for each later start: file is the
  // absolute path it was given, empty when it was given none.
  void SetOpenHandler(std::function<void(const QString& file)> handler) { open_ = std::move(handler); }

  // The request one line stands for: empty for "activate", the path for
  // "open"; nothing when the line is not a well-formed request (a relative
  // path, control characters, invalid UTF-8, too long).
  static std::optional<QString> ParseRequest(const QByteArray& line);
  // The line that hands over file (empty: activate); empty when file cannot
  // be handed over as one line.
  static QByteArray RequestLine(const QString& file);

  // The socket's path in the file system.
  QString ServerName() const;

  // True when some process holds a lock of that name in lockDir right now;
  // the test never keeps the lock.
  static bool IsLockInUse(const QString& name, const QString& lockDir);

 private:
  void OnNewConnection();

  QString name_;
  QString lockDir_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
  std::function<void(const QString& file)> open_;
};

}  // namespace zor
