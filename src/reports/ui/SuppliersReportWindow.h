#pragma once

#include "reports/suppliers/SuppliersReport.h"
#include "reports/ui/PeriodsWindow.h"

namespace pekova {

/// The suppliers report on the side of the expenses, and the customers report on that of the incomes.
class SuppliersReportWindow : public PeriodsWindow {
    Q_OBJECT

public:
    SuppliersReportWindow(QWidget* parent, Services services, const ReportFile& source, Side side,
                          PeriodType type = PeriodType::Month);

private:
    void read(const PeriodRequest& request, Reselect reselect) override;
    ReportTable makeTable() const override;
    ReportLines linesOf(const ReportClick& click) const override { return report_->linesOf(click, selection()); }
    void updateCharts(ChartView::Appearance appearance) override;
    void exportReport() override;
    Selection selection() const { return list_->selection(Breakdown::Kinds); }

    const Side side_;
    std::unique_ptr<SuppliersReport> report_;
    /// Has no credit rows to show: a report of value dates closes its table with a spacer instead.
    TaskpaneButton* showsCredit_;
};

} // namespace pekova
