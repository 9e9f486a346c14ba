#include "reports/ui/PeriodReportWindow.h"

#include "core/FileDefaults.h"
#include "core/Prompts.h"
#include "platform/Trace.h"
#include "reports/ReportCharts.h"
#include "widgets/TaskPane.h"

#include <QApplication>
#include <QScopeGuard>

namespace pekova {

PeriodReportWindow::PeriodReportWindow(QWidget* parent, Services services, const ReportFile& source, PeriodType type)
    : PeriodsWindow(parent, services, u"frmPeriodReportMain"_s, source, type, u" עד תאריך:"_s),
      showsCredit_(addCreditButton())
{
    const Trace trace("makePeriodReport");
    trace.write(u"periodType="_s + QChar(char(type)));
    addTestBox();
    letEveryChartTakeTheTaskPaneBack();
    connect(showsCredit_, &QPushButton::toggled, this, [this] {
        const Trace trace("chkShowCredit_Click");
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QScopeGuard restore([] { QApplication::restoreOverrideCursor(); });
        redraw(PageView::Scroll::Keep);
    });
    // A file with a currency has its report written again from its start after a click, though not after one on a
    // category; a page whose totals change in place shows them as plain text until it is written again.
    const bool hasCurrency = !fileDefault<QString>(source.file, u"Currency"_s).value_or(QString()).trimmed().isEmpty();
    connect(list_, &CheckTree::selectionChanged, this, [this, hasCurrency](const QString& clickedId) {
        const Trace trace("listEventHandler");
        if (hasCurrency && !clickedId.startsWith(u"ctg")) {
            retotalled_.clear();
            return redraw(PageView::Scroll::ToStart);
        }
        retotalled_.insert(list_->breakdown());
        redraw(PageView::Scroll::Keep);
    });
}

void PeriodReportWindow::read(const PeriodRequest& request, Reselect reselect)
{
    report_ = std::make_unique<PeriodReport>(source_, services_.settings, request);
    retotalled_.clear();
    const ReportSums& sums = report_->sums();
    for (const Breakdown breakdown : breakdowns) {
        list_->setItems(breakdown, sums.tree(breakdown),
                        reselect == Reselect::Yes ? sums.startingSelection(breakdown) : list_->selection(breakdown));
    }
    const bool hasBalances = request.dateColumn == ReportDate::Value;
    // A report without balances has no credit rows; the user's choice comes back with them.
    showsCredit_->setApplies(hasBalances);
    allowGraphs(hasBalances);
}

ReportTable PeriodReportWindow::makeTable() const
{
    ReportTable table =
        report_->table(list_->breakdown(), list_->selection(list_->breakdown()), showsCredit_->isChecked());
    if (retotalled_.contains(list_->breakdown()))
        table.unlinkTotals();
    return table;
}

ReportLines PeriodReportWindow::linesOf(const ReportClick& click) const
{
    return report_->basis().linesIn(click.column, click.row->lines());
}

PeriodsWindow::Reselect PeriodReportWindow::asksToReselect()
{
    const Answer answer = services_.prompts.show(
        {.text = u"האם לאפס את בחירת הסיווגים והסוגים?\n"
                 "לחיצה על כן תגרום לכך שיוצגו סיווגים וסוגים שבהם סכומים גדולים מאפס ויוסתרו השאר.\n"
                 "לחיצה על לא תגרום לכך שהבחירה הנוכחית אשר בחלונית המשימות תישמר."_s,
         .icon = Message::Icon::Question,
         .buttons = Message::Buttons::YesNo,
         .title = u"בחירת סיווגים וסוגים"_s});
    return answer == Answer::Yes ? Reselect::Yes : Reselect::No;
}

void PeriodReportWindow::leadToTreasurers(TreasurerLinks& links, const std::function<void()>& rebuildGroup)
{
    treasurers_ = &links;
    connect(&links, &TreasurerLinks::answered, this, [this, rebuildGroup](bool hasChanged) {
        raise();
        if (hasChanged) {
            guarded(services_.prompts, [&] {
                if (rebuildGroup)
                    rebuildGroup();
                fileChanged();
            });
        }
    });
}

void PeriodReportWindow::headingClicked(int column)
{
    if (treasurers_)
        treasurers_->open(report_->basis().periods.rangeOfColumn(column));
}

void PeriodReportWindow::updateCharts(ChartView::Appearance appearance)
{
    chart(0).setChart(sidesChart(table_), appearance);
    chart(1).setChart(sharesChart(table_));
}

void PeriodReportWindow::exportReport()
{
    const PeriodBasis& basis = report_->basis();
    exportTable(table_, reportSheet(table_, basis.sheetOptions(ExportKind::PeriodReport, list_->breakdown())),
                basis.pageFileName(list_->breakdown()));
}

} // namespace pekova
