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

/// The source of the command; the main import's is the default one at the time of the run.
std::optional<ImportSource> sourceOf(const QString& id, const Settings& settings)
{
    if (id == u"btnMainImport" || id == u"btnMainImportProperties")
        return defaultImportSource(settings);
    for (const ImportSource& source : importSources()) {
        if (id == importCommandId(source) || id == importOptionsCommandId(source))
            return source;
    }
    return std::nullopt;
}

ImportResult runCommand(Services services, const CommandLine& command)
{
    const auto opened = openFileOf(command, services.prompts, false);
    if (!opened)
        return {};
    const QString& id = command.ribbonCommandToRun;
    const std::optional<ImportSource> source = sourceOf(id, services.settings);
    if (!source)
        throw PlainFailure(u"wrong option"_s);
    if (id == u"btnMainImport" || id == importCommandId(*source)) {
        return showImportRun(
            nullptr, services, opened->file(), *source,
            {.isUnattended = command.isImportProccessRun, .ignoreOldResetLine = command.ignoreOldResetLine});
    }
    return {editImportDefinitions(nullptr, services, opened->file(), *source) ? Ending::Imported : Ending::Cancelled};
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
