#include "apps/pekova/Roles.h"
#include "core/JetConversion.h"
#include "files/DemoLedger.h"
#include "files/GeneralSettings.h"
#include "files/ui/OpeningWindow.h"
#include "ledger/PrintColumns.h"
#include "platform/Folders.h"
#include "platform/Trace.h"
#include "printing/PrintOptions.h"
#include "widgets/Application.h"
#include "widgets/Departure.h"
#include "widgets/WindowPrompts.h"

#include <QDateTime>
#include <QSysInfo>

namespace pekova {
namespace {

int runOpeningWindow(Services services)
{
    createFirstFolders(services.settings);
    OpeningWindow window(services);
    window.showMaximized();
    return Application::exec();
}

int run(Services services, QStringList arguments)
{
    prepareSettings(services.settings);
    if (arguments.isEmpty())
        return runOpeningWindow(services);
    if (arguments == QStringList{"demo"}) {
        const QString path = folders::userData() + "/הדגמה.qdlx";
        createDemoLedger(path, services.clock.today());
        arguments = ledgerArguments(path);
    }
    PrintColumns::storeDefaultOnce(services.settings);
    const QString line = arguments.join(u' ');
    if (services.settings.wantsTraceLog()) {
        guarded(services.prompts, [&] { openLogFile(line); });
        // What support asks first of a log: on which system it was written, and when.
        writeLog("Form_Load", u"system: "_s + QSysInfo::prettyProductName() + u' ' + QSysInfo::kernelVersion());
        writeLog("Form_Load", u"started: "_s + QDateTime::currentDateTime().toString(u"dd/MM/yyyy HH:mm:ss"));
    }
    return runRole(services, processCommandLine(line));
}

} // namespace
} // namespace pekova

int main(int argc, char** argv)
{
    using namespace pekova;
    if (const auto exitCode = serveJetConversion(argc, argv))
        return *exitCode;

    const Application application(argc, argv);
    WindowPrompts prompts;
    const Departure departure(prompts);
    const ProcessClock clock;
    int result = EXIT_FAILURE;
    guarded(prompts, [&] {
        const QStringList arguments = Application::arguments().sliced(1);
        // Without a command line the template comes first: a program that cannot use it ends without touching the
        // user's settings.
        if (arguments.isEmpty() && !isTemplateUsable(prompts, clock.today()))
            return;
        Settings settings;
        result = run({prompts, clock, settings}, arguments);
        writeBackSettings(settings);
        PrintOptions::load(settings).save(settings);
    });
    return result;
}
