#include "crashdriver/CrashingFiles.h"

#include "platform/DurableFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sqlite3.h>

#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pekova::test {
namespace {

/// The process's own exit code when it crashed on purpose.
constexpr int crashed = 9;

/// What the disk under one folder has kept. Files are known by their inode, which stays theirs across renames; each
/// one that was seen is kept open here, so that its number cannot pass to a new file while this process lives.
class Disk {
public:
    explicit Disk(QString folder) : folder_(std::move(folder)) {}

    bool holds(const QString& path) const { return QFileInfo(path).canonicalPath() == folder_; }
    bool isFolder(const QString& path) const { return QFileInfo(path).canonicalFilePath() == folder_; }
    bool holds(int descriptor) const { return holds(QFile::symLinkTarget(u"/proc/self/fd/%1"_s.arg(descriptor))); }

    /// What the folder holds now counts as on the disk.
    void settle()
    {
        names_ = namesNow();
        for (const auto& [name, inode] : names_)
            kept_[inode] = contentOf(inode);
        unsynced_.clear();
    }

    ino_t inodeOf(int descriptor)
    {
        struct stat status {};
        ::fstat(descriptor, &status);
        // A description of its own, for reading, whatever the one given was opened for.
        if (!open_.contains(status.st_ino))
            open_[status.st_ino] =
                ::open(QFile::encodeName(u"/proc/self/fd/%1"_s.arg(descriptor)).constData(), O_RDONLY | O_CLOEXEC);
        return status.st_ino;
    }
    std::optional<ino_t> inodeOf(const QString& path)
    {
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            return {};
        const ino_t inode = inodeOf(descriptor);
        if (open_[inode] != descriptor)
            ::close(descriptor);
        return inode;
    }

    void wrote(ino_t inode, qint64 offset, qint64 size) { unsynced_.push_back({inode, offset, size}); }
    void synced(ino_t inode)
    {
        kept_[inode] = contentOf(inode);
        std::erase_if(unsynced_, [&](const Write& write) { return write.inode == inode; });
    }
    void folderSynced() { names_ = namesNow(); }

    /// Puts into the folder what the disk kept, in place of what the system has.
    void cut(Cut how)
    {
        std::map<QString, QByteArray> left;
        const std::optional<Write> lastWrite =
            unsynced_.empty() ? std::nullopt : std::optional<Write>(unsynced_.back());
        for (const auto& [name, inode] : how == Cut::TearLast ? namesNow() : names_) {
            QByteArray bytes = kept_.contains(inode) ? kept_[inode] : QByteArray();
            if (how == Cut::TearLast && lastWrite && lastWrite->inode == inode) {
                // The first half of what it wrote, beside what was there before.
                const QByteArray now = contentOf(inode);
                const qint64 end = std::min(lastWrite->offset + lastWrite->size / 2, qint64(now.size()));
                if (bytes.size() < end)
                    bytes.resize(end, '\0');
                for (qint64 at = lastWrite->offset; at < end; ++at)
                    bytes[at] = now[at];
            }
            left[name] = bytes;
        }
        const QDir folder(folder_);
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(folder.filePath(name));
        for (const auto& [name, bytes] : left) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                ::_exit(EXIT_FAILURE);
        }
    }

private:
    struct Write {
        ino_t inode;
        qint64 offset;
        qint64 size;
    };

    std::map<QString, ino_t> namesNow()
    {
        std::map<QString, ino_t> names;
        const QDir folder(folder_);
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (const auto inode = inodeOf(folder.filePath(name)))
                names[name] = *inode;
        }
        return names;
    }

    QByteArray contentOf(ino_t inode) const
    {
        const int descriptor = open_.at(inode);
        struct stat status {};
        ::fstat(descriptor, &status);
        QByteArray bytes(qsizetype(status.st_size), '\0');
        for (qint64 done = 0; done < bytes.size();) {
            const ssize_t read = ::pread(descriptor, bytes.data() + done, size_t(bytes.size() - done), done);
            if (read <= 0) {
                bytes.resize(done);
                break;
            }
            done += read;
        }
        return bytes;
    }

    QString folder_;
    std::map<ino_t, int> open_;
    std::map<ino_t, QByteArray> kept_;
    std::map<QString, ino_t> names_;
    /// In the order written: the last one that no sync has made last is the one that tears.
    std::vector<Write> unsynced_;
};

sqlite3_vfs* real = nullptr;
sqlite3_vfs crashing;
int stepsLeft = 0;
bool isCounting = false;
Cut cutKind = Cut::Crash;
std::optional<Disk> disk;
bool isTiming = false;
QElapsedTimer sinceReady;
qint64 firstStep = -1;
qint64 lastStep = -1;

bool watches()
{
    return isCounting && disk;
}

