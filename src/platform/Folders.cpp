#include "platform/Folders.h"

#include "platform/Failure.h"
#include "platform/SystemReason.h"

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

namespace pekova {
namespace {

constexpr QChar leftToRightEmbedding = u'\u202a';
constexpr QChar leftToRightMark = u'\u200e';
constexpr QChar popDirectionalFormatting = u'\u202c';

QString made(QStandardPaths::StandardLocation parent, const QString& name)
{
    const QString path = QStandardPaths::writableLocation(parent) + u'/' + name;
    QDir().mkpath(path);
    return path;
}

} // namespace

QString folders::program()
{
    // The link names the program's file even once an upgrade has replaced it while the program runs, and it is gone.
    return QFileInfo(QFile::symLinkTarget(u"/proc/self/exe"_s)).path();
}

QString folders::settings()
{
    return made(QStandardPaths::GenericConfigLocation, u"pekovaSettings"_s);
}

QString folders::userData()
{
    return made(QStandardPaths::GenericDataLocation, u"pekova"_s);
}

QString folders::runtime()
{
    return made(QStandardPaths::RuntimeLocation, u"pekova"_s);
}

QString folders::work()
{
    static const QTemporaryDir folder(QDir::temp().filePath(u"pekova-XXXXXX"_s));
    if (!folder.isValid())
        throw Failure(u"לא ניתן ליצור תיקיית עבודה:\n%1"_s.arg(systemReason()));
    return folder.path();
}

QString folders::logs()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    return (state.isEmpty() ? QDir::homePath() + u"/.local/state"_s : state) + u"/PekovaLogs"_s;
}

QString folders::documents()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A home without a documents folder gets one, as a desktop would make it.
    return QDir().mkpath(documents) ? documents : QDir::homePath();
}

bool folders::isPassing(const QString& path)
{
    const QString file = canonicalPath(path);
    const auto isIn = [&file](const QString& folder) {
        const QString inside = canonicalPath(folder);
        return file.startsWith(inside.endsWith(u'/') ? inside : inside + u'/');
    };
    return isIn(runtime()) || isIn(work());
}

QString canonicalPath(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QDir folder = file.absoluteDir();
    return folder.exists() ? QDir(folder.canonicalPath()).filePath(file.fileName()) : file.absoluteFilePath();
}

bool isSameFile(const QString& a, const QString& b)
{
    return canonicalPath(a) == canonicalPath(b);
}

QString shownPath(const QString& path)
{
    // A separator between two Hebrew names would join them into one run, read from right to left; between marks it
    // stands on its own, inside the left-to-right embedding.
    QString marked = path;
    marked.replace(u'/', QString(leftToRightMark) + u'/' + leftToRightMark);
    return leftToRightEmbedding + marked + popDirectionalFormatting;
}

QString withoutShownPaths(QString text)
{
    return text.remove(leftToRightEmbedding).remove(popDirectionalFormatting).remove(leftToRightMark);
}

QString getUserName()
{
    const passwd* user = getpwuid(geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
}

QString getComputerName()
{
    return QSysInfo::machineHostName();
}

} // namespace pekova
