#include "core/DataFile.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"

#include <QScopeGuard>

namespace pekova {
namespace {

/// The reports that a full merged ledger leaves to the merged report that opened it.
const std::map<QString, ReportId> reportsOfCaller{{"chkMonthReport", ReportId::Month},
                                                  {"chkWeekReport", ReportId::Week},
                                                  {"chkDayReport", ReportId::Day},
                                                  {"chkGizbaryReport", ReportId::Treasurer}};

/// Grows with every change of the file, through this connection or another.
qint64 changeCount(const DataFile& file)
{
    return file.value<qint64>(u"SELECT total_changes() + data_version FROM pragma_data_version"_s).value_or(0);
}

} // namespace

void addReportCommand(MainWindow& window, const QString& id, const std::function<void()>& showReport,
                      LedgerFirst ledger)
{
    if (window.session().policy().isMergedFull && reportsOfCaller.contains(id))
        return;
    // Closing a summary view unchecks every report toggle, the one that was pressed too, while its report opens.
    const auto isShownUnchecked = std::make_shared<bool>(false);
    const auto action = [&, showReport, ledger, isShownUnchecked] {
        *isShownUnchecked =
            ledger == LedgerFirst::GoesBackToMain && window.showsSummaryView() && !window.session().rows().isFiltered();
        if (ledger == LedgerFirst::GoesBackToMain && window.isAwayFromMain())
            window.goBackToMainNow();
        const qint64 before = changeCount(window.session().file());
        const auto shown = qScopeGuard([&] { *isShownUnchecked = false; });
        showReport();
        if (changeCount(window.session().file()) != before)
            window.session().refresh();
    };
    window.commands().add(id, {.action = action, .isChecked = [&, id, isShownUnchecked] {
                                   return window.commands().isRunning(id) && !*isShownUnchecked;
                               }});
}

void connectReportCommands(MainWindow& window)
{
    if (!window.session().policy().isMergedFull)
        return;
    for (const auto& entry : reportsOfCaller)
        window.commands().add(entry.first, {[&, report = entry.second] { window.closeForReport(report); }});
}

} // namespace pekova
