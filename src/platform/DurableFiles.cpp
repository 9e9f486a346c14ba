#include "platform/DurableFiles.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/SystemReason.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace pekova {
namespace {

DiskWatcher watcher = nullptr;

void tell(const DiskStep& step)
{
    if (watcher)
        watcher(step);
}

[[noreturn]] void failWriting(const QString& shownAs, int error)
{
    throw Failure(u"לא ניתן לכתוב את הקובץ:\n%1\n%2"_s.arg(shownPath(shownAs), systemReason(error)));
}

/// A descriptor that is closed when this goes.
class Opened {
public:
    Opened(const QString& path, int flags) : descriptor_(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC))
    {}
    ~Opened()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

/// Both folders, when the file moves from one to another: the new name lasts only with the old one gone.
void syncFoldersOf(const QString& from, const QString& to)
{
    const QString target = QFileInfo(to).absolutePath();
    syncFolder(target);
    if (const QString source = QFileInfo(from).absolutePath(); source != target)
        syncFolder(source);
}

} // namespace

void watchDisk(DiskWatcher newWatcher)
{
    watcher = newWatcher;
}

bool writeWhole(int descriptor, const QByteArray& content)
{
    const qint64 start = ::lseek(descriptor, 0, SEEK_CUR);
    tell({.kind = DiskStep::Kind::Write, .descriptor = descriptor, .offset = start, .size = content.size()});
    for (qint64 written = 0; written < content.size();) {
        const ssize_t wrote = ::write(descriptor, content.constData() + written, size_t(content.size() - written));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        written += wrote;
    }
    return true;
}

void syncFile(const QString& path, const QString& shownAs)
{
    const Opened file(path, O_RDONLY);
    if (file.descriptor() < 0)
        failWriting(shownAs, errno);
    tell({.kind = DiskStep::Kind::SyncFile, .descriptor = file.descriptor()});
    if (::fsync(file.descriptor()) != 0)
        failWriting(shownAs, errno);
}

void syncFolder(const QString& folder)
{
    const Opened opened(folder, O_RDONLY | O_DIRECTORY);
    if (opened.descriptor() < 0)
        failWriting(folder, errno);
    tell({.kind = DiskStep::Kind::SyncFolder, .path = QFileInfo(folder).absoluteFilePath()});
    // Some file systems cannot sync a folder, and keep their names lasting by themselves.
    if (::fsync(opened.descriptor()) != 0 && errno != EINVAL && errno != EROFS)
        failWriting(folder, errno);
}

void moveOver(const QString& from, const QString& to)
{
    syncFile(from, to);
    tell({.kind = DiskStep::Kind::Rename, .path = to});
    if (std::rename(QFile::encodeName(from), QFile::encodeName(to)) != 0)
        failWriting(to, errno);
    syncFoldersOf(from, to);
}

bool moveToNewName(const QString& from, const QString& to)
{
    syncFile(from, to);
    tell({.kind = DiskStep::Kind::Rename, .path = to});
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
        // Some file systems, network ones among them, cannot refuse a rename; a link never replaces either.
        if ((errno != EINVAL && errno != ENOSYS) || ::link(source.constData(), target.constData()) != 0)
            return false;
        ::unlink(source.constData());
    }
    syncFoldersOf(from, to);
    return true;
}

} // namespace pekova
