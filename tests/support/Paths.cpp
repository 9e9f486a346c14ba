#include "support/Paths.h"

#include "platform/TextFile.h"

#include <QDir>

namespace pekova::test {
namespace {

/// Beside the checkout, unless PEKOVA_SAMPLES names another folder.
QDir samples()
{
    return {qEnvironmentVariable("PEKOVA_SAMPLES", SOURCE_FOLDER "/../shared/samples")};
}

} // namespace

QString inHome(const QString& name)
{
    return QDir::home().filePath(name);
}

QString programPath(const QString& name)
{
    return QDir(PROGRAM_FOLDER).filePath(name);
}

QString buildPath(const QString& name)
{
    return QDir(BUILD_FOLDER).filePath(name);
}

bool haveSamples()
{
    return samples().exists();
}

QString copySample(const QString& name)
{
    replaceFile(inHome(name), readFile(samples().filePath(name)));
    return inHome(name);
}

} // namespace pekova::test
