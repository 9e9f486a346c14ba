#pragma once

#include "reports/period/PeriodReport.h"
#include "reports/ui/PeriodsWindow.h"
#include "reports/ui/TreasurerLinks.h"

#include <set>

namespace pekova {

/// The monthly, weekly or daily summary of a file or a group, by kinds or by types.
class PeriodReportWindow : public PeriodsWindow {
    Q_OBJECT

public:
    PeriodReportWindow(QWidget* parent, Services services, const ReportFile& source, PeriodType type);

    /// In a group's report, the heading of each period leads to its treasurer report. `rebuildGroup` reads the
    /// group's files again before the report follows what the treasurer report changed in them.
    void leadToTreasurers(TreasurerLinks& links, const std::function<void()>& rebuildGroup = {});

private:
    void read(const PeriodRequest& request, Reselect reselect) override;
    ReportTable makeTable() const override;
    ReportLines linesOf(const ReportClick& click) const override;
    Reselect asksToReselect() override;
    void headingClicked(int column) override;
    void updateCharts(ChartView::Appearance appearance) override;
    void exportReport() override;

    std::unique_ptr<PeriodReport> report_;
    TreasurerLinks* treasurers_ = nullptr;
    TaskpaneButton* showsCredit_;
    /// The breakdowns whose totals the ticks have changed since the file was read.
    std::set<Breakdown> retotalled_;
};

} // namespace pekova
