#include "mainwindow/ui/ReportProcess.h"

#include "core/OpenFile.h"
#include "files/Instances.h"
#include "mainwindow/ui/LedgerProcess.h"
#include "reports/groups/MergedFile.h"
#include "reports/ui/CompareWindow.h"
#include "reports/ui/PeriodReportWindow.h"
#include "widgets/ProgressRing.h"

#include <QApplication>
#include <QScopeGuard>

namespace pekova {
namespace {

ReportFile reportFileOf(const OpenFile& opened, const CommandLine& command)
{
    return {opened.file(), opened.path(), command.isMerged, command.groupName};
}

/// A dialog over the report belongs to a command that is not over yet.
std::function<bool()> closerOf(QWidget& window)
{
    return [&window] { return QApplication::activeModalWidget() == &window && window.close(); };
}

} // namespace

void runPeriodReportProcess(Services services, const CommandLine& command, const ChildProgram& pekova)
{
    bool wasChanged = false;
    const auto answer =
        qScopeGuard([&] { Mailbox::send(command.callerHandle, wasChanged ? u"closed"_s : u"nochange"_s); });
    const auto opened = openFileOf(command, services.prompts, !command.isMerged);
    if (!opened)
        return;
    const PeriodType type = periodTypeOf(command.periodType);
    // A group is merged afresh, so that an edit in its treasurer report reaches this report too.
    std::optional<MergedFile> group;
    if (command.isMerged)
        group.emplace(services, GroupView::of(MergedAccounts::load(opened->file(), services.settings)), type,
                      ringSteps(nullptr));
    PeriodReportWindow window(
        nullptr, services,
        {group ? group->file() : opened->file(), opened->path(), command.isMerged, command.groupName}, type);
    // A report of a ledger that holds its file for writing leads to treasurer reports that may change the files.
    TreasurerLinks treasurers(command.filePath, command.writeStatus == WriteStatus::ReportOfWritable, pekova);
    if (group)
        window.leadToTreasurers(treasurers, [&] { group->rebuild(ringSteps(&window)); });
    const MainInstance instance(closerOf(window));
    std::optional<DateRange> range;
    if (command.isMerged && command.reportFromDate && command.reportToDate >= command.reportFromDate)
        range = {*command.reportFromDate, *command.reportToDate};
    wasChanged = window.start(range);
}

void runCompareProcess(Services services, const CommandLine& command)
{
    const auto answer = qScopeGuard([&] { Mailbox::send(command.callerHandle, u"pekova CLOSED"_s); });
    const auto opened = openFileOf(command, services.prompts, true);
    if (!opened)
        return;
    CompareWindow window(nullptr, services, reportFileOf(*opened, command));
    const MainInstance instance(closerOf(window));
    window.start();
}

} // namespace pekova
