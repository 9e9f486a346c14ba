#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"
#include "reports/ui/CompareWindow.h"
#include "reports/ui/Dashboard.h"
#include "reports/ui/PeriodReportWindow.h"
#include "reports/ui/SuppliersReportWindow.h"

namespace pekova {
namespace {

ReportFile reportFileOf(MainWindow& window)
{
    const LedgerPolicy& policy = window.session().policy();
    return {window.session().file(), window.filePath(), policy.isMerged || policy.isMergedFull};
}

void connectDashboard(MainWindow& window)
{
    const auto isShown = [&] { return isDailySummaryCovered(window); };
    const auto toggle = [&, isShown] {
        if (isShown())
            return window.closeView();
        LedgerSession& session = window.session();
        auto* dashboard = new Dashboard(window.services(), reportFileOf(window));
        // Entering the view reads the ledger, which the new page has just read too.
        showDailySummary(window, dashboard);
        QObject::connect(&session, &LedgerSession::loaded, dashboard, &Dashboard::refresh);
        QObject::connect(&session, &LedgerSession::stored, dashboard, &Dashboard::refresh);
        QObject::connect(dashboard, &Dashboard::rereadWanted, &session,
                         [&] { guarded(window.services().prompts, [&] { session.refresh(); }); });
    };
    window.commands().add(u"chkDash"_s, {.action = toggle, .isChecked = isShown});
}

} // namespace

void connectPeriodReportCommands(MainWindow& window)
{
    const std::map<QString, PeriodType> periodReports{
        {"chkMonthReport", PeriodType::Month}, {"chkWeekReport", PeriodType::Week}, {"chkDayReport", PeriodType::Day}};
    for (const auto& entry : periodReports) {
        addReportCommand(window, entry.first, [&, type = entry.second] {
            PeriodReportWindow report(&window, window.services(), reportFileOf(window), type);
            // A ledger process reads its merged lines for the treasurer reports that its headings lead to.
            TreasurerLinks treasurers(window.filePath(), false);
            report.leadToTreasurers(treasurers);
            report.start();
        });
    }
    for (const Side side : reportSides) {
        addReportCommand(window, side == Side::Expense ? u"chkSuppliersReport"_s : u"chkCustomersReport"_s, [&, side] {
            SuppliersReportWindow(&window, window.services(), reportFileOf(window), side).start();
        });
    }
    // The comparison reads the file for periods of its own, so the ledger keeps its filters and order beneath it.
    const auto compare = [&] {
        CompareWindow comparison(&window, window.services(), reportFileOf(window));
        // A drill-down tells of each reading of its lines, also when nothing was changed.
        comparison.refreshLedger = [&] {
            window.session().refreshIfChanged();
            window.focusLedger();
        };
        comparison.start();
    };
    addReportCommand(window, u"chkComparison"_s, compare, LedgerFirst::KeepsItsView);
    connectDashboard(window);
}

} // namespace pekova
