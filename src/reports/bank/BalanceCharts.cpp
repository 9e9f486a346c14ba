#include "reports/bank/BalanceCharts.h"

#include "reports/bank/DailyBalances.h"

namespace pekova {
namespace {

BalanceLine lineOf(const DailyBalances& report, size_t account)
{
    BalanceLine line;
    const bool isTotal = report.isTotal(account);
    for (QDate date = report.fromDate; const DayFigures& day : report.series[account]) {
        const double dayCredit = day.excess - day.balance;
        // A file's tip names its own credit, and beside it the credit of the day where that is another.
        line.points.push_back({day.balance, isTotal
                                                ? ChartCredit{dayCredit}
                                                : ChartCredit{report.merged.mainCreditOf(account, date), dayCredit}});
        date = date.addDays(1);
    }
    if (!isTotal) {
        line.name = report.nameOf(account);
        line.color = report.colourOf(account);
    }
    return line;
}

} // namespace

BalanceChart totalBalanceChart(const DailyBalances& report)
{
    BalanceChart chart;
    chart.caption = u"גרף יתרה כוללת"_s;
    chart.style = BalanceChart::Style::MergedTotal;
    chart.firstDate = report.fromDate;
    chart.lines = {lineOf(report, report.accountCount())};
    return chart;
}

BalanceChart separateBalancesChart(const DailyBalances& report)
{
    BalanceChart chart;
    chart.caption = u"גרף יתרות נפרדות"_s;
    chart.style = BalanceChart::Style::SeparateLines;
    chart.firstDate = report.fromDate;
    for (size_t account = 0; account < report.accountCount(); ++account)
        chart.lines.push_back(lineOf(report, account));
    return chart;
}

} // namespace pekova
