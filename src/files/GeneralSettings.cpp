#include "files/GeneralSettings.h"

#include "core/Dates.h"
#include "platform/Folders.h"
#include "platform/Registry.h"

#include <QDir>

#include <climits>

namespace pekova {
namespace {

void createFirstFolder(Settings& settings, const QString& key, const QString& name)
{
    const QString folder = folders::documents() + u'/' + name + u'/';
    if (settings.value("misc", key).isEmpty() && QDir().mkpath(folder))
        settings.setValue("misc", key, folder);
}

} // namespace

void prepareSettings(Settings& settings)
{
    const QString installKey = uR"(Software\Classes\Velmora\installdir)"_s;
    if (regGetString(installKey, unnamedValue) != folders::program())
        regSetString(installKey, unnamedValue, folders::program());
    if (!settings.find("misc", "autoComplete"))
        settings.setFlag("misc", "autoComplete", true);
    // Nothing reads this section any more.
    if (settings.sections().contains("bank sync", Qt::CaseInsensitive))
        settings.removeSection("bank sync");
}

void writeBackSettings(Settings& settings)
{
    IniFile::Entries entries{{u"debug"_s, settings.wantsTraceLog() ? u"1"_s : u"0"_s}};
    for (const char* key : {"mustBkp", "useCategPrefix", "usePekovaLoaderForExcel"})
        entries.emplace_back(key, settings.flag("misc", key, false) ? u"1"_s : u"0"_s);
    std::erase_if(entries, [&](const auto& entry) { return settings.find("misc", entry.first) == entry.second; });
    if (!entries.empty())
        settings.setValues("misc", entries);
}

void createFirstFolders(Settings& settings)
{
    createFirstFolder(settings, "dfltFolder", "Pekova");
    createFirstFolder(settings, "bkpFolder", "Pekova Backup");
}

bool wasDoneToday(Services services, const QString& key)
{
    return parseDate(services.settings.value("misc", key)) == services.clock.today();
}

void markDoneToday(Services services, const QString& key)
{
    services.settings.setValue("misc", key, formatDate(services.clock.today()));
}

bool isValidFolderName(const QString& folder)
{
    const auto fits = [](const QString& name) { return name.toUtf8().size() <= NAME_MAX; };
    return QDir::isAbsolutePath(folder) && std::ranges::all_of(folder.split(u'/'), fits);
}

FolderProblem checkFolders(const Settings& settings)
{
    for (const auto& [key, missing] : {std::pair("bkpFolder", FolderProblem::NoBackupFolder),
                                       std::pair("dfltFolder", FolderProblem::NoDataFolder)}) {
        const QString folder = settings.value("misc", key);
        if (!folder.isEmpty() && !isValidFolderName(folder))
            return FolderProblem::BadName;
        if (!QFileInfo(folder).isDir())
            return missing;
    }
    return FolderProblem::None;
}

QString describe(FolderProblem problem)
{
    switch (problem) {
    case FolderProblem::NoBackupFolder:
        return "תיקיית הארכיון אינה קיימת , נא להגדיר תיקייה חדשה במסך הגדרות";
    case FolderProblem::NoDataFolder:
        return "תיקיית ברירת המחדל אינה קיימת , נא להגדיר תיקייה חדשה במסך הגדרות";
    case FolderProblem::BadName:
        return "שגיאה בתיקיית ברירת מחדל או ארכיון , יש להגדיר תיקייה אחרת במסך הגדרות";
    default:
        return {};
    }
}

} // namespace pekova
