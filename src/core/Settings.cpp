#include "core/Settings.h"

#include "platform/Folders.h"

#include <QDir>

namespace pekova {

void Settings::adoptInstalled(const QString& fileName) const
{
    const QString installed = QDir(folders::program()).filePath(fileName);
    if (!QFile::exists(pathOf(fileName)) && QFile::copy(installed, pathOf(fileName))) {
        QFile::setPermissions(pathOf(fileName), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(installed);
    }
}

Settings::Settings() : IniFile(folders::settings() + u"/pekova.ini"_s)
{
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
