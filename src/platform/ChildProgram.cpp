#include "platform/ChildProgram.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

namespace pekova {

ChildProgram ChildProgram::ours(const QString& name, const QStringList& arguments)
{
    // Tests and the benchmark lie in a folder beside that of the programs.
    const QDir here(folders::program());
    return {QDir::cleanPath(here.filePath(here.exists(name) ? name : u"../bin/"_s + name)), arguments};
}

std::optional<QString> ChildProgram::Result::failure(const QString& program, const QString& consequence) const
{
    if (!exitCode)
        return u"%1 נעצרה לפני שסיימה%2"_s.arg(program, consequence);
    if (*exitCode != 0)
        return u"%1 הסתיימה בשגיאה (קוד %2)%3"_s.arg(program, QString::number(*exitCode), consequence);
    return std::nullopt;
}

void ChildProgram::throwCannotStart() const
{
    throw Failure(u"לא ניתן להפעיל את התוכנית:\n%1"_s.arg(shownPath(path)));
}

qint64 ChildProgram::start() const
{
    // The arguments stay out of the log: those of outside programs may hold passwords.
    const Trace trace("myShell");
    trace.write(u"going to shell this: -->%1<--"_s.arg(path));
    qint64 id = 0;
    if (!QProcess::startDetached(path, arguments, workingFolder, &id))
        throwCannotStart();
    trace.write(u"shell returned %1"_s.arg(id));
    return id;
}

ChildProgram::Result ChildProgram::runAndWait(std::optional<std::chrono::milliseconds> timeLimit) const
{
    const Trace trace("runAndWait");
    trace.write(u"going to shell this: -->%1<--"_s.arg(path));
    QEventLoop waiting;
    QProcess process;
    prepare(process);
    process.start(path, arguments);
    if (!process.waitForStarted())
        throwCannotStart();

    QObject::connect(&process, &QProcess::finished, &waiting, &QEventLoop::quit);
    if (timeLimit)
        QTimer::singleShot(*timeLimit, &process, &QProcess::kill);
    if (process.state() != QProcess::NotRunning)
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the application is told to quit.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    const bool endedItself = process.exitStatus() == QProcess::NormalExit;
    return {endedItself ? std::optional(process.exitCode()) : std::nullopt, process.readAllStandardOutput()};
}

QProcess* ChildProgram::runThen(QObject* owner, std::function<void(const Result&)> ended) const
{
    const Trace trace("runThen");
    trace.write(u"going to shell this: -->%1<--"_s.arg(path));
    auto* process = new QProcess(owner);
    prepare(*process);
    process->start(path, arguments);
    if (!process->waitForStarted()) {
        delete process;
        throwCannotStart();
    }
    QObject::connect(process, &QProcess::finished, process, [process, ended = std::move(ended)] {
        const bool endedItself = process->exitStatus() == QProcess::NormalExit;
        ended({endedItself ? std::optional(process->exitCode()) : std::nullopt, process->readAllStandardOutput()});
        process->deleteLater();
    });
    // Its end is its own: a process that goes away would otherwise kill it half done.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process,
                     [process] { process->waitForFinished(-1); });
    return process;
}

void ChildProgram::prepare(QProcess& process) const
{
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    if (forwardsErrors)
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        process.setStandardErrorFile(QProcess::nullDevice());
    if (memoryLimit && limitsMemory)
        process.setChildProcessModifier([bound = rlim_t(*memoryLimit)] {
            const rlimit limit{bound, bound};
            setrlimit(RLIMIT_AS, &limit);
        });
}

} // namespace pekova