void step()
{
    if (isTiming && sinceReady.isValid()) {
        lastStep = sinceReady.nsecsElapsed() / 1000;
        if (firstStep < 0)
            firstStep = lastStep;
    }
    if (!isCounting || --stepsLeft != 0)
        return;
    if (disk)
        disk->cut(cutKind);
    ::_exit(crashed);
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    /// Of a file in the folder, otherwise nothing.
    std::optional<ino_t> inode;
    /// SQLite's own file layer syncs the folder at the first sync of a journal that it created.
    bool syncsFolder;
};

File* wrappedOf(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file);
}
sqlite3_file* realOf(sqlite3_file* file)
{
    return wrappedOf(file)->real;
}

int closeFile(sqlite3_file* file)
{
    const int result = realOf(file)->pMethods->xClose(realOf(file));
    wrappedOf(file)->~File();
    return result;
}
int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}
int writeFile(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    step();
    if (const File* wrapped = wrappedOf(file); watches() && wrapped->inode)
        disk->wrote(*wrapped->inode, offset, amount);
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}
int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    step();
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}
/// A sync of data only still keeps the size, which is what SQLite asks of it.
int syncFile(sqlite3_file* file, int flags)
{
    File* wrapped = wrappedOf(file);
    step();
    if (watches() && wrapped->inode)
        disk->synced(*wrapped->inode);
    if (wrapped->syncsFolder) {
        step();
        if (watches() && wrapped->inode)
            disk->folderSynced();
    }
    wrapped->syncsFolder = false;
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}
int lockFile(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}
int unlockFile(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}
int checkReservedLock(sqlite3_file* file, int* isReserved)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), isReserved);
}
int fileControl(sqlite3_file* file, int operation, void* argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
}
int sectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}
/// What a plain disk promises, whatever the file system under the tests claims: a write spoils no byte beside its
/// own, which the cuts keep to, but no write is atomic, nor are appends safe or writes kept in order, so that SQLite
/// leaves out none of its syncs.
int deviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file)) & SQLITE_IOCAP_POWERSAFE_OVERWRITE;
}

// Version 1: no shared memory and no memory mapping, which rollback journals do without.
const sqlite3_io_methods methods{
    1,          closeFile,         readFile,    writeFile,  truncateFile,         syncFile, fileSize, lockFile,
    unlockFile, checkReservedLock, fileControl, sectorSize, deviceCharacteristics};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapped = new (file) File{};
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    const int result = real->xOpen(real, name, wrapped->real, flags, outFlags);
    wrapped->base.pMethods = wrapped->real->pMethods ? &methods : nullptr;
    wrapped->syncsFolder =
        (flags & SQLITE_OPEN_CREATE) && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL));
    if (result == SQLITE_OK && name && disk && disk->holds(QFile::decodeName(name)))
        wrapped->inode = disk->inodeOf(QFile::decodeName(name));
    if (!wrapped->base.pMethods)
        wrapped->~File();
    return result;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncsFolder)
{
    step();
    const int result = real->xDelete(real, name, syncsFolder);
    if (syncsFolder) {
        step();
        if (watches() && disk->isFolder(QFileInfo(QFile::decodeName(name)).path()))
            disk->folderSynced();
    }
    return result;
}

/// The replacements of whole files, step by step.
void watchReplacement(const DiskStep& taken)
{
    step();
    if (!watches())
        return;
    switch (taken.kind) {
    case DiskStep::Kind::Write:
        if (disk->holds(taken.descriptor))
            disk->wrote(disk->inodeOf(taken.descriptor), taken.offset, taken.size);
        break;
    case DiskStep::Kind::SyncFile:
        if (disk->holds(taken.descriptor))
            disk->synced(disk->inodeOf(taken.descriptor));
        break;
    case DiskStep::Kind::SyncFolder:
        if (disk->isFolder(taken.path))
            disk->folderSynced();
        break;
    case DiskStep::Kind::Rename:
        break;
    }
}

void install()
{
    real = sqlite3_vfs_find(nullptr);
    crashing = *real;
    crashing.zName = "crashing";
    crashing.szOsFile = int(sizeof(File)) + real->szOsFile;
    crashing.xOpen = openFile;
    crashing.xDelete = deleteFile;
    sqlite3_vfs_register(&crashing, 1);
    watchDisk(watchReplacement);
}

} // namespace

void cutAtFileStep(int n, Cut cut, const QString& folder)
{
    stepsLeft = n;
    cutKind = cut;
    if (cut != Cut::Crash)
        disk.emplace(QFileInfo(folder).canonicalFilePath());
    install();
}

void timeFileSteps()
{
    isTiming = true;
    install();
}

QString timesOfFileSteps()
{
    return firstStep < 0 ? QString() : u"steps %1 %2"_s.arg(firstStep).arg(lastStep);
}

void startCountingFileSteps()
{
    isCounting = stepsLeft > 0;
    sinceReady.start();
    if (watches())
        disk->settle();
}

void cutPowerAfterTheEnd()
{
    if (watches())
        disk->cut(cutKind);
}

} // namespace pekova::test
