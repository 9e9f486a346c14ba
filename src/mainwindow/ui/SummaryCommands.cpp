#include "mainwindow/ui/DailyChartPane.h"
#include "mainwindow/ui/DailyPane.h"
#include "mainwindow/ui/GraphPane.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Ribbon.h"
#include "mainwindow/ui/Subjects.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

struct DailyView {
    explicit DailyView(MainWindow&) {}

    /// Null while the view is closed.
    DailyPane* pane = nullptr;
    bool isCovered = false;
    int span = DailyChartPane::usualSpan;
};

void setReordersAtOnce(LedgerSession& session, bool isOn)
{
    LedgerPolicy policy = session.policy();
    policy.reordersAtOnce = isOn;
    session.setPolicy(std::move(policy));
}

void openView(MainWindow& window, QWidget* cover, bool isWindowsPurpose)
{
    const Trace trace("createDailySummary");
    DailyView& view = window.state<DailyView>();
    setReordersAtOnce(window.session(), true);
    view.pane = new DailyPane(window, view.span);
    view.isCovered = cover;
    QObject::connect(&view.pane->chart(), &DailyChartPane::spanChanged, [&](int span) { view.span = span; });
    const auto closed = [&] {
        // The pane itself goes only later.
        window.session().disconnect(std::exchange(view.pane, nullptr));
        setReordersAtOnce(window.session(), false);
    };
    window.showView({.lowerPane = view.pane, .cover = cover, .isWindowsPurpose = isWindowsPurpose, .closed = closed});
    view.pane->show();
    view.pane->showResetDay();
    window.focusLedger();
}

} // namespace

void showDailySummary(MainWindow& window, QWidget* cover)
{
    window.closeView();
    // The ledger is read afresh where another program, or this one, has written to the file since the last reading:
    // the whole ledger under the daily summary, and under the dashboard the lines that pass the filters that are on.
    if (cover)
        window.session().refreshIfChanged();
    else
        window.goBackToMainNow(MainWindow::Reading::WhenChanged);
    openView(window, cover, false);
}

bool isDailySummaryCovered(MainWindow& window)
{
    const DailyView& view = window.state<DailyView>();
    return view.pane && view.isCovered;
}

void startAsDailySummary(MainWindow& window)
{
    openView(window, nullptr, true);
}

void connectSummaryCommands(MainWindow& window)
{
    window.addBottomPane(new GraphPane(window.pane()));

    CommandTable& commands = window.commands();
    const DailyView& view = window.state<DailyView>();
    const Condition isOpen = [&] { return view.pane != nullptr; };
    const Condition isChecked = [&] { return view.pane && !view.isCovered; };
    commands.add("chkDailySummary",
                 {.action = [&window, isChecked] { isChecked() ? window.closeView() : showDailySummary(window); },
                  .isEnabled = [&] { return !window.isReconciling(); },
                  .isChecked = isChecked});
    // The reports tab, when it is open, stays open with the toggle that leaves the view, until the user opens another.
    commands.disableWhile(
        {"btnStartOrEndBankSync", "chkBankReport", "tab_sections", "tab_reports", "uctlPrint", "uctlSaveTo"}, isOpen);
    commands.hideWhile({"btnStartOrEndBankSync", "mnuFilterByChoice"}, isOpen);
    commands.disableWhile({"btnSetIpus", "btnSyncSetIpus", "btnBudget", "btnShowBudgetLine", "uctlSubt",
                           "btnForeColor_top", "btnForeColor_bottom", "btnBackColor_top", "btnBackColor_bottom",
                           "btnClearColors"},
                          [&] { return view.pane && view.pane->gridHasFocus(); });
}

} // namespace pekova
