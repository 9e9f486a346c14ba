#include "reports/bank/BalanceCharts.h"

#include "reports/bank/DailyBalances.h"

namespace pekova {
namespace {

BalanceLine lineOf(const DailyBalances& report, size_t account)
{
    BalanceLine line;
    for (const DayFigures& day : report.series[account])
        line.points.push_back({day.balance, {day.excess - day.balance}});
    if (!report.isTotal(account)) {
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
