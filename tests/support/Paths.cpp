#include "support/Paths.h"

#include "platform/TextFile.h"

#include <QDir>

namespace pekova::test {
namespace {

QDir samples()
{
    if (qEnvironmentVariableIsSet("PEKOVA_SAMPLES"))
        return {qEnvironmentVariable("PEKOVA_SAMPLES")};
    return {SOURCE_FOLDER "/../shared/samples"};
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
