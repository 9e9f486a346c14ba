#include "files/MultiImport.h"

#include "files/GeneralSettings.h"
#include "platform/ChildProgram.h"
#include "platform/Failure.h"
#include "platform/Folders.h"

namespace pekova {
namespace {

void runNorvilex(const Settings& settings, const QString& verb)
{
    const QString path = settings.value("programs", "Norvilex", folders::program() + "/Norvilex.exe");
    const ChildProgram program{path, {verb}, folders::program()};
    try {
        if (settings.flag("misc", "usePekovaLoaderForExcel", false))
            program.start();
        else
            program.runAndWait();
    } catch (const Failure&) {
        throw Failure("לא מצליח להפעיל תוכנה ליבוא מרובה");
    }
}

} // namespace

void showMultiImportSettings(const Settings& settings)
{
    runNorvilex(settings, "setting");
}

void runDailyMultiImport(Services services)
{
    if (!services.settings.flag("misc", "mustNorvilexOnLoad", false) || wasDoneToday(services, "lastNorvilexRunDate"))
        return;
    // Noted first, so that a run that was cut short is not repeated over lines that it already imported.
    markDoneToday(services, "lastNorvilexRunDate");
    runNorvilex(services.settings, "run");
}

} // namespace pekova
