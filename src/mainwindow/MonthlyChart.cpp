#include "mainwindow/MonthlyChart.h"

#include "ledger/LedgerRows.h"

namespace pekova {

BarChart monthlyChart(const LedgerRows& rows)
{
    std::map<QDate, Sums> days;
    for (int row = 0; row < rows.count(); ++row) {
        if (const Line* line = rows.lineAt(row); line && line->date)
            days[*line->date].add(line->in, line->out);
    }
    BarChart chart;
    chart.caption = u"הכנסות לעומת הוצאות"_s;
    chart.outerColor = {192, 192, 192};
    chart.innerColor = {255, 255, 163};
    if (days.empty())
        return chart;

    auto day = days.begin();
    for (QDate month = day->first.addDays(1 - day->first.day()); day != days.end(); month = month.addMonths(1)) {
        Sums sums;
        for (const QDate next = month.addMonths(1); day != days.end() && day->first < next; ++day)
            sums.add(day->second.income(), day->second.expense());
        chart.pairs.push_back({u"%1/%2"_s.arg(month.month()).arg(month.year()), {sums.income(), sums.expense()}});
    }
    return chart;
}

} // namespace pekova
