#include "core/Settings.h"

#include <QDir>
#include <QStandardPaths>

namespace pekova {
namespace {

QDir settingsFolder()
{
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/pekovaSettings"_s);
    folder.mkpath(u"."_s);
    return folder;
}

} // namespace

Settings::Settings() : IniFile(settingsFolder().filePath(u"pekova.ini"_s)) {}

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
    return stored ? *stored != u"0" : fallback;
}

void Settings::setFlag(const QString& section, const QString& key, bool on)
{
    setValue(section, key, on ? u"1"_s : u"0"_s);
}

} // namespace pekova
