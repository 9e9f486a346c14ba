#include "platform/Marker.h"

#include "platform/Failure.h"
#include "platform/FileHold.h"
#include "platform/Folders.h"

#include <QCryptographicHash>

namespace pekova {
namespace {

QString pathOf(const QString& caption)
{
    const QByteArray name = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folders::runtime() + u"/marker-"_s + QString::fromLatin1(name);
}

} // namespace

Marker::Marker(const QString& caption, Sharing sharing) : file_(pathOf(caption))
{
    if (!file_.open(QIODevice::ReadWrite) ||
        !fileHold::waitFor(file_.handle(), sharing == Sharing::Shared ? fileHold::Kind::Shared : fileHold::Kind::Sole))
        throw Failure(u"לא ניתן לכתוב בתיקייה:\n%1"_s.arg(shownPath(folders::runtime())));
}

bool Marker::exists(const QString& caption)
{
    QFile file(pathOf(caption));
    // Locks of the open file, unlike those of the process, also tell two markers of one process apart.
    return file.open(QIODevice::ReadOnly) && fileHold::isHeldByAnother(file.handle());
}

bool Marker::hasCompany() const
{
    return fileHold::isHeldByAnother(file_.handle());
}

} // namespace pekova
