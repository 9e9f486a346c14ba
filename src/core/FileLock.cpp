#include "core/FileLock.h"

#include "core/Prompts.h"
#include "core/Texts.h"
#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/FileHold.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Marker.h"
#include "platform/ScratchFile.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"

#include <QDateTime>
#include <QDir>

#include <sys/stat.h>

namespace pekova {
namespace {

const QString section = u"misc"_s;

struct Holder {
    QString user;
    QString computer;
    QString since;

    bool isThisUser() const { return user == getUserName() && computer == getComputerName(); }
};

Holder holderOf(const QString& lockPath)
{
    const IniFile lock(lockPath);
    // Older writers read only so much of a value, so that is all that counts of it.
    constexpr int longestValue = 254;
    const auto valueOf = [&](const QString& key) { return lock.value(section, key).left(longestValue); };
    return {valueOf(u"userName"_s), valueOf(u"computerName"_s), valueOf(u"dateAndTime"_s)};
}

/// Whether the path still names this open file, which another may have replaced or removed meanwhile.
bool isAt(const QFile& file, const QString& path)
{
    struct stat opened = {};
    struct stat named = {};
    return fstat(file.handle(), &opened) == 0 && stat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

/// The lock file that stands now, opened so that it can be held; null when there is none.
std::unique_ptr<QFile> openLock(const QString& lockPath)
{
    auto file = std::make_unique<QFile>(lockPath);
    // Only one who may write it can hold it alone; a lock file that another user made for reading only is held in
    // common, which still tells whether its writer lives.
    if (file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly) ||
        file->open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return file;
    return nullptr;
}

bool hold(const QFile& file)
{
    return fileHold::take(file.handle(), file.isWritable() ? fileHold::Kind::Sole : fileHold::Kind::Shared);
}

bool isHeld(const QString& lockPath)
{
    QFile file(lockPath);
    return file.open(QIODevice::ReadOnly) && fileHold::isHeldByAnother(file.handle());
}

enum class Replace { No, Yes };

/// The lock file appears whole or not at all, and is already held as it appears. It replaces only one that this
/// process holds or releases by force, and never one that another wrote meanwhile where there was none.
LockAttempt writeLock(const QString& dataPath, const QByteArray& earlierContent, Replace replace)
{
    const QString lockPath = lockPathOf(dataPath);
    const ScratchFile draft(QFileInfo(lockPath).path(), lockPath);
    replaceFile(draft.path(), earlierContent);
    IniFile(draft.path())
        .setValues(section, {{u"userName"_s, getUserName()},
                             {u"computerName"_s, getComputerName()},
                             {u"dateAndTime"_s, QDateTime::currentDateTime().toString(u"dd/MM/yyyy HH:mm:ss")}});
    // Whoever may write the data file may take over the lock that its writer left.
    constexpr auto readWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                               QFile::ReadOther | QFile::WriteOther;
    QFile::setPermissions(draft.path(),
                          (QFile::permissions(dataPath) & readWrite) | QFile::ReadOwner | QFile::WriteOwner);
    auto file = std::make_unique<QFile>(draft.path());
    if (!file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly) ||
        !fileHold::take(file->handle(), fileHold::Kind::Sole))
        return {LockOutcome::Unwritable};
    if (replace == Replace::No && !moveToNewName(draft.path(), lockPath))
        return {holderOf(lockPath).user.isEmpty() ? LockOutcome::Unwritable : LockOutcome::HeldByAnother};
    if (replace == Replace::Yes)
        moveOver(draft.path(), lockPath);
    return {LockOutcome::Taken, std::make_unique<FileLock>(lockPath, std::move(file))};
}

enum class Force { No, Yes };

LockAttempt tryToTake(const QString& dataPath, Force force)
{
    const QString lockPath = lockPathOf(dataPath);
    try {
        // Another may replace the lock file between its opening and its holding; it is then looked at again.
        for (int look = 0; look < 8; ++look) {
            const std::unique_ptr<QFile> current = openLock(lockPath);
            if (!current) {
                if (QFileInfo::exists(lockPath))
                    return {LockOutcome::Unwritable};
                return writeLock(dataPath, {}, Replace::No);
            }
            const bool isLive = !hold(*current);
            if (isLive && force == Force::No)
                return {LockOutcome::HeldByAnother};
            if (!isLive && !isAt(*current, lockPath))
                continue;
            const Holder holder = holderOf(lockPath);
            // Where a network file system does not carry the hold, the writer on another computer is not seen: a lock
            // that names another yields only to a confirmed release. A process of this computer that has the file open
            // may still rely on the writer's lock.
            const bool isInUse =
                holder.isThisUser() ? Marker::exists(openFileCaption(dataPath)) : !holder.user.isEmpty();
            if (isInUse && force == Force::No)
                return {LockOutcome::HeldByAnother};
            // A file that names no holder is no lock, and only its three keys are written into it: whatever else it
            // holds stays. A lock that is taken over, left by a writer here or released, is written anew.
            return writeLock(dataPath, holder.user.isEmpty() ? readFile(lockPath) : QByteArray(), Replace::Yes);
        }
        return {LockOutcome::HeldByAnother};
    } catch (const Failure& failure) {
        writeLog("checkLock", failure.message());
        return {LockOutcome::Unwritable};
    }
}

LockAttempt take(const QString& dataPath, Force force)
{
    LockAttempt attempt = tryToTake(dataPath, force);
    // One who took the lock a moment earlier clears away the drafts of others, this one's among them.
    if (attempt.outcome == LockOutcome::Unwritable && isHeld(lockPathOf(dataPath)))
        attempt.outcome = LockOutcome::HeldByAnother;
    return attempt;
}

LockAttempt askAboutHolder(const QString& dataPath, const Holder& holder, Prompts& prompts)
{
    const QString text = u"הקובץ שבחרת יכול להיפתח לקריאה בלבד\nכיוון שהוא פתוח כבר במחשב אחר :\n"
                         "במחשב: %1   משתמש: %2\n"_s.arg(holder.computer, holder.user);
    // The user has the file open in another window here: this one reads it or does not open it, and releases nothing.
    if (holder.isThisUser() && Marker::exists(openFileCaption(dataPath))) {
        const Answer answer = prompts.show({text, Message::Icon::Warning, Message::Buttons::OkCancel});
        return {answer == Answer::Ok ? LockOutcome::HeldByAnother : LockOutcome::Cancelled};
    }

    enum Button { ReadOnly, Cancel, Release };
    // Its stated sizes, in twips of fifteen to a pixel, to the nearest pixel.
    constexpr auto pixels = [](int twips) { return (twips + 7) / 15; };
    const int button = prompts
                           .choose({.text = text,
                                    .buttons = {u"פתח לקריאה בלבד"_s, u"ביטול"_s},
                                    .specialButton = u"שחרר קובץ"_s,
                                    .icon = Message::Icon::None,
                                    .leastSize = {pixels(7000), pixels(2300)},
                                    .leastButtonWidths = {pixels(2500), pixels(1500), pixels(1100)}})
                           .value_or(Cancel);
    if (button == ReadOnly)
        return {LockOutcome::HeldByAnother};
    if (button == Release &&
        prompts.confirm(u"לחיצה על אישור כאשר הקובץ פתוח עלולה לגרום לנזקים בחישוב התנועות בקובץ.\n"
                        "לחץ על אישור רק אם אתה בטוח שהקובץ אינו נמצא בשימוש במחשב אחר או על ידי משתמש אחר."_s,
                        Answer::Cancel))
        return take(dataPath, Force::Yes);
    return {LockOutcome::Cancelled};
}

} // namespace

FileLock::FileLock(QString lockPath, std::unique_ptr<QFile> file)
    : lockPath_(std::move(lockPath)), file_(std::move(file))
{}

FileLock::~FileLock()
{
    // After a release by force the lock file is another's. It goes before this process lets go of it, so that nobody
    // takes over a lock that is on its way out.
    if (isAt(*file_, lockPath_))
        QFile::remove(lockPath_);
}

LockAttempt checkLock(const QString& dataPath, LockResponse response, Prompts& prompts)
{
    const Trace trace("checkLock");
    trace.write(u"sInputPath=%1 lockResponse=%2"_s.arg(dataPath, QString::number(int(response))));
    LockAttempt attempt = take(dataPath, Force::No);
    if (attempt.outcome != LockOutcome::HeldByAnother || response == LockResponse::Silent)
        return attempt;

    const Holder holder = holderOf(lockPathOf(dataPath));
    if (response == LockResponse::Ask)
        return askAboutHolder(dataPath, holder, prompts);
    prompts.warn(u"הקובץ %1 כבר פתוח לכתיבה על ידי:\nמשתמש %2\nבמחשב %3\nמאז %4\n"_s.arg(
        shownPath(dataPath), holder.user, holder.computer, holder.since));
    return attempt;
}

QString lockPathOf(const QString& dataPath)
{
    const QFileInfo file(canonicalPath(dataPath));
    return file.dir().filePath(fittedFileName(file.completeBaseName(), u" lock.txt"_s));
}

QString openFileCaption(const QString& dataPath)
{
    return u"this is open in pekova "_s + canonicalPath(dataPath);
}

} // namespace pekova
