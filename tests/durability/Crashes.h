#pragma once

#include "platform/Literals.h"

#include <QDir>
#include <QStringList>

#include <chrono>
#include <optional>

namespace pekova::test {

/// What a folder's data files hold, in the order that the driver named them.
using FolderState = QStringList;

/// What one data file holds: "missing", the checksum of a file that is not SQLite's, a failed integrity check, or the
/// checksum of the schema and of every row. Opening it first rolls back what a crash left unfinished.
QString stateOf(const QString& path);
FolderState stateOf(const QDir& folder, const QStringList& files);
/// A fresh copy of every file in a folder, journals too, in a folder of that name.
QDir copyOf(const QDir& folder, const QString& name);

/// One operation of the crash driver, on copies of the files that it prepared once.
class CrashRig {
public:
    /// Empty when the operation cannot be prepared here; the reason is then in `skipReason`.
    explicit CrashRig(QString operation);

    const QString& operation() const { return operation_; }
    const QStringList& files() const { return files_; }
    const QString& skipReason() const { return skipReason_; }

    /// A fresh copy of the prepared files.
    QDir copy(const QString& name) const;
    /// Opens each data file in the folder as the program's next start would.
    void openAgain(const QDir& folder) const;
    /// How long an operation took from "ready" on, and when it took its first and its last step of writing a file.
    struct Times {
        std::chrono::microseconds took;
        std::chrono::microseconds firstStep;
        std::chrono::microseconds lastStep;
    };
    /// Runs the operation to its end. Nothing when it failed.
    std::optional<Times> runToEnd(const QDir& folder) const;
    /// Runs the operation and kills its process group that long after "ready".
    void runAndKill(const QDir& folder, std::chrono::microseconds delay) const;
    /// Runs the operation until its n-th step of writing a file, at which it crashes, or the power goes with `cut`
    /// "drop" or "tear". False when it ended before; after a power cut at the end then.
    bool runAndCrashAt(const QDir& folder, int step, const QString& cut = u"crash"_s) const;
    /// Runs the operation under a shell command that is given the folder, the driver and the operation as "$1", "$2"
    /// and "$3", and gives what the driver told the user.
    QString runUnder(const QDir& folder, const QString& command) const;

private:
    QString operation_;
    QDir prepared_;
    QStringList files_;
    QString skipReason_;
};

} // namespace pekova::test
