#include "apps/pekova/Roles.h"

#include "mainwindow/ui/GroupReportProcess.h"
#include "mainwindow/ui/ImportProcess.h"
#include "mainwindow/ui/LedgerProcess.h"
#include "mainwindow/ui/PopupProcess.h"
#include "mainwindow/ui/ReportProcess.h"
#include "mainwindow/ui/SyncFromFile.h"
#include "platform/Failure.h"

#include <QApplication>

#include <map>

namespace pekova {

namespace {

int runLedger(Services services, const CommandLine& command)
{
    LedgerProcess process(services, command);
    int exitCode = EXIT_FAILURE;
    guarded(services.prompts, [&] { exitCode = process.start() ? QApplication::exec() : EXIT_SUCCESS; });
    process.end();
    return exitCode;
}

/// A role that ends when its windows have closed, however they closed.
template <void (*run)(Services, const CommandLine&)>
int untilClosed(Services services, const CommandLine& command)
{
    run(services, command);
    return EXIT_SUCCESS;
}

void runPeriodReport(Services services, const CommandLine& command)
{
    isTreasurerCommand(command) ? runTreasurerProcess(services, command) : runPeriodReportProcess(services, command);
}

/// A ledger is compared over its own window, which stays once the comparison closes. A merged file has no window of
/// its own to stay, so its comparison ends the process.
int runCompare(Services services, const CommandLine& command)
{
    return command.isMerged ? untilClosed<runCompareProcess>(services, command) : runLedger(services, command);
}

void runBankReport(Services services, const CommandLine& command)
{
    runBankReportProcess(services, command);
}

} // namespace

int runRole(Services services, const CommandLine& command)
{
    static const std::map<Role, int (*)(Services, const CommandLine&)> roles{
        {Role::Import, untilClosed<runImportProcess>},
        {Role::Ledger, runLedger},
        {Role::MergedFull, runLedger},
        {Role::MergedNormal, runLedger},
        {Role::Detail, untilClosed<runPopupProcess>},
        {Role::SummaryDetail, untilClosed<runPopupProcess>},
        {Role::Popup, untilClosed<runPopupProcess>},
        {Role::PeriodReport, untilClosed<runPeriodReport>},
        {Role::Compare, runCompare},
        {Role::BankSync, runLedger},
        {Role::SyncFromFile, untilClosed<runSyncFromFileProcess>},
        {Role::BankReport, untilClosed<runBankReport>},
        {Role::TreasurerBankReport, untilClosed<runBankReport>},
        {Role::DailySummary, runLedger},
    };
    const auto role = roles.find(command.role);
    if (role == roles.end())
        throw PlainFailure(u"wrong option"_s);
    return role->second(services, command);
}

} // namespace pekova
