#pragma once

#include "platform/Marker.h"

#include <memory>

namespace pekova {

class Prompts;

/// The right to write a data file: a lock file beside it that names the holder. Released when this goes.
class FileLock {
public:
    /// Takes charge of a lock file that was just written with this content.
    FileLock(QString lockPath, QByteArray content);
    ~FileLock();

private:
    QString lockPath_;
    QByteArray content_;
    Marker holder_;
};

/// What checkLock does when another holds the lock.
enum class LockResponse { Tell = 0, Ask = 1, Silent = 2 };

enum class LockOutcome { Taken, HeldByAnother, Cancelled, Unwritable };

struct LockAttempt {
    LockOutcome outcome;
    /// Set when it was taken.
    std::unique_ptr<FileLock> lock;
};

/// Takes a data file's lock. One that this user left on this computer is taken over when the file is no longer open.
LockAttempt checkLock(const QString& dataPath, LockResponse response, Prompts& prompts);

QString lockPathOf(const QString& dataPath);
/// The caption of the marker that a process holds while it has the file open.
QString openFileCaption(const QString& dataPath);

} // namespace pekova
