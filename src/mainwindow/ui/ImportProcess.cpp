#include "mainwindow/ui/ImportProcess.h"

#include "core/OpenFile.h"
#include "core/Settings.h"
#include "import/ui/ImportWindows.h"
#include "mainwindow/RibbonLayout.h"
#include "mainwindow/ui/LedgerProcess.h"
#include "platform/Failure.h"
#include "platform/Mailbox.h"

namespace pekova {
namespace {

using Ending = ImportResult::Ending;

ImportResult runCommand(Services services, const CommandLine& command)
{
    const auto opened = openFileOf(command, services.prompts, false);
    if (!opened)
        return {};
    const QString& id = command.ribbonCommandToRun;
    for (const ImportSource& source : importSources()) {
        const bool isDefault = &source == &defaultImportSource(services.settings);
        if (id == importCommandId(source) || (isDefault && id == u"btnMainImport")) {
            return showImportRun(
                nullptr, services, opened->file(), source,
                {.isUnattended = command.isImportProccessRun, .ignoreOldResetLine = command.ignoreOldResetLine});
        }
        if (id == importOptionsCommandId(source) || (isDefault && id == u"btnMainImportProperties"))
            return {editImportDefinitions(nullptr, services, opened->file(), source) ? Ending::Imported
                                                                                     : Ending::Cancelled};
    }
    throw PlainFailure(u"wrong option"_s);
}

void writeImportStatus(const Settings& settings, QString status)
{
    IniFile(settings.pathOf(u"Norvilex.ini"_s))
        .setValue(u"status_ImportProccess"_s, u"err"_s, status.replace(u'\n', u' '));
}

} // namespace

void runImportProcess(Services services, const CommandLine& command)
{
    ImportResult result;
    try {
        result = runCommand(services, command);
    } catch (const Failure& failure) {
        if (!command.isImportProccessRun)
            throw;
        result = {Ending::Failed, importNotCompleted + u' ' + failure.message()};
    }
    if (!result.status.isEmpty())
        writeImportStatus(services.settings, result.status);
    if (result.ending == Ending::Imported)
        Mailbox::send(command.callerHandle, u"pekovaImport OK"_s);
    else if (result.ending == Ending::Cancelled || !command.isImportProccessRun)
        Mailbox::send(command.callerHandle, u"pekovaImport OK_NO_REFRESH"_s);
}

} // namespace pekova
