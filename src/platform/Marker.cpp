#include "platform/Marker.h"

#include "platform/Failure.h"
#include "platform/Folders.h"

#include <QCryptographicHash>

#include <fcntl.h>

namespace pekova {
namespace {

QString pathOf(const QString& caption)
{
    const QByteArray name = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folders::runtime() + u"/marker-"_s + QString::fromLatin1(name);
}

// Locks of the open file, unlike those of the process, also tell two markers of one process apart.
bool isLockedByAnother(const QFile& file)
{
    struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    return fcntl(file.handle(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool lockAndWait(const QFile& file, short type)
{
    struct flock lock = {.l_type = type, .l_whence = SEEK_SET};
    while (fcntl(file.handle(), F_OFD_SETLKW, &lock) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

} // namespace

Marker::Marker(const QString& caption, Sharing sharing) : file_(pathOf(caption))
{
    if (!file_.open(QIODevice::ReadWrite) || !lockAndWait(file_, sharing == Sharing::Shared ? F_RDLCK : F_WRLCK))
        throw Failure(u"לא ניתן לכתוב בתיקייה:\n%1"_s.arg(shownPath(folders::runtime())));
}

bool Marker::exists(const QString& caption)
{
    QFile file(pathOf(caption));
    return file.open(QIODevice::ReadOnly) && isLockedByAnother(file);
}

bool Marker::hasCompany() const
{
    return isLockedByAnother(file_);
}

} // namespace pekova
