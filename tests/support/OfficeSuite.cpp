#include "support/OfficeSuite.h"

#include "support/Paths.h"

#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

namespace pekova::test {

bool haveOfficeSuite()
{
    return !QStandardPaths::findExecutable("soffice").isEmpty();
}

int convertWithOfficeSuite(const QStringList& paths, const QString& format, const QString& folder)
{
    QLockFile oneAtATime(buildPath("office-suite.lock"));
    oneAtATime.setStaleLockTime(0);
    if (!oneAtATime.lock())
        return -1;
    return QProcess::execute("soffice", QStringList{"--headless", "--convert-to", format, "--outdir", folder} + paths);
}

} // namespace pekova::test
