#include "core/FileLock.h"

#include "core/Prompts.h"
#include "core/Texts.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/ScratchFile.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"

#include <QDateTime>
#include <QDir>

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
    return {lock.value(section, u"userName"_s), lock.value(section, u"computerName"_s),
            lock.value(section, u"dateAndTime"_s)};
}

QString holderCaption(const QString& lockPath)
{
    return u"holding "_s + lockPath;
}

/// The user's processes take turns at a lock file, or one could remove as stale what another has just written.
Marker turnAt(const QString& lockPath)
{
    return Marker(u"deciding "_s + lockPath, Marker::Sharing::OneAtATime);
}

/// The lock file appears whole or not at all, and never replaces one that another computer wrote meanwhile.
LockAttempt writeLock(const QString& lockPath, const QByteArray& earlierContent)
{
    const ScratchFile draft(QFileInfo(lockPath).path(), lockPath);
    replaceFile(draft.path(), earlierContent);
    IniFile(draft.path())
        .setValues(section, {{u"userName"_s, getUserName()},
                             {u"computerName"_s, getComputerName()},
                             {u"dateAndTime"_s, QDateTime::currentDateTime().toString(u"dd/MM/yyyy HH:mm:ss")}});
    const QByteArray content = readFile(draft.path());
    if (QDir().rename(draft.path(), lockPath))
        return {LockOutcome::Taken, std::make_unique<FileLock>(lockPath, content)};
    return {holderOf(lockPath).user.isEmpty() ? LockOutcome::Unwritable : LockOutcome::HeldByAnother};
}

enum class Force { No, Yes };

LockAttempt take(const QString& dataPath, Force force)
{
    const QString lockPath = lockPathOf(dataPath);
    const Marker turn = turnAt(lockPath);
    try {
        if (!QFileInfo(lockPath).isFile())
            return writeLock(lockPath, {});
        const Holder holder = holderOf(lockPath);
        const bool isStale = holder.isThisUser() && !Marker::exists(holderCaption(lockPath)) &&
                             !Marker::exists(openFileCaption(dataPath));
        if (!holder.user.isEmpty() && !isStale && force == Force::No)
            return {LockOutcome::HeldByAnother};
        const QByteArray kept = holder.user.isEmpty() ? readFile(lockPath) : QByteArray();
        return QFile::remove(lockPath) ? writeLock(lockPath, kept) : LockAttempt{LockOutcome::Unwritable};
    } catch (const Failure& failure) {
        writeLog("checkLock", failure.message());
        return {LockOutcome::Unwritable};
    }
}

LockAttempt askAboutHolder(const QString& dataPath, const Holder& holder, Prompts& prompts)
{
    const QString text = u"הקובץ שבחרת יכול להיפתח לקריאה בלבד\nכיוון שהוא פתוח כבר במחשב אחר :\n"
                         "במחשב: %1   משתמש: %2\n"_s.arg(holder.computer, holder.user);
    if (holder.isThisUser()) {
        const Answer answer = prompts.show({text, Message::Icon::Warning, Message::Buttons::OkCancel});
        return {answer == Answer::Ok ? LockOutcome::HeldByAnother : LockOutcome::Cancelled};
    }

    enum Button { ReadOnly, Cancel, Release };
    const int button = prompts.choose({text, {u"פתח לקריאה בלבד"_s, u"ביטול"_s}, u"שחרר קובץ"_s}).value_or(Cancel);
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

FileLock::FileLock(QString lockPath, QByteArray content)
    : lockPath_(std::move(lockPath)), content_(std::move(content)), holder_(holderCaption(lockPath_))
{}

FileLock::~FileLock()
{
    // After a release by force the lock file is another's.
    QFile lock(lockPath_);
    if (lock.open(QIODevice::ReadOnly) && lock.readAll() == content_)
        lock.remove();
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
