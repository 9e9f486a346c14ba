#include "core/OpenFile.h"

#include "core/FileLock.h"
#include "core/JetConversion.h"
#include "core/Maintenance.h"
#include "core/Password.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "core/Upgrade.h"
#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/JetReader.h"
#include "platform/Marker.h"
#include "platform/ScratchFile.h"
#include "platform/Trace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace pekova {
namespace {

LockResponse responseOf(OpenFile::Mode mode)
{
    if (mode == OpenFile::Mode::WriteOrAsk)
        return LockResponse::Ask;
    return mode == OpenFile::Mode::WriteOrRefuse ? LockResponse::Tell : LockResponse::Silent;
}

QString cannotWrite(const QString& path)
{
    // A full disk takes no lock file either.
    if (QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() == 0)
        return u"אין מקום בדיסק לשמירת הקובץ:\n%1"_s.arg(shownPath(path));
    return u"לא ניתן לכתוב לקובץ או לתיקייה שלו:\n%1"_s.arg(shownPath(path));
}

/// A file that an upgrade renames takes its name in small letters. Its folders keep theirs, since here they are part of
/// where it lies.
QString withLowerCaseName(const QString& path)
{
    const QFileInfo file(path);
    return file.dir().filePath(file.fileName().toLower());
}

/// Once for each table of lines in which a line got a new id.
void tellOfRenumberedLines(Prompts& prompts, const QStringList& renumbered)
{
    QStringList tables;
    for (const QString& table : renumbered)
        tables << table.toLower();
    tables.removeDuplicates();
    for (const QString& table : tables) {
        if (table.startsWith(u"pekova"))
            prompts.warn(u"נמצאו בקובץ שורות עם מפתחות זהים , מערכת הפקובה תתקן את המפתחות הכפולים בשורות"_s);
    }
}

} // namespace

QString upgradedPathOf(const QString& oldPath)
{
    return withLowerCaseName(oldPath + u'x');
}

QString fileInUseMessage(const QString& path)
{
    return u"הקובץ: \n"_s + getFileTitle(path) + u"\nנמצא בשימוש , יש לסגור את הקובץ ולוודא שהוא פתוח לקריאה וכתיבה"_s;
}

OpenFile::OpenFile(QString path, Prompts& prompts, Options options)
    : path_(std::move(path)), prompts_(prompts), options_(std::move(options))
{}

OpenFile::~OpenFile() = default;

std::unique_ptr<OpenFile> OpenFile::open(const QString& path, Prompts& prompts, const Options& options)
{
    const Trace trace("openDataFile");
    trace.write(path);
    if (!QFileInfo(path).isFile())
        throw Failure(u"הקובץ לא נמצא:\n%1"_s.arg(shownPath(path)));
    std::unique_ptr<OpenFile> opened(new OpenFile(QFileInfo(path).absoluteFilePath(), prompts, options));
    if (!opened->decideAccess() || !opened->connect())
        return nullptr;
    opened->marker_ = std::make_unique<Marker>(openFileCaption(opened->path_));
    return opened;
}

bool OpenFile::decideAccess()
{
    if (options_.mode == Mode::Read)
        return true;
    // A file that is only converted to another is not itself written.
    if (!QFileInfo(path_).isWritable() && !options_.conversionTarget)
        return fallBackToReading();
    if (options_.mode == Mode::WriteUnlocked) {
        writes_ = true;
        return true;
    }

    LockAttempt attempt = checkLock(path_, responseOf(options_.mode), prompts_);
    lock_ = std::move(attempt.lock);
    writes_ = lock_ != nullptr;
    if (lock_) {
        // Another's draft of the lock can no longer become the lock.
        for (const QString& owner : {path_, lockPathOf(path_)})
            removeScratchFilesOf(owner);
        removeStaleSuperJournals(path_);
    }
    if (attempt.outcome == LockOutcome::Unwritable)
        return fallBackToReading();
    return writes_ || (attempt.outcome == LockOutcome::HeldByAnother && options_.mode != Mode::WriteOrRefuse);
}

bool OpenFile::fallBackToReading()
{
    if (options_.mode == Mode::WriteOrRefuse || options_.mode == Mode::WriteUnlocked) {
        prompts_.warn(cannotWrite(path_));
        return false;
    }
    if (options_.mode == Mode::WriteOrAsk)
        prompts_.warn(cannotWrite(path_) + u"\nהקובץ ייפתח לקריאה בלבד."_s);
    return true;
}

bool OpenFile::connect()
{
    if (!(isJetFile(path_) ? connectThroughCopy() : connectInPlace()))
        return false;
    if (lock_ && options_.compacts && !compactDataFile(*file_, prompts_))
        prompts_.warn(u"תהליך תיקון ודחיסה נכשל"_s);
    return true;
}

