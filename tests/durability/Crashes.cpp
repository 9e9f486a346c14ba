#include "durability/Crashes.h"

#include "core/DataFile.h"
#include "platform/TextFile.h"
#include "support/Paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>

#include <csignal>
#include <thread>
#include <unistd.h>

namespace pekova::test {
namespace {

QString driverPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"crashdriver"_s);
}

/// With the steps of writing timed, so that a run that is killed goes as one that is measured.
void timeSteps(QProcess& process)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PEKOVA_TIME_STEPS"_s, u"1"_s);
    process.setProcessEnvironment(environment);
}

/// In a process group of its own, so that a kill also ends the programs that it started. Gives the group's number.
pid_t startDriver(QProcess& process, const QString& verb, const QString& operation, const QDir& folder)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(driverPath(), {verb, operation, folder.absolutePath()});
    if (!process.waitForStarted() || process.processId() <= 0)
        throw std::runtime_error("the driver did not start");
    return static_cast<pid_t>(process.processId());
}

/// What it said after "ready" goes into `rest`.
bool waitForReady(QProcess& process, QByteArray* rest = nullptr)
{
    QByteArray heard;
    while (!heard.contains("ready\n")) {
        if (!process.waitForReadyRead(60'000))
            return false;
        heard += process.readAllStandardOutput();
    }
    if (rest)
        *rest = heard.mid(heard.indexOf("ready\n") + 6);
    return true;
}

void copyFolder(const QDir& from, const QDir& to)
{
    for (const QString& name : from.entryList(QDir::Files | QDir::Hidden))
        QFile::copy(from.filePath(name), to.filePath(name));
}

} // namespace

QString stateOf(const QString& path)
{
    QFile raw(path);
    if (!raw.exists())
        return u"missing"_s;
    if (!raw.open(QIODevice::ReadOnly) || !raw.peek(16).startsWith("SQLite format 3"))
        return u"bytes "_s + QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex();
    raw.close();

    const DataFile file(path, DataFile::Access::ReadWrite);
    QStringList problems;
    for (Statement check = file.prepare(u"PRAGMA integrity_check"_s); check.next();)
        problems << check.text(0);
    if (problems != QStringList{u"ok"_s})
        return u"damaged "_s + problems.join(u"; "_s);

    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables;
    for (Statement entry = file.prepare(u"SELECT type, name, sql FROM sqlite_master ORDER BY name"_s); entry.next();) {
        hash.addData(QString(entry.text(0) + entry.text(1) + entry.text(2)).toUtf8());
        if (entry.text(0) == u"table")
            tables << entry.text(1);
    }
    for (const QString& table : tables) {
        Statement row = file.prepare(u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(table));
        while (row.next()) {
            QString cells;
            for (int column = 0; column < row.columnCount(); ++column)
                cells += (row.isNull(column) ? u"\\N"_s : row.text(column)) + u'\x1f';
            hash.addData(cells.toUtf8());
        }
    }
    return u"data "_s + hash.result().toHex();
}

FolderState stateOf(const QDir& folder, const QStringList& files)
{
    FolderState state;
    for (const QString& name : files)
        state << stateOf(folder.filePath(name));
    return state;
}

QDir copyOf(const QDir& folder, const QString& name)
{
    QDir copy(inHome(name));
    copy.removeRecursively();
    copy.mkpath(u"."_s);
    copyFolder(folder, copy);
    return copy;
}

CrashRig::CrashRig(QString operation) : operation_(std::move(operation)), prepared_(inHome(u"prepared-"_s + operation_))
{
    prepared_.mkpath(u"."_s);
    QProcess process;
    startDriver(process, u"prepare"_s, operation_, prepared_);
    process.waitForFinished(300'000);
    const QString said = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitCode() == 77)
        skipReason_ = QString::fromUtf8(process.readAllStandardError()).trimmed();
    else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("the driver could not prepare " + operation_.toStdString() + ": " +
                                 process.readAllStandardError().toStdString());
    else
        files_ = said.split(u'\n', Qt::SkipEmptyParts);
}

QDir CrashRig::copy(const QString& name) const
{
    return copyOf(prepared_, name);
}

void CrashRig::openAgain(const QDir& folder) const
{
    QProcess process;
    startDriver(process, u"open"_s, operation_, folder);
    process.waitForFinished(300'000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("the driver could not open the files: " +
                                 process.readAllStandardError().toStdString());
}

std::optional<CrashRig::Times> CrashRig::runToEnd(const QDir& folder) const
{
    QProcess process;
    timeSteps(process);
    startDriver(process, u"run"_s, operation_, folder);
    QByteArray said;
    if (!waitForReady(process, &said))
        return {};
    QElapsedTimer timer;
    timer.start();
    process.waitForFinished(300'000);
    const std::chrono::microseconds took(timer.nsecsElapsed() / 1000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s", process.readAllStandardError().constData());
        return {};
    }
    // "steps FIRST LAST" ends what it said.
    said += process.readAllStandardOutput();
    const QStringList steps = QString::fromUtf8(said).trimmed().split(u' ');
    if (steps.size() != 3 || steps[0] != u"steps")
        return Times{took, {}, took};
    return Times{took, std::chrono::microseconds(steps[1].toLongLong()),
                 std::chrono::microseconds(steps[2].toLongLong())};
}

void CrashRig::runAndKill(const QDir& folder, std::chrono::microseconds delay) const
{
    QProcess process;
    timeSteps(process);
    const pid_t group = startDriver(process, u"run"_s, operation_, folder);
    if (waitForReady(process)) {
        std::this_thread::sleep_for(delay);
        ::kill(-group, SIGKILL);
    }
    process.waitForFinished(300'000);
    // A program that it started and that was between two steps may still be there.
    ::kill(-group, SIGKILL);
}

bool CrashRig::runAndCrashAt(const QDir& folder, int step, const QString& cut) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PEKOVA_CRASH_AT"_s, QString::number(step));
    environment.insert(u"PEKOVA_CUT"_s, cut);
    process.setProcessEnvironment(environment);
    startDriver(process, u"run"_s, operation_, folder);
    process.waitForFinished(300'000);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return false;
    if (process.exitCode() != 9)
        throw std::runtime_error("the driver failed: " + process.readAllStandardError().toStdString());
    return true;
}

QString CrashRig::runUnder(const QDir& folder, const QString& command) const
{
    QProcess process;
    process.start(u"sh"_s, {u"-c"_s, command, u"sh"_s, folder.absolutePath(), driverPath(), operation_});
    process.waitForFinished(300'000);
    return QString::fromUtf8(process.readAllStandardError());
}

} // namespace pekova::test
