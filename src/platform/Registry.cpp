#include "platform/Registry.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"

namespace pekova {
namespace {

IniFile registry()
{
    return IniFile(folders::settings() + u"/registry.ini"_s);
}

bool hasKey(const QString& key)
{
    return registry().sections().contains(key, Qt::CaseInsensitive);
}

} // namespace

std::optional<QString> regGetString(const QString& key, const QString& name)
{
    return hasKey(key) ? std::optional(registry().value(key, name)) : std::nullopt;
}

bool regSetString(const QString& key, const QString& name, const QString& value)
{
    if (registry().find(key, name))
        registry().setValue(key, name, value);
    return hasKey(key);
}

} // namespace pekova
