#pragma once

#include "reports/period/PeriodReport.h"
#include "reports/ui/PeriodsWindow.h"

#include <set>

namespace pekova {

/// The monthly, weekly or daily summary of a file or a group, by kinds or by types.
class PeriodReportWindow : public PeriodsWindow {
    Q_OBJECT

public:
    PeriodReportWindow(QWidget* parent, Services services, const ReportFile& source, PeriodType type);

    /// In a group's report, starts the treasurer report of a period whose heading was clicked.
    std::function<void(DateRange period)> startTreasurer;
    /// Runs the report on show again, because its file was changed elsewhere.
    using PeriodsWindow::fileChanged;

private:
    void read(const PeriodRequest& request, Reselect reselect) override;
    ReportTable makeTable() const override;
    ReportLines linesOf(const ReportClick& click) const override;
    Reselect asksToReselect() override;
    void headingClicked(int column) override;
    void updateCharts(ChartView::Appearance appearance) override;
    void exportReport() override;

    std::unique_ptr<PeriodReport> report_;
    TaskpaneButton* showsCredit_;
    /// The breakdowns whose totals the ticks have changed since the file was read.
    std::set<Breakdown> retotalled_;
};

} // namespace pekova
