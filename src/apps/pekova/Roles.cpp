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

int runPopup(Services services, const CommandLine& command)
{
    runPopupProcess(services, command);
    return EXIT_SUCCESS;
}

int runPeriodReport(Services services, const CommandLine& command)
{
    isTreasurerCommand(command) ? runTreasurerProcess(services, command) : runPeriodReportProcess(services, command);
    return EXIT_SUCCESS;
}

int runBankReport(Services services, const CommandLine& command)
{
    runBankReportProcess(services, command);
    return EXIT_SUCCESS;
}

int runCompare(Services services, const CommandLine& command)
{
    runCompareProcess(services, command);
    return EXIT_SUCCESS;
}

int runSyncFromFile(Services services, const CommandLine& command)
{
    runSyncFromFileProcess(services, command);
    return EXIT_SUCCESS;
}

int runImportCommand(Services services, const CommandLine& command)
{
    runImportProcess(services, command);
    return EXIT_SUCCESS;
}

} // namespace

int runRole(Services services, const CommandLine& command)
{
    static const std::map<Role, int (*)(Services, const CommandLine&)> roles{
        {Role::Import, runImportCommand},
        {Role::Ledger, runLedger},
        {Role::MergedFull, runLedger},
        {Role::MergedNormal, runLedger},
        {Role::Detail, runPopup},
        {Role::SummaryDetail, runPopup},
        {Role::Popup, runPopup},
        {Role::PeriodReport, runPeriodReport},
        {Role::Compare, runCompare},
        {Role::BankSync, runLedger},
        {Role::SyncFromFile, runSyncFromFile},
        {Role::BankReport, runBankReport},
        {Role::TreasurerBankReport, runBankReport},
        {Role::DailySummary, runLedger},
    };
    const auto role = roles.find(command.role);
    if (role == roles.end())
        throw Failure(u"wrong option"_s);
    return role->second(services, command);
}

} // namespace pekova
