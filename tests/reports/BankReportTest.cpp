#include "reports/bank/BalancePages.h"
#include "reports/bank/BalanceSheets.h"

#include "workbook/ArrayFile.h"
#include "workbook/ExportJob.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace pekova::test {
namespace {

using enum BalanceZone;

/// One account and its total over four days, a day for each colour that a balance can take.
DailyBalances fourDays()
{
    DailyBalances report{.fromDate = QDate(2024, 3, 1), .toDate = QDate(2024, 3, 4)};
    report.merged.accounts.push_back({.fileName = u"עסק"_s});
    report.series.push_back({{100, 0, 500, 1500, NotNegative},
                             {0, 800, -300, 700, WithinCredit},
                             {0, 1200, -1500, -500, WithinPeriodCredit},
                             {0, 1000, -2500, -1500, BeyondCredit}});
    report.series.push_back(report.series.front());
    report.resetDates.emplace_back();
    return report;
}

TEST(BankReportTest, TheRotatedWorkbookColoursEachFigureAsItsPageDoes)
{
    ExportJob job = balanceSheet(fourDays(), {.isRotated = true});
    // The array file for the export program carries the same.
    writeArrayFile(arrayFilePath(), job);
    ExportJob read = readArrayFile(arrayFilePath(), ExportKind::BankReportRotated);
    const auto colourAt = [&](int row, int day, DayColumn column) {
        const int at = 2 + 4 * day + int(column);
        EXPECT_EQ(read.cell(row, at).style.textColour, job.cell(row, at).style.textColour);
        return job.cell(row, at).style.textColour;
    };
    // The page's green is RGB(0, 170, 0) and its red RGB(220, 0, 0); incomes and expenses keep the sheet's black.
    const std::vector<std::tuple<int, DayColumn, Rgb>> cases{
        {0, DayColumn::Balance, rgb(0, 170, 0)},   {0, DayColumn::Excess, rgb(0, 170, 0)},
        {1, DayColumn::Balance, rgb(0, 0, 0)},     {1, DayColumn::Excess, rgb(0, 170, 0)},
        {2, DayColumn::Balance, rgb(130, 0, 255)}, {2, DayColumn::Excess, rgb(220, 0, 0)},
        {3, DayColumn::Balance, rgb(220, 0, 0)},   {3, DayColumn::Excess, rgb(220, 0, 0)},
        {0, DayColumn::Income, rgb(0, 0, 0)},      {3, DayColumn::Expense, rgb(0, 0, 0)}};
    for (const auto& [day, column, colour] : cases) {
        for (const int row : {3, 4})
            EXPECT_EQ(colourAt(row, day, column), colour) << day << ' ' << int(column) << ' ' << row;
    }
    EXPECT_EQ(std::get<double>(job.cell(3, 2 + 4 * 3 + int(DayColumn::Excess)).value), -1500);
    EXPECT_EQ(job.cell(3, 1).text(), "עסק\n<ללא המרה>");
    EXPECT_EQ(read.cell(3, 1).text(), "עסק\n<ללא המרה>");
    EXPECT_EQ(job.cell(4, 1).text(), "סך הכל");
    // The names' column is a little wider when the export program makes the workbook.
    for (const auto& [road, width] : {std::pair(SheetRoad::Here, 25.0), std::pair(SheetRoad::ExportProgram, 25.25)}) {
        ExportJob made = balanceSheet(fourDays(), {.isRotated = true}, road);
        writeArrayFile(arrayFilePath(), made);
        EXPECT_EQ(buildSheet(readArrayFile(arrayFilePath(), ExportKind::BankReportRotated), {}).column(0).width, width);
    }
}

TEST(BankReportTest, TheRotatedViewNamesAFactorByItsWholeNumber)
{
    const std::pair<double, const char*> cases[] = {
        {0, "<ללא המרה>"}, {2.5, "<מוכפל ב:2>"}, {3.5, "<מוכפל ב:4>"}, {-2.5, "<מחולק ב:2>"}, {4, "<מוכפל ב:4>"}};
    for (const auto& [factor, caption] : cases)
        EXPECT_EQ(conversionCaption(factor, true), caption) << factor;
    EXPECT_EQ(conversionCaption(2.5, false), "מוכפל ב: 2.5000");
    // Upright, in the number format of the program's figures.
    EXPECT_EQ(conversionCaption(-1250.5, false), "מחולק ב: 1,250.5000");
}

TEST(BankReportTest, TheUprightWorkbookColoursBalancesByTheirZoneAndExcessesByTheirSign)
{
    const Sheet sheet = buildSheet(balanceSheet(fourDays(), {}), QDate(2024, 3, 5));
    // Sheet rows and columns count from 0: the days stand from the fourth row, the account's balance in the fourth
    // column and its excess in the fifth.
    QStringList balances;
    for (int row = 3; row < 7; ++row)
        balances << QString::number(sheet.rows[row][3].style.textColour, 16);
    EXPECT_EQ(balances.join(' '), "0 0 8200ff ff0000");
    EXPECT_EQ(sheet.rows[3][4].style.textColour, rgb(0, 255, 0));
    const auto below = std::ranges::find_if(sheet.conditions, [](const ConditionalFormat& each) {
        return each.block == CellBlock{3, 4, 6, 4};
    });
    ASSERT_NE(below, sheet.conditions.end());
    EXPECT_EQ(below->textColour, rgb(255, 0, 0));
}

TEST(BankReportTest, ABalanceJustBelowZeroKeepsItsSignUprightWhereItIsNotRounded)
{
    DailyBalances report{.fromDate = QDate(2024, 3, 1), .toDate = QDate(2024, 3, 2)};
    report.merged.accounts.push_back({.fileName = u"עסק"_s});
    report.series.push_back({{0, 0.4, -0.4, -0.4, BeyondCredit}, {0.8, 0, 0.4, 0.4, NotNegative}});
    report.series.push_back(report.series.front());
    report.resetDates.emplace_back();
    const auto cellsOf = [](const QString& page) {
        QStringList cells;
        for (const auto& match : QRegularExpression(u"<td[^>]*>([^<]*)</td>"_s).globalMatch(page))
            cells << match.captured(1);
        return cells.join(u' ');
    };
    EXPECT_EQ(cellsOf(balancePage(report, {})), "0 0 0- 0- 0 0 0- 0- 1 0 0 0 1 0 0 0");
    EXPECT_EQ(cellsOf(balancePage(report.rounded(), {.isRotated = true})), "0 0 0 0 1 0 0 0 0 0 0 0 1 0 0 0");
}

TEST(BankReportTest, TheRotatedViewPutsTheMinusOfAFilesIncomeAndExpenseBeforeItsDigits)
{
    DailyBalances report{.fromDate = QDate(2024, 3, 1), .toDate = QDate(2024, 3, 1)};
    report.merged.accounts.push_back({.fileName = u"עסק"_s});
    // A refund of an expense, and an income taken back.
    report.series.push_back({{-1300, -20, -1280, -280, WithinCredit}});
    report.series.push_back(report.series.front());
    report.resetDates.emplace_back();
    QStringList cells;
    for (const auto& match :
         QRegularExpression(u"<td[^>]*>([^<]*)</td>"_s).globalMatch(balancePage(report, {.isRotated = true})))
        cells << match.captured(1);
    EXPECT_EQ(cells.join(u' '), "-1,300 -20 1,280- 280- 1,300- 20- 1,280- 280-");
}

} // namespace
} // namespace pekova::test
