#include "files/MultiImport.h"

#include "files/GeneralSettings.h"
#include "platform/ChildProgram.h"
#include "platform/Failure.h"
#include "platform/Folders.h"

namespace pekova {
namespace {

/// Whether the program could be started; where it could not, the user has been told.
bool runNorvilex(Services services, const QString& verb)
{
    const Settings& settings = services.settings;
    const QString path = settings.value("programs", "Norvilex", folders::program() + "/Norvilex.exe");
    const ChildProgram program{path, {verb}, folders::program()};
    try {
        if (settings.flag("misc", "usePekovaLoaderForExcel", false))
            program.start();
        else
            program.runAndWait();
        return true;
    } catch (const Failure&) {
        // Unlike most of the program's boxes, this one reads from left to right.
        services.prompts.show(
            {.text = u"לא מצליח להפעיל תוכנה ליבוא מרובה"_s, .icon = Message::Icon::Error, .readsLeftToRight = true});
        return false;
    }
}

} // namespace

bool showMultiImportSettings(Services services)
{
    return runNorvilex(services, "setting");
}

void runDailyMultiImport(Services services)
{
    if (!services.settings.flag("misc", "mustNorvilexOnLoad", false) || wasDoneToday(services, "lastNorvilexRunDate"))
        return;
    // Noted first, so that a run that was cut short is not repeated over lines that it already imported.
    markDoneToday(services, "lastNorvilexRunDate");
    runNorvilex(services, "run");
}

} // namespace pekova
