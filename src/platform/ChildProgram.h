#pragma once

#include "platform/Literals.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class QObject;
class QProcess;

namespace pekova {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool buildHasAddressSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool buildHasAddressSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool buildHasAddressSanitizer = false;
#endif

/// A program and its arguments. No shell ever sees them.
struct ChildProgram {
    QString path;
    QStringList arguments;
    /// That of this process when empty.
    QString workingFolder;
    /// Its error stream goes to ours, or nowhere. Never is it kept: unread, it could grow without end.
    bool forwardsErrors = true;
    /// The bytes of address space that it may take, beyond which its allocations fail; none when empty.
    std::optional<qint64> memoryLimit;
    /// The address sanitizer reserves terabytes of address space, so that in such a build no limit is set.
    static constexpr bool limitsMemory = !buildHasAddressSanitizer;

    /// Pekova, Trovix or pekovaDat.
    static ChildProgram ours(const QString& name, const QStringList& arguments = {});

    struct Result {
        /// Empty when it crashed, or was ended at its time limit.
        std::optional<int> exitCode;
        QByteArray output;

        bool succeeded() const { return exitCode == 0; }
        /// Empty when it succeeded. A program that crashed or was killed may have left its work half done, and one
        /// that ended with an error code has said that it failed: either way what it leaves behind is not its work.
        /// The sentence names `program` and ends with `consequence`, such as ", ולכן היבוא לא בוצע".
        std::optional<QString> failure(const QString& program, const QString& consequence) const;
    };

    /// Starts it to live on its own and gives its process id. Throws Failure when it cannot be started.
    qint64 start() const;
    /// Waits for its end, while windows are painted but take no input. Throws Failure when it cannot be started.
    Result runAndWait(std::optional<std::chrono::milliseconds> timeLimit = {}) const;
    /// Starts it and goes on; `ended` hears how it ended. The process belongs to `owner` until then, and the
    /// application waits for it before it quits. Throws Failure when it cannot be started.
    QProcess* runThen(QObject* owner, std::function<void(const Result&)> ended) const;

    [[noreturn]] void throwCannotStart() const;

private:
    void prepare(QProcess& process) const;
};

} // namespace pekova
