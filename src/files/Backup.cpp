#include "files/Backup.h"

#include "core/DataFile.h"
#include "core/Dates.h"
#include "files/GeneralSettings.h"
#include "files/ServerAnswers.h"
#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/ScratchFile.h"
#include "platform/SystemReason.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "platform/Zip.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace pekova {
namespace {

constexpr int keptBackups = 30;
constexpr qint64 chunkSize = 1 << 18;
const QString marker = u" PEKOVA_BKP"_s;
const QString dayFormat = u"dd-MM-yyyy"_s;

const QString notMade = u"יצירת הגיבוי נכשלה, והגיבויים הקודמים נשארו במקומם.\n"_s;

[[noreturn]] void fail(const QString& path, int error = errno)
{
    throw Failure(notMade + u"לא ניתן לקרוא או לכתוב את הקובץ:\n%1\n%2"_s.arg(shownPath(path), systemReason(error)));
}

/// What went wrong below is said after what was not done.
[[noreturn]] void fail(const Failure& failure)
{
    throw Failure(notMade + failure.message());
}

/// Keeps other processes from writing to a data file while its bytes are copied.
class ReadLock {
public:
    explicit ReadLock(QFile& file)
    {
        if (!file.peek(16).startsWith("SQLite format 3"))
            return;
        try {
            data_.emplace(file.fileName(), DataFile::Access::ReadOnly);
            reading_.emplace(data_->query("SELECT 1 FROM sqlite_master"));
            reading_->next();
        } catch (const Failure& failure) {
            // A damaged file is kept as it is; one that is half written would be worthless.
            if (QFile::exists(file.fileName() + "-journal"))
                fail(failure);
        }
    }

private:
    std::optional<DataFile> data_;
    std::optional<Statement> reading_;
};

void addToZip(ZipWriter& zip, const QString& path, const QString& name, const std::function<void()>& progress)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // Gone since the folder was listed: what another process wrote for a moment.
        if (!source.exists())
            return;
        fail(path);
    }
    const ReadLock lock(source);
    // The lock may have had to wait for a writer, so nothing that was read before it counts.
    if (!source.seek(source.size()) || !source.seek(0) || !zip.beginMember(name, QFileInfo(path)))
        fail(path);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(chunkSize);
        if (chunk.isEmpty() || !zip.write(chunk))
            fail(path);
        progress();
    }
    if (!zip.endMember())
        fail(path);
}

/// Locks, journals and the super-journal of a change that spans files belong to running processes, and backups do
/// not belong in a backup.
bool belongsInBackup(const QString& name)
{
    static const QRegularExpression superJournal(uR"(-mj[0-9A-F]{6}9[0-9A-F]{2}\z)"_s);
    return !name.endsWith(u" lock.txt") && !name.endsWith(u"-journal") && !superJournal.match(name).hasMatch() &&
           !name.contains(marker);
}

void zipFolder(const QDir& folder, const QString& zipPath, const std::function<void()>& progress)
{
    const auto draft = [&] {
        try {
            return std::make_unique<ScratchFile>(QFileInfo(zipPath).path(), zipPath);
        } catch (const Failure& failure) {
            fail(failure);
        }
    }();
    QFile target(draft->path());
    if (!target.open(QIODevice::WriteOnly))
        fail(zipPath);
    {
        ZipWriter zip(target);
        for (QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            const QString path = files.next();
            if (belongsInBackup(files.fileName()))
                addToZip(zip, path, folder.relativeFilePath(path), progress);
        }
        if (!zip.finish())
            fail(zipPath);
    }
    target.close();
    if (target.error() != QFile::NoError)
        fail(zipPath);
    // Only a zip whose bytes are on the disk counts as a backup, and lets older ones go.
    try {
        moveOver(draft->path(), zipPath);
    } catch (const Failure& failure) {
        fail(failure);
    }
}

/// The zips of the oldest day, once there are too many.
QStringList surplusBackups(const QDir& folder, QDate today, const Trace& trace)
{
    trace.write("gonna count number of backup files exist and set minBackupDate ");
    int count = 0;
    QDate oldest = today;
    for (const QString& name : folder.entryList({u'*' + marker + u'*'}, QDir::Files)) {
        if (const QDate day = QDate::fromString(name.left(dayFormat.size()), dayFormat); day.isValid()) {
            ++count;
            oldest = std::min(oldest, day);
        }
    }
    trace.write("Backup Files Found =  " + QString::number(count));
    if (count <= keptBackups || oldest == today)
        return {};
    trace.write("there's more than 30 backup files, gonna delete File with min Date Exist ->" +
                folder.filePath(oldest.toString(dayFormat) + marker + ".zip"));
    return folder.entryList({oldest.toString(dayFormat) + marker + "*.zip"}, QDir::Files);
}

} // namespace

void backupQdlIni(Services services, BackupReason reason, const std::function<void()>& progress)
{
    const Trace trace("BackupQdlINI");
    const Settings& settings = services.settings;
    if (const FolderProblem problem = checkFolders(settings); problem != FolderProblem::None)
        throw Failure(describe(problem), Failure::Tone::Warning);
    QDir backups(settings.value("misc", "bkpFolder"));
    const QDir data(settings.value("misc", "dfltFolder"));

    for (const QString& name : backups.entryList({"*.tmp"}, QDir::Files))
        backups.remove(name);
    if (reason == BackupReason::Daily && wasDoneToday(services, "lastBkpDate"))
        return;

    const QDate today = services.clock.today();
    const bool isFirst = settings.value("misc", "lastBkpDate").isEmpty();
    const QStringList surplus = isFirst ? QStringList() : surplusBackups(backups, today, trace);
    const QString version = reason == BackupReason::BeforeUpdate ? u'_' + programVersion() : QString();

    const QString zipPath = backups.filePath(today.toString(dayFormat) + marker + version + ".zip");
    // The log tells the plan before the zip, and the copy of the settings in the zip carries the new day. Only a zip
    // that was made keeps that day and lets the oldest go.
    trace.write("gonna update Pekova.ini lastBkpDate to ->" + formatDate(today));
    const QString lastDay = settings.value("misc", "lastBkpDate");
    markDoneToday(services, "lastBkpDate");
    try {
        try {
            replaceFile(data.filePath("pekova.ini"), readFile(settings.path()));
        } catch (const Failure& failure) {
            fail(failure);
        }
        trace.write("gonna Backup : " + data.path() + " FILES to " + zipPath);
        zipFolder(data, zipPath, progress);
    } catch (...) {
        services.settings.setValue("misc", "lastBkpDate", lastDay);
        throw;
    }
    for (const QString& name : surplus)
        backups.remove(name);
}

} // namespace pekova
