#include "platform/ScratchFile.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/SystemReason.h"

#include <QDateTime>
#include <QDir>
#include <QUuid>

namespace pekova {
namespace {

const QString mark = u".pekova-"_s;
constexpr qint64 staleAfterSeconds = 24 * 60 * 60;

QString prefixOf(const QString& owner)
{
    if (owner.isEmpty())
        return mark;
    // A scratch file's own scratch files stand for the same file, and go with it.
    const QString name = QFileInfo(owner).fileName();
    if (const qsizetype at = name.indexOf(mark); name.startsWith(u'.') && at > 0)
        return name.left(at + mark.size());
    return u'.' + name + mark;
}

} // namespace

ScratchFile::ScratchFile(const QString& folder, const QString& owner)
    : path_(QDir(folder).absoluteFilePath(prefixOf(owner) + QUuid::createUuid().toString(QUuid::Id128)))
{
    // Unlike a QTemporaryFile it gets the usual permissions, which others who share the folder will need.
    QFile file(path_);
    if (!file.open(QIODevice::NewOnly))
        throw Failure(u"לא ניתן לכתוב בתיקייה:\n%1\n%2"_s.arg(shownPath(folder), systemReason()));
}

ScratchFile::~ScratchFile()
{
    QFile::remove(path_);
    QFile::remove(path_ + u"-journal"_s);
}

void removeScratchFilesOf(const QString& owner)
{
    const QDir folder = QFileInfo(owner).dir();
    const QString prefix = prefixOf(owner);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix))
            QFile::remove(folder.filePath(name));
    }
}

void removeStaleScratchFiles(const QString& folder)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& found : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (found.fileName().startsWith(u'.') && found.fileName().contains(mark) &&
            found.lastModified().secsTo(now) > staleAfterSeconds)
            QFile::remove(found.filePath());
    }
}

} // namespace pekova
