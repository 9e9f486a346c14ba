#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace pekova::fuzz {
namespace {

/// The readers' folders (settings, runtime, work) lie in one temporary home, so a run touches no file of the user.
const QTemporaryDir& home()
{
    static const QTemporaryDir folder = [] {
        QTemporaryDir made(QDir::temp().filePath(u"pekova-fuzz-XXXXXX"_s));
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            qunsetenv(variable);
        qputenv("HOME", made.path().toUtf8());
        QDir(made.path()).mkdir(u"run"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", made.filePath(u"run"_s).toUtf8());
        return made;
    }();
    return folder;
}

/// Before any reader asks where its folders are.
[[maybe_unused]] const bool isPrepared = !home().path().isEmpty();

} // namespace

QString inputFile(const QByteArray& bytes, const QString& name)
{
    const QString path = home().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        require(false, "the input could be written to a file");
    return path;
}

QString emptyFolder(const QString& name)
{
    QDir folder(home().filePath(name));
    if (!folder.removeRecursively() || !folder.mkpath(u"."_s))
        require(false, "a folder of the input can be made anew");
    return folder.path();
}

void require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "Does not hold: %s\n", what);
    std::abort();
}

} // namespace pekova::fuzz
