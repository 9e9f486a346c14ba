#include "reports/bank/BalanceSheets.h"

#include "core/Amounts.h"
#include "reports/ReportSheet.h"

namespace pekova {
namespace {

constexpr Rgb black = rgb(0, 0, 0);
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb grey = rgb(224, 224, 224);
/// The workbook's own green and red for the excesses, brighter than the page's.
constexpr Rgb excessGreen = rgb(0, 255, 0);
constexpr Rgb excessRed = rgb(255, 0, 0);
constexpr Rgb titlesFill = rgb(35, 100, 122);
constexpr int blockWidth = allDayColumns.size();
const QString dayFormat = u"dd/mm/yy"_s;

/// Of the columns of one account or, when rotated, of one day.
int firstColumnOf(size_t block)
{
    return 2 + int(block) * blockWidth;
}

/// Where the headings of a block stand when some of its columns are hidden.
enum class Headings {
    OverShownColumns,
    /// A user who shows the hidden columns again finds them under their heading.
    OverWholeBlock
};

/// Frames a block, and gives the column of its headings.
int layOutBlock(ExportJob& job, size_t block, BalanceLayout layout, int titlesRow, int lastRow, Headings headings)
{
    const int first = firstColumnOf(block);
    const int firstShown = first + int(layout.columns().front());
    const int heading = headings == Headings::OverWholeBlock ? first : firstShown;
    for (const DayColumn column : allDayColumns)
        job.cell(titlesRow, first + int(column)) = SheetCell::ofText(titleOf(column));
    for (int row = 1; row < titlesRow; ++row)
        job.script.merge({row, heading, row, first + blockWidth - 1});
    job.script.border({1, first - 1, lastRow, first - 1}, Edge::Right);
    if (firstShown > first)
        job.script.hideColumns(first, firstShown - 1);
    return heading;
}

/// Upright, the excesses take their colours from the sheet's rules, and a balance that is not negative has none.
/// Rotated, every balance and excess takes the colour that the page gives it.
enum class Colours { OfRotatedPage, OfNegativeBalances };

/// The rotated page's own green and red, which are darker than the upright page's (see bank-report.css).
Rgb rotatedRgb(BalanceZone zone)
{
    switch (zone) {
    case BalanceZone::NotNegative:
        return rgb(0, 170, 0);
    case BalanceZone::BeyondCredit:
        return rgb(220, 0, 0);
    case BalanceZone::WithinCredit:
    case BalanceZone::WithinPeriodCredit:
        break;
    }
    return balanceRgb(zone);
}

void writeDay(ExportJob& job, int row, size_t block, const DayFigures& figures, Colours colours)
{
    for (const DayColumn column : allDayColumns) {
        SheetCell& cell = job.cell(row, firstColumnOf(block) + int(column));
        cell.value = std::round(roundAmount(figures.amount(column)));
        const auto zone = figures.zoneOf(column);
        if (zone && colours == Colours::OfRotatedPage)
            cell.style.textColour = rotatedRgb(*zone);
        else if (zone && column == DayColumn::Balance && *zone != BalanceZone::NotNegative)
            cell.style.textColour = balanceRgb(*zone);
    }
}

void styleHeadings(SheetScript& script, int titlesRow, int lastColumn)
{
    const SheetArea names{1, 1, titlesRow - 1, lastColumn};
    script.fill(names, grey).align(names, Alignment::Centre);
    script.textColour(SheetArea::row(titlesRow), white).fill(SheetArea::row(titlesRow), titlesFill);
    script.freezeAt(titlesRow + 1, 2);
}

void writeByDays(ExportJob& job, const DailyBalances& report, BalanceLayout layout)
{
    constexpr int titlesRow = 3;
    const int lastRow = titlesRow + report.dayCount();
    const int lastColumn = firstColumnOf(report.series.size()) - 1;
    job.cell(titlesRow, 1) = SheetCell::ofText(u"תאריך"_s);
    for (int day = 0; day < report.dayCount(); ++day)
        job.setFormula(titlesRow + 1 + day, 1, dateFormula(report.fromDate.addDays(day)));
    job.script.numberFormat(SheetArea::column(1), dayFormat).fontSize(SheetArea::row(1), 12).bold(SheetArea::row(1));

    for (size_t account = 0; account < report.series.size(); ++account) {
        const int heading = layOutBlock(job, account, layout, titlesRow, lastRow, Headings::OverShownColumns);
        job.cell(1, heading) = SheetCell::ofText(report.nameOf(account));
        job.script.textColour(SheetArea::cell(1, heading), report.colourOf(account));
        if (!report.isTotal(account))
            job.cell(2, heading) = SheetCell::ofText(conversionCaption(report.merged.accounts[account].factor, false));
        for (int row = titlesRow; const DayFigures& figures : report.series[account])
            writeDay(job, ++row, account, figures, Colours::OfNegativeBalances);
        const int excess = firstColumnOf(account) + int(DayColumn::Excess);
        const SheetArea excesses{titlesRow + 1, excess, lastRow, excess};
        job.script.textColour(excesses, excessGreen);
        job.script.textColourWhen(excesses, ConditionTest::LessThan, u"0"_s, excessRed);
    }

    styleHeadings(job.script, titlesRow, lastColumn);
    job.script.textColour(SheetArea::row(2), rgb(0, 0, 255));
    if (const auto currency = report.merged.viewCurrency) {
        job.cell(1, 1) = SheetCell::ofText(u"מומר למטבע:"_s);
        job.cell(2, 1) = SheetCell::ofText(currencyName(*currency));
        job.script.fill({1, 1, 2, 1}, rgb(255, 255, 0)).textColour({1, 1, 2, 1}, black);
    }
    const SheetArea days{titlesRow + 1, 1, lastRow, lastColumn};
    job.script.fill(days, rgb(233, 248, 255));
    job.script.fillWhen(days, ConditionTest::FormulaHolds, u"=mod(row(),2)=1"_s, rgb(233, 233, 233));
}

void writeByAccounts(ExportJob& job, const DailyBalances& report, BalanceLayout layout, SheetRoad road)
{
    constexpr int titlesRow = 2;
    const int lastRow = titlesRow + int(report.series.size());
    const int lastColumn = firstColumnOf(report.dayCount()) - 1;
    job.cell(titlesRow, 1) = SheetCell::ofText(u"בנק"_s);
    for (int day = 0; day < report.dayCount(); ++day) {
        const int heading = layOutBlock(job, day, layout, titlesRow, lastRow, Headings::OverWholeBlock);
        job.cell(1, heading) = SheetCell::ofDate(report.fromDate.addDays(day));
    }
    job.script.numberFormat(SheetArea::row(1), dayFormat).columnWidth(1, road == SheetRoad::Here ? 25 : 25.25);
    job.script.fontSize(SheetArea::column(1), 12).bold(SheetArea::column(1));

    for (size_t account = 0; account < report.series.size(); ++account) {
        const int row = titlesRow + 1 + int(account);
        QString name = report.nameOf(account);
        // As the page shows it: the conversion under the name.
        if (!report.isTotal(account))
            name += u'\n' + conversionCaption(report.merged.accounts[account].factor, true);
        job.cell(row, 1) = SheetCell::ofText(name);
        for (size_t day = 0; const DayFigures& figures : report.series[account])
            writeDay(job, row, day++, figures, Colours::OfRotatedPage);
        const Rgb stripe = account % 2 ? grey : white;
        job.script.textColour(SheetArea::cell(row, 1), report.colourOf(account));
        job.script.fill({row, 1, row, lastColumn}, report.isTotal(account) ? rgb(201, 230, 237) : stripe);
    }
    job.script.border({lastRow - 1, 1, lastRow - 1, lastColumn}, Edge::Bottom, Border::Medium);
    styleHeadings(job.script, titlesRow, lastColumn);
}

} // namespace

ExportJob balanceSheet(const DailyBalances& report, BalanceLayout layout, SheetRoad road)
{
    ExportJob job{.kind = layout.isRotated ? ExportKind::BankReportRotated : ExportKind::BankReport,
                  .outputPath = reportExportPath(u"פקובה איחוד בנקים"_s, u".xls"_s)};
    layout.isRotated ? writeByAccounts(job, report, layout, road) : writeByDays(job, report, layout);
    return job;
}

} // namespace pekova
