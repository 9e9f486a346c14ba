#include "platform/FileHold.h"

#include <cerrno>

#include <fcntl.h>

namespace pekova::fileHold {
namespace {

bool lock(int descriptor, Kind kind, int command)
{
    struct flock lock = {.l_type = short(kind == Kind::Sole ? F_WRLCK : F_RDLCK), .l_whence = SEEK_SET};
    while (fcntl(descriptor, command, &lock) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

} // namespace

bool take(int descriptor, Kind kind)
{
    return lock(descriptor, kind, F_OFD_SETLK);
}

bool waitFor(int descriptor, Kind kind)
{
    return lock(descriptor, kind, F_OFD_SETLKW);
}

bool isHeldByAnother(int descriptor)
{
    struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    return fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

} // namespace pekova::fileHold