bool OpenFile::connectInPlace()
{
    file_ = std::make_unique<DataFile>(path_, writes_ ? DataFile::Access::ReadWrite : DataFile::Access::ReadOnly);
    checkIsDataFile(*file_, path_);
    // What only a writer may mend, a reader mends in a copy of its own.
    if (getFileVersionNum(*file_) < currentSchemaVersion || (!writes_ && lacksCounters(*file_)))
        return connectThroughCopy();
    if (!admits(*file_))
        return false;
    if (writes_) {
        upgradeSchema(*file_);
        tellOfRenumberedLines(prompts_, restoreCounters(*file_));
    }
    return true;
}

/// A Jet file, or one of an older schema, is worked on as a copy: whatever fails, the file itself stays as it was.
bool OpenFile::connectThroughCopy()
{
    const QString destination = options_.conversionTarget.value_or(QString());
    auto copy = writes_ ? std::make_unique<ScratchFile>(
                              QFileInfo(canonicalPath(destination.isEmpty() ? path_ : destination)).path(), path_)
                        : std::make_unique<ScratchFile>(folders::work());
    JetConversion conversion;
    if (file_)
        file_->copyTo(copy->path());
    else
        conversion = convertJetFile(path_, copy->path());

    file_ = std::make_unique<DataFile>(copy->path(), DataFile::Access::ReadWrite);
    checkIsDataFile(*file_, path_);
    if (!admits(*file_))
        return false;
    const int version = getFileVersionNum(*file_);
    if (!writes_ && version < currentSchemaVersion && options_.upgradesOnlyWhenWritten) {
        file_.reset();
        prompts_.warn(fileInUseMessage(path_));
        return false;
    }
    upgradeSchema(*file_);
    QStringList renumbered = restoreCounters(*file_);
    file_.reset();
    renumbered << conversion.renumberedTables;

    if (!writes_) {
        tellOfRenumberedLines(prompts_, renumbered);
        privateCopy_ = std::move(copy);
        file_ = std::make_unique<DataFile>(privateCopy_->path(), DataFile::Access::ReadOnly);
        return true;
    }
    tellOfRenumberedLines(prompts_, renumbered);
    install(*copy, version);
    file_ = std::make_unique<DataFile>(path_, DataFile::Access::ReadWrite);
    return true;
}

bool OpenFile::admits(const DataFile& file) const
{
    const int version = getFileVersionNum(file);
    if (version < oldestSchemaVersion || (version == oldestSchemaVersion && !options_.conversionTarget))
        throw Failure(u"גרסת הקובץ שברשותך ישנה מידי, יש לבצע המרה לקובץ בתוכנה הישנה"_s, Failure::Tone::Warning);
    if (version > currentSchemaVersion && (lock_ || !options_.acceptsNewer))
        throw NewerFile(u"קובץ זה נוצר בגרסא מעודכנת יותר של התוכנה\nיש לבצע עדכון גרסא על מנת להשתמש בקובץ זה"_s);
    return !options_.asksPassword || getPassword(file, getFileTitle(path_), prompts_);
}

QString OpenFile::upgradedPath(int version) const
{
    const QString chosen = options_.conversionTarget.value_or(QString());
    const bool keepsName = version >= currentSchemaVersion || path_.contains(u"qdlx", Qt::CaseInsensitive);
    if (!chosen.isEmpty() && (version == oldestSchemaVersion || !keepsName))
        return withLowerCaseName(QFileInfo(chosen).absoluteFilePath());
    return keepsName ? path_ : upgradedPathOf(path_);
}

void OpenFile::install(const ScratchFile& upgraded, int version)
{
    const QString target = upgradedPath(version);
    const bool isMoved = !isSameFile(target, path_);
    if (isMoved && QFile::exists(target))
        throw Failure(u"לא ניתן להמיר את הקובץ, כי כבר קיים קובץ בשם:\n%1"_s.arg(shownPath(target)));
    if (lock_ && lockPathOf(target) != lockPathOf(path_)) {
        lock_ = checkLock(target, LockResponse::Silent, prompts_).lock;
        if (!lock_)
            throw Failure(cannotWrite(target));
    }

    const bool oldFileStays = isMoved && version == oldestSchemaVersion;
    if (!oldFileStays && isJetFile(path_))
        keepJetOriginal(canonicalPath(path_));
    QFile::setPermissions(upgraded.path(), QFile::permissions(path_) | QFile::WriteOwner);
    moveOver(upgraded.path(), canonicalPath(target));
    if (isMoved && !oldFileStays)
        QFile::remove(path_);
    path_ = target;
}

} // namespace pekova
