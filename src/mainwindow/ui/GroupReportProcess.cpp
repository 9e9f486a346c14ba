#include "mainwindow/ui/GroupReportProcess.h"

#include "files/Instances.h"
#include "reports/groups/MergedFile.h"
#include "reports/ui/BankReportWindow.h"
#include "reports/ui/TreasurerWindow.h"
#include "widgets/ProgressRing.h"

#include <QApplication>

namespace pekova {
namespace {

/// False when another instance's "exit" closed the report.
bool runAsMainInstance(Services services, const std::function<void()>& showReport)
{
    bool wasToldToExit = false;
    const MainInstance instance([&] {
        // A dialog or a report over another report belongs to a command that is not over yet.
        auto* report = qobject_cast<ReportWindow*>(QApplication::activeModalWidget());
        const bool isOnlyWindow = report && !(report->parentWidget() && report->parentWidget()->isVisible());
        wasToldToExit = isOnlyWindow && report->close();
        return wasToldToExit;
    });
    guarded(services.prompts, showReport);
    return !wasToldToExit;
}

void startOpeningWindow(const ChildProgram& pekova = ChildProgram::ours(u"Pekova"_s))
{
    ChildProgram{pekova.path}.start();
}

} // namespace

void runBankReportProcess(Services services, const CommandLine& command, const ChildProgram& pekova)
{
    using Purpose = BankReportWindow::Purpose;
    const Purpose purpose = command.role == Role::BankReport ? Purpose::Balances : Purpose::Treasurer;
    // A treasurer report that it handed the group to leads back to the opening window itself.
    bool leadsBack = true;
    if (runAsMainInstance(services,
                          [&] { leadsBack = BankReportWindow::open(nullptr, services, purpose, {}, pekova); }) &&
        leadsBack)
        startOpeningWindow(pekova);
}

bool isTreasurerCommand(const CommandLine& command)
{
    return command.periodType.startsWith(u"gizbary");
}

void runTreasurerProcess(Services services, const CommandLine& command)
{
    bool wasChanged = false;
    const bool wasClosedByUser = runAsMainInstance(services, [&] {
        const auto given = OpenFile::open(command.filePath, services.prompts, {});
        MergedFile group(services, GroupView::of(MergedAccounts::load(given->file(), services.settings)),
                         PeriodType::Day, ringSteps(nullptr));
        const QDate from = command.reportFromDate.value_or(services.clock.today());
        // A report that was started to read only changes no file of its group either.
        const auto mode =
            command.writeStatus == WriteStatus::ReadOnly ? OpenFile::Mode::Read : OpenFile::Mode::WriteIfFree;
        wasChanged = TreasurerWindow::open(nullptr, services, group,
                                           {from, std::max(from, command.reportToDate.value_or(from))}, mode);
    });
    Mailbox::send(command.callerHandle, wasChanged ? u"closed"_s : u"nochange"_s);
    if (wasClosedByUser && command.periodType == u"gizbaryFileManager")
        startOpeningWindow();
}

} // namespace pekova
