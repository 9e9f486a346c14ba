#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"

namespace pekova {
namespace {

/// The reports that a full merged ledger leaves to the merged report that opened it.
const std::map<QString, ReportId> reportsOfCaller{{"chkMonthReport", ReportId::Month},
                                                  {"chkWeekReport", ReportId::Week},
                                                  {"chkDayReport", ReportId::Day},
                                                  {"chkGizbaryReport", ReportId::Treasurer}};

} // namespace

void addReportCommand(MainWindow& window, const QString& id, const std::function<void()>& showReport)
{
    if (window.session().policy().isMergedFull && reportsOfCaller.contains(id))
        return;
    const auto action = [&, showReport] {
        window.goBackToMainNow();
        showReport();
        window.session().refresh();
    };
    window.commands().add(id, {.action = action, .isChecked = [&, id] { return window.commands().isRunning(id); }});
}

void connectReportCommands(MainWindow& window)
{
    if (!window.session().policy().isMergedFull)
        return;
    for (const auto& entry : reportsOfCaller)
        window.commands().add(entry.first, {[&, report = entry.second] { window.closeForReport(report); }});
}

} // namespace pekova
