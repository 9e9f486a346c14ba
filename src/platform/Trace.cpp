#include "platform/Trace.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/SystemReason.h"

#include <QDateTime>
#include <QDir>
#include <QStringEncoder>

#include <atomic>
#include <mutex>

namespace pekova {
namespace {

constexpr int logFilesPerRole = 4;
constexpr int commandLineCharactersInName = 9;

std::atomic<bool> logging = false;
std::mutex logMutex;
std::unique_ptr<QFile> logFile;
thread_local const char* innermost = "";

/// One encoding throughout, because a log is written line by line.
QByteArray logBytes(const QString& lines)
{
    return QStringEncoder("windows-1255").encode(lines);
}

QString nextLogPath(const QString& commandLine)
{
    const QString role = commandLine.left(commandLineCharactersInName).remove(u'/');
    const auto pathOf = [&](int n) {
        return u"%1/PekovaLog_%2_%3.txt"_s.arg(folders::logs(), role, QString::number(n));
    };
    for (int n = 1; n <= logFilesPerRole; ++n)
        if (!QFile::exists(pathOf(n)))
            return pathOf(n);
    return pathOf(1);
}

} // namespace

Trace::Trace(const char* procedure) : procedure_(procedure), outer_(std::exchange(innermost, procedure))
{
    write(u"<<<< starting"_s);
}

Trace::~Trace()
{
    write(u">>>> finished"_s);
    innermost = outer_;
}

void Trace::write(const QString& message) const
{
    writeLog(procedure_, message);
}

const char* Trace::currentProcedure()
{
    return innermost;
}

void openLogFile(const QString& commandLine)
{
    QDir().mkpath(folders::logs());
    auto file = std::make_unique<QFile>(nextLogPath(commandLine));
    // Unbuffered, because the lines before a crash are the ones that matter.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Failure(
            u"לא ניתן ליצור את קובץ דיווח השגיאות:\n%1\n%2"_s.arg(shownPath(file->fileName()), systemReason()));
    const std::scoped_lock lock(logMutex);
    logFile = std::move(file);
    logging = true;
}

void closeLogFile()
{
    const std::scoped_lock lock(logMutex);
    logging = false;
    logFile.reset();
}

bool isLogging()
{
    return logging;
}

void writeLog(const char* procedure, const QString& message)
{
    if (!logging)
        return;
    const std::scoped_lock lock(logMutex);
    if (logFile)
        logFile->write(logBytes(u"*** %1: %2\r\n"_s.arg(QString::fromUtf8(procedure), message)));
}

void appendToStatementLog(const QString& statement)
{
    const QFileInfo log(folders::logs() + u"/Pekovalog_ConstantTransactionsCrash.txt"_s);
    if (!log.exists())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    QFile file(log.filePath());
    if (file.open(log.lastModified().date() == now.date() ? QIODevice::Append : QIODevice::WriteOnly))
        file.write(logBytes(u"Date:    %1\r\nfn:      %2\r\ntmpstr:  %3\r\n"_s.arg(
            now.toString(u"M/d/yy h:mm"), QString::fromUtf8(innermost), statement)));
}

} // namespace pekova
