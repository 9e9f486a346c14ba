#include "core/RecentFiles.h"

#include "platform/Folders.h"

namespace pekova {
namespace {

constexpr int slotCount = 3;
const QString section = u"lastfiles"_s;

QString keyOf(int slot)
{
    return u"lastfile%1"_s.arg(slot + 1);
}

} // namespace

QStringList loadRecentFiles(const Settings& settings)
{
    QStringList paths;
    for (int slot = 0; slot < slotCount; ++slot)
        paths << settings.value(section, keyOf(slot));
    return paths;
}

void pushRecentFile(Settings& settings, const QString& path)
{
    QStringList paths = loadRecentFiles(settings);
    if (std::ranges::any_of(paths,
                            [&](const QString& listed) { return !listed.isEmpty() && isSameFile(listed, path); }))
        return;
    if (const auto empty = paths.indexOf(QString()); empty >= 0)
        paths[empty] = path;
    else
        paths = paths.sliced(1) << path;

    IniFile::Entries entries;
    for (int slot = 0; slot < slotCount; ++slot)
        if (!paths[slot].isEmpty())
            entries.emplace_back(keyOf(slot), paths[slot]);
    settings.setValues(section, entries);
}

void clearRecentFiles(Settings& settings)
{
    for (int slot = 0; slot < slotCount; ++slot)
        settings.removeKey(section, keyOf(slot));
}

} // namespace pekova
