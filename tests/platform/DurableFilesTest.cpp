#include "platform/Failure.h"
#include "platform/TextFile.h"
#include "support/TestServices.h"

#include <csignal>
#include <sys/resource.h>

namespace pekova::test {
namespace {

/// Files of this process may grow to a few bytes only, as on a disk that is all but full.
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit limited{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~SizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;

private:
    rlimit before_{};
    void (*handler_)(int);
};

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

/// A replacement that cannot be written whole says so, and leaves the old file as it was and nothing beside it.
TEST(DurableFiles, AReplacementThatCannotBeWrittenWholeFailsAndKeepsTheOldFile)
{
    const QString folder = inHome(u"limited"_s);
    QDir(folder).mkpath(u"."_s);
    const QString path = folder + u"/settings.ini"_s;
    replaceFile(path, "old");
    {
        const SizeLimit limit(8);
        EXPECT_THROW(replaceFile(path, QByteArray(100, 'x')), Failure);
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(namesIn(folder), QStringList{u"settings.ini"_s});
}

/// The new content takes the place of the file that a link names, with that file's permissions.
TEST(DurableFiles, AReplacementKeepsTheLinkAndThePermissions)
{
    const QString target = inHome(u"target.ini"_s);
    const QString link = inHome(u"link.ini"_s);
    replaceFile(target, "old");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFile::permissions(target);
    QFile::link(target, link);
    replaceFile(link, "new");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(QFile::permissions(target), permissions);
}

} // namespace pekova::test
