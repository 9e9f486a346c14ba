#include "platform/ScratchFile.h"

#include "platform/Failure.h"

#include <QDir>
#include <QUuid>

namespace pekova {

ScratchFile::ScratchFile(const QString& folder)
    : path_(QDir(folder).absoluteFilePath(u".pekova-"_s + QUuid::createUuid().toString(QUuid::Id128)))
{
    // Unlike a QTemporaryFile it gets the usual permissions, which others who share the folder will need.
    QFile file(path_);
    if (!file.open(QIODevice::NewOnly))
        throw Failure(u"לא ניתן לכתוב בתיקייה:\n%1\n%2"_s.arg(folder, file.errorString()));
}

ScratchFile::~ScratchFile()
{
    QFile::remove(path_);
    QFile::remove(path_ + u"-journal"_s);
}

} // namespace pekova
