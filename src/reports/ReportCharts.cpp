#include "reports/ReportCharts.h"

#include "core/Amounts.h"
#include "reports/ReportTable.h"

namespace pekova {
namespace {

std::vector<PieSlice> slicesOf(const ReportTable& table, Side side)
{
    const ReportRow* total = table.sideTotal(side);
    if (!total || toAgorot(*total->cells[0].amount) == 0)
        return {};
    std::vector<PieSlice> slices;
    double whole = 0;
    for (const ReportRow& row : table.rows) {
        if (row.role != ReportRow::Role::Item || row.item.side != side)
            continue;
        slices.push_back(
            {.name = row.item.name, .amount = roundAmount(*row.cells[0].amount), .color = row.item.sliceColour});
        whole += std::max(slices.back().amount, 0.0);
    }
    for (PieSlice& slice : slices)
        slice.share = slice.amount > 0 ? slice.amount / whole : 0;
    return slices;
}

} // namespace

PieChart sharesChart(const ReportTable& table)
{
    PieChart chart;
    chart.incomes = slicesOf(table, Side::Income);
    chart.expenses = slicesOf(table, Side::Expense);
    return chart;
}

BarChart sidesChart(const ReportTable& table)
{
    BarChart chart;
    chart.caption = u"הכנסות לעומת הוצאות"_s;
    chart.outerColor = QColor(192, 192, 192);
    chart.innerColor = QColor(255, 255, 163);
    for (size_t column = 1; column < table.headings.size(); ++column) {
        chart.pairs.push_back(
            {table.headings[column].text,
             {sideSumOf(table.rows, Side::Income, int(column)), sideSumOf(table.rows, Side::Expense, int(column))}});
    }
    return chart;
}

} // namespace pekova
