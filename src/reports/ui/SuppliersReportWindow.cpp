#include "reports/ui/SuppliersReportWindow.h"

#include "reports/ReportCharts.h"
#include "widgets/TaskPane.h"

namespace pekova {

SuppliersReportWindow::SuppliersReportWindow(QWidget* parent, Services services, const ReportFile& source, Side side,
                                             PeriodType type)
    : PeriodsWindow(parent, services, u"frmSuppliersCustomersReportMain"_s, source, type, u"עד תאריך:"_s,
                    /* refusalsReadLeftToRight */ true),
      side_(side), showsCredit_(addCreditButton())
{
    needsDatedLines_ = true;
    addTestBox();
    letEveryChartTakeTheTaskPaneBack();
    letOpeningGraphsTakeTheTaskPaneBack();
    list_->keepSide(side);
    connect(showsCredit_, &QPushButton::toggled, this, [this] { redraw(PageView::Scroll::Keep); });
    connect(list_, &CheckTree::selectionChanged, this, [this] { redraw(PageView::Scroll::ToStart); });
}

ReportTable SuppliersReportWindow::makeTable() const
{
    ReportTable table = report_->table(selection());
    table.endsWithSpacer = showsCredit_->isChecked() && report_->basis().request.dateColumn == ReportDate::Value;
    return table;
}

void SuppliersReportWindow::read(const PeriodRequest& request, Reselect reselect)
{
    report_ = std::make_unique<SuppliersReport>(source_, services_.settings, request, side_);
    list_->setItems(Breakdown::Kinds, report_->kinds(),
                    reselect == Reselect::Yes ? report_->firstSelection() : selection());
}

void SuppliersReportWindow::updateCharts(ChartView::Appearance appearance)
{
    const ReportTable kinds = report_->kindsTable(selection());
    chart(0).setChart(sidesChart(kinds), appearance);
    chart(1).setChart(sharesChart(kinds));
}

void SuppliersReportWindow::exportReport()
{
    const PeriodBasis& basis = report_->basis();
    exportTable(table_, reportSheet(table_, basis.sheetOptions(ExportKind::SuppliersCustomersReport, Breakdown::Kinds)),
                basis.pageFileName(Breakdown::Kinds));
}

} // namespace pekova
