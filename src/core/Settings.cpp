#include "core/Settings.h"

#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/ScratchFile.h"

#include <QDir>
#include <QFileInfo>

namespace pekova {

void Settings::adoptInstalled(const QString& fileName) const
{
    const QString installed = QDir(folders::program()).filePath(fileName);
    const QString adopted = pathOf(fileName);
    if (QFile::exists(adopted) || !QFile::exists(installed))
        return;
    // The installed file goes only once its copy is on the disk under its own name; until then it is still there.
    try {
        const ScratchFile copy(QFileInfo(adopted).path(), adopted);
        if (QFile::remove(copy.path()) && QFile::copy(installed, copy.path()) &&
            QFile::setPermissions(copy.path(), QFile::ReadOwner | QFile::WriteOwner) &&
            moveToNewName(copy.path(), adopted))
            QFile::remove(installed);
    } catch (const Failure&) {
        // Like a copy that failed: the next start tries again.
    }
}

Settings::Settings() : IniFile(folders::settings() + u"/pekova.ini"_s)
{
    // What a kill left while a settings file was written.
    removeStaleScratchFiles(folders::settings());
    if (!QFile::exists(path()))
        for (const QString& name : {u"pekova.ini"_s, u"merge.ini"_s, u"trovix.ini"_s})
            adoptInstalled(name);
}

QString Settings::dataFolder() const
{
    const QString chosen = value(u"misc"_s, u"dfltFolder"_s);
    return chosen.isEmpty() ? folders::userData() : QDir::cleanPath(chosen);
}

bool Settings::wantsTraceLog() const
{
    return value(u"misc"_s, u"debug"_s, u"0"_s) != u"0";
}

QString Settings::pathOf(const QString& fileName) const
{
    return QFileInfo(path()).dir().filePath(fileName);
}

int Settings::number(const QString& section, const QString& key, int fallback) const
{
    bool isNumber = false;
    const int number = value(section, key).toInt(&isNumber);
    return isNumber ? number : fallback;
}

bool Settings::flag(const QString& section, const QString& key, bool fallback) const
{
    const auto stored = find(section, key);
    return stored ? stored->startsWith(u'1') : fallback;
}

void Settings::setFlag(const QString& section, const QString& key, bool on)
{
    setValue(section, key, on ? u"1"_s : u"0"_s);
}

} // namespace pekova
