#pragma once

#include "platform/Literals.h"

#include <QFile>

#include <memory>

namespace pekova {

class Prompts;

/// The right to write a data file: a lock file beside it that names the holder, and that the holder keeps open and
/// holds for as long as it writes, so that any process anywhere can tell a live lock from one left by a holder that
/// ended. Released when this goes.
class FileLock {
public:
    /// Takes charge of a lock file that was just written through this open file.
    FileLock(QString lockPath, std::unique_ptr<QFile> file);
    ~FileLock();

private:
    QString lockPath_;
    std::unique_ptr<QFile> file_;
};

/// What checkLock does when another holds the lock.
enum class LockResponse { Tell = 0, Ask = 1, Silent = 2 };

enum class LockOutcome { Taken, HeldByAnother, Cancelled, Unwritable };

struct LockAttempt {
    LockOutcome outcome;
    /// Set when it was taken.
    std::unique_ptr<FileLock> lock;
};

/// Takes a data file's lock. One whose holder has ended is taken over when it names this user on this computer and no
/// process here still has the file open; one that names another is taken only when the user releases it.
LockAttempt checkLock(const QString& dataPath, LockResponse response, Prompts& prompts);

QString lockPathOf(const QString& dataPath);
/// The caption of the marker that a process holds while it has the file open.
QString openFileCaption(const QString& dataPath);

} // namespace pekova
