#include "crashdriver/CrashingFiles.h"

#include <sqlite3.h>
#include <unistd.h>

namespace pekova::test {
namespace {

/// The process's own exit code when it crashed on purpose.
constexpr int crashed = 9;

sqlite3_vfs* real = nullptr;
sqlite3_vfs crashing;
int stepsLeft = 0;
bool isCounting = false;

void step()
{
    if (isCounting && --stepsLeft == 0)
        ::_exit(crashed);
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file)->real;
}

int closeFile(sqlite3_file* file)
{
    return realOf(file)->pMethods->xClose(realOf(file));
}
int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}
int writeFile(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    step();
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}
int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    step();
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}
int syncFile(sqlite3_file* file, int flags)
{
    step();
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
int deviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// Version 1: no shared memory and no memory mapping, which rollback journals do without.
const sqlite3_io_methods methods{
    1,          closeFile,         readFile,    writeFile,  truncateFile,         syncFile, fileSize, lockFile,
    unlockFile, checkReservedLock, fileControl, sectorSize, deviceCharacteristics};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapped = reinterpret_cast<File*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    const int result = real->xOpen(real, name, wrapped->real, flags, outFlags);
    wrapped->base.pMethods = wrapped->real->pMethods ? &methods : nullptr;
    return result;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncsFolder)
{
    step();
    return real->xDelete(real, name, syncsFolder);
}

} // namespace

void crashAtFileStep(int n)
{
    stepsLeft = n;
    real = sqlite3_vfs_find(nullptr);
    crashing = *real;
    crashing.zName = "crashing";
    crashing.szOsFile = int(sizeof(File)) + real->szOsFile;
    crashing.xOpen = openFile;
    crashing.xDelete = deleteFile;
    sqlite3_vfs_register(&crashing, 1);
}

void startCountingFileSteps()
{
    isCounting = stepsLeft > 0;
}

} // namespace pekova::test
