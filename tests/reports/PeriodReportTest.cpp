#include "reports/period/PeriodReport.h"

#include "core/Amounts.h"
#include "reports/ReportCharts.h"
#include "reports/ReportPage.h"
#include "reports/comparison/Comparison.h"
#include "reports/groups/MergedFile.h"
#include "reports/suppliers/SuppliersReport.h"
#include "support/TestLedger.h"
#include "support/TestServices.h"
#include "support/Workbooks.h"
#include "workbook/ArrayFile.h"
#include "workbook/Formula.h"
#include "workbook/FormulaEvaluator.h"
#include "workbook/ScriptLines.h"

#include <gmock/gmock.h>

namespace pekova::test {
namespace {

using Role = ReportRow::Role;
using enum PeriodType;

DateRange days(const QString& text)
{
    return {day(text.section(u'-', 0, 0)), day(text.section(u'-', 1))};
}

QString amounts(const ReportRow* row)
{
    QStringList texts;
    for (const ReportCell& cell : row->cells)
        texts << (cell.amount ? formatWholeSum(*cell.amount) : QString()) +
                     (cell.zone ? ' ' + balanceColorName(*cell.zone) : QString());
    return texts.join(u'|');
}

QString formulaAt(const Sheet& sheet, int row, int column)
{
    const auto& formula = sheet.rows.at(row - 1).at(column - 1).formula;
    return formula ? formula->text({row - 1, column - 1}).toUpper() : QString();
}

TEST(PeriodsTest, ARangeIsCutIntoItsColumns)
{
    const std::vector<std::tuple<PeriodType, QString, QString, QString>> cases{
        {Month, "15/03/2024-10/04/2024", "14/03/2024", "3/2024 15/03-31/03|4/2024 01/04-10/04"},
        {Month, "15/03/2024-10/04/2024", "20/03/2024",
         "3/2024 עד איפוס 15/03-20/03|3/2024 אחרי איפוס 21/03-31/03|4/2024 01/04-10/04"},
        {Month, "01/03/2024-05/03/2024", "20/03/2024", "3/2024 עד איפוס 01/03-05/03|3/2024 אחרי איפוס 06/03-05/03"},
        {Week, "04/03/2020-16/03/2020", "05/03/2020",
         "מ-4/3/20 04/03-07/03|מ-8/3/20 08/03-14/03|מ-15/3/20 15/03-16/03"},
        {Day, "31/12/2008-01/01/2009", "31/12/2008", "31/12/08 31/12-31/12|1/1/09 01/01-01/01"}};
    for (const auto& [type, range, resetDate, expected] : cases) {
        const Periods periods(type, days(range), day(resetDate));
        QStringList columns;
        for (int index = 0; index < periods.count(); ++index) {
            const auto [from, to] = periods.rangeOf(index);
            columns << periods.headingOf(index).text + from.toString(u" dd/MM-") + to.toString(u"dd/MM");
            for (QDate date = from; date <= to; date = date.addDays(1))
                EXPECT_EQ(periods.indexOf(date), index);
        }
        EXPECT_EQ(columns.join(u'|'), expected);
    }
}

TEST(PeriodsTest, ARangeStartsAfterTheResetDateAndMovesIntoThePeriodsThatHaveLines)
{
    EXPECT_EQ(defaultRange(Month, day("31/01/2024")).text(), "01/02/2024-30/11/2024");
    EXPECT_EQ(defaultRange(Week, day("31/01/2024")).text(), "01/02/2024-25/01/2025");
    EXPECT_EQ(defaultRange(Day, day("31/01/2024")).text(), "01/02/2024-31/03/2024");

    const std::vector<std::tuple<PeriodType, QString, QString, int>> cases{
        {Month, "05/03/2024-25/04/2024", "05/03/2024-25/04/2024", 0},
        {Month, "15/01/2024-20/06/2024", "01/03/2024-30/04/2024", 2},
        {Month, "01/07/2024-31/07/2024", "30/04/2024-30/04/2024", 1},
        {Week, "06/03/2024-30/04/2024", "10/03/2024-13/04/2024", 2},
        {Day, "01/01/2024-31/01/2024", "11/03/2024-11/03/2024", 1}};
    for (const auto& [type, asked, expected, messages] : cases) {
        DateRange range = days(asked);
        EXPECT_EQ(fitToLines(range, type, days("11/03/2024-10/04/2024")).size(), messages);
        EXPECT_EQ(range.text(), expected);
    }
}

class PeriodReportTest : public ServicesTest {
protected:
    PeriodReportTest()
    {
        file.exec("UPDATE defaults SET Credit = 1000");
        file.addRow("Credits", {{"credit", 3000}, {"startdate", "2024-04-01"}, {"enddate", "2024-04-30"}});
        file.addCategory(180000, "תפעול");
        file.addCategory(190000, "הנהלה");
        file.addType(180001, "=1+1");
        file.addType(190001, "משרד");
        file.add({"29/02/2024", 2000, "א", "+1"});
        file.add({.date = "10/03/2024",
                  .amount = -500,
                  .detail = "ב",
                  .kind = "-1",
                  .typeNum = 180001,
                  .more = {{"zee", "ZZZZZZZZZZ"}}});
        file.add({"11/03/2024", -1200, "ג", "-2", 190001});
        file.add({"05/04/2024", 400, "א", "+1"});
        file.add({"20/04/2024", -2500, "ב", "-1", 180001});
        file.add({"15/05/2024", -300, "ג", "-2", 190001});
    }

    PeriodReport report(PeriodType type = Month) { return {source, settings, {type, days("01/03/2024-31/05/2024")}}; }

    Sheet sheetOf(const PeriodReport& report, Breakdown breakdown)
    {
        const ReportTable table = report.table(breakdown, report.sums().usedItems(breakdown));
        return buildSheet(reportSheet(table, report.basis().sheetOptions(ExportKind::PeriodReport, breakdown)),
                          clock.today());
    }

    TestLedger file;
    ReportFile source{file, file.path()};
};

TEST_F(PeriodReportTest, BalancesAreChainedAndColouredByTheCreditOfEachPeriod)
{
    const PeriodReport monthly = report();
    const ReportTable all = monthly.table(Breakdown::Kinds, {"+1", "-1", "-2"});
    EXPECT_EQ(amounts(all.sideTotal(Side::Expense)), "4,500|500|1,200|2,500|300");
    EXPECT_EQ(amounts(all.find(Role::Cumulative)), "|1,500 green|300 green|1,800- purple|2,100- red");
    EXPECT_EQ(amounts(all.find(Role::Credit)), "|1,000-|1,000-|3,000-|1,000-");
    EXPECT_EQ(amounts(all.find(Role::Gap)), "|2,500|1,300|1,200|1,100-");

    const ReportTable fewer = monthly.table(Breakdown::Kinds, {"+1", "-1"});
    EXPECT_EQ(amounts(fewer.find(Role::Cumulative)), "|1,500 green|1,500 green|600- black|600- black");
}

TEST_F(PeriodReportTest, ADayReportCountsALineOnItsOwnDayWhateverItsTimeOfDay)
{
    // Conversion from older files keeps a time of day.
    file.exec("UPDATE pekova SET refDate = '2024-03-10 15:00:00' WHERE [date] = '2024-03-10'");
    file.exec("UPDATE pekova SET refDate = '2024-03-11' WHERE [date] = '2024-03-11'");
    const PeriodReport daily{source, settings, {Day, days("09/03/2024-12/03/2024"), ReportDate::Reference}};
    for (const Breakdown breakdown : breakdowns) {
        const ReportTable table = daily.table(breakdown, daily.sums().usedItems(breakdown));
        EXPECT_EQ(amounts(table.sideTotal(Side::Expense)), "1,700|0|500|1,200|0") << int(breakdown);
    }
}

TEST_F(PeriodReportTest, AnAmountStoredAsTheTextOfANumberIsSummedAsThatNumberInAReadOnlyFile)
{
    // Older files and other writers leave such texts; a read-only file keeps them as they stand.
    file.exec("UPDATE pekova SET [in] = '2,000.00' WHERE id = 1");
    file.exec("UPDATE pekova SET out = '1,200' WHERE id = 3");
    DataFile readOnly(file.path(), DataFile::Access::ReadOnly);
    const PeriodReport monthly({readOnly, file.path()}, settings, {Month, days("01/03/2024-31/05/2024")});
    const ReportTable all = monthly.table(Breakdown::Kinds, {"+1", "-1", "-2"});
    EXPECT_EQ(amounts(all.sideTotal(Side::Expense)), "4,500|500|1,200|2,500|300");
    EXPECT_EQ(amounts(all.find(Role::Cumulative)), "|1,500 green|300 green|1,800- purple|2,100- red");
}

TEST_F(PeriodReportTest, TheWorksheetRecalculatesItsTotalsAndBalances)
{
    Sheet sheet = sheetOf(report(), Breakdown::Kinds);
    EXPECT_EQ(sheet.rows[0][0].text(), "10");
    EXPECT_EQ(formulaAt(sheet, 6, 3), "=SUM($C$4:$C$5)");
    EXPECT_EQ(formulaAt(sheet, 9, 3), "=0+$C$8-$C$6");
    EXPECT_EQ(rowTexts(sheet.rows).mid(9).join(u'\n'),
              "'יתרה מצטברת||1500|300|-1800|-2100\n\n'מסגרת אשראי||-1000|-1000|-3000|-1000\n"
              "'פער ממסגרת אשראי||2500|1300|1200|-1100");
    sheet.rows[3][2].value = 600.0;
    recalculate(sheet.rows, clock.today());
    EXPECT_EQ(sheet.rows[9][5].text(), "-2200");
}

TEST_F(PeriodReportTest, TheWorksheetsBalancesKeepTheAgorotThatItsWholeNumbersHide)
{
    for (const char* date : {"01/06/2024", "02/06/2024", "03/06/2024", "04/06/2024", "05/06/2024"})
        file.add({date, 0.4, "ד", "+1"});
    const PeriodReport daily(source, settings, {Day, days("01/06/2024-05/06/2024")});
    const ReportTable table = daily.table(Breakdown::Kinds, daily.sums().usedItems(Breakdown::Kinds));
    Sheet sheet = buildSheet(reportSheet(table, daily.basis().sheetOptions(ExportKind::PeriodReport, Breakdown::Kinds)),
                             clock.today());
    recalculate(sheet.rows, clock.today());
    const auto cumulative = std::ranges::find_if(
        sheet.rows, [](const auto& cells) { return cells.at(0).text().contains(u"יתרה מצטברת"_s); });
    ASSERT_NE(cumulative, sheet.rows.end());
    // Each day's 0.40 shows as 0, and the five of them still make the closing balance two shekels higher.
    EXPECT_NEAR(cumulative->at(6).text().toDouble(), *table.find(Role::Cumulative)->cells.back().amount, 0.005);
}

TEST_F(PeriodReportTest, AWeekOrAMonthSplitByTheResetIsHeadedInTheWorksheetByItsNameAndADayOrWholeMonthByItsDate)
{
    for (const auto& [type, headings] : std::vector<std::pair<PeriodType, QString>>{
             {Month, "3/2024 עד איפוס|3/2024 אחרי איפוס|01/04/2024 mm/yyyy"},
             {Week, "מ-1/3/24|מ-3/3/24|מ-10/3/24"},
             {Day, "01/03/2024 dd/mm/yy|02/03/2024 dd/mm/yy|03/03/2024 dd/mm/yy"}}) {
        const PeriodReport period = report(type);
        const Sheet sheet = sheetOf(period, Breakdown::Kinds);
        QStringList cells;
        for (int column = 2; column < 5; ++column) {
            const SheetCell& cell = sheet.rows.at(1).at(column);
            cells << (cell.formula ? cell.text() + ' ' + cell.numberFormat : cell.text());
        }
        EXPECT_EQ(cells.join(u'|'), headings) << int(type);
    }
}

TEST_F(PeriodReportTest, TypesAreTotalledByCategoryAndANameNeverBecomesAFormula)
{
    const QStringList rows = rowTexts(sheetOf(report(), Breakdown::Types).rows);
    EXPECT_THAT(rows.mid(3, 5), testing::ElementsAre("'=1+1|3000|500|0|2500|0", "'סך הכל תפעול|3000|500|0|2500|0",
                                                     "'משרד|1500|0|1200|0|300", "'סך הכל הנהלה|1500|0|1200|0|300",
                                                     "'סך הכל הוצאות|4500|500|1200|2500|300"));
    EXPECT_TRUE(rows.contains("'יתרה מצטברת||1500|300|-1800|-2100"));
}

TEST_F(PeriodReportTest, APrintHasElevenColumnsToASheetAndNoLinks)
{
    const QString html = reportPrintPage(report(Week).table(Breakdown::Kinds, {"-1"}), {});
    ASSERT_EQ(html.count("<section"), 2);
    EXPECT_TRUE(html.section("<section", 2).contains("<th></th><th>מ-5/5/24<"));
    EXPECT_FALSE(html.contains("data-click"));
}

TEST_F(PeriodReportTest, TwoThinRowsStandBetweenTheBalancesAndTheCreditRowsOfBothBreakdowns)
{
    const PeriodReport monthly = report();
    for (const Breakdown breakdown : breakdowns) {
        const QString html = reportPage(monthly.table(breakdown, monthly.sums().usedItems(breakdown)));
        const QString afterBalances = html.section(u"יתרה מצטברת"_s, 1).section(u"מסגרת אשראי"_s, 0, 0);
        EXPECT_EQ(afterBalances.count(u"<tbody class=\"spacer\">"_s), 1);
        EXPECT_EQ(afterBalances.count(u"<tr>"_s), 2);
        const QString withoutCredit = reportPage(monthly.table(breakdown, monthly.sums().usedItems(breakdown), false));
        EXPECT_FALSE(withoutCredit.contains(u"spacer"_s));
    }
}

TEST_F(PeriodReportTest, OnlyItemsAboveZeroShareAPie)
{
    file.set(file.add({"01/05/2024", 0, "החזר", "-3"}), "in", 100);
    const PeriodReport monthly = report();
    const auto shares = [&](const Selection& selection) {
        QStringList texts;
        for (const PieSlice& slice : sharesChart(monthly.table(Breakdown::Kinds, selection)).expenses)
            texts << QString::number(slice.share, 'f', 2);
        return texts.join(u' ');
    };
    EXPECT_EQ(shares({"-1", "-2", "-3"}), "0.67 0.33 0.00");
    EXPECT_EQ(shares({"-3", "-4"}), "0.00 0.00");
}

TEST_F(PeriodReportTest, EachPeriodHasItsIncomesAgainstItsExpensesOnGreyAndPaleYellow)
{
    const BarChart chart = sidesChart(report().table(Breakdown::Kinds, {"+1", "-1", "-2"}));
    QStringList pairs;
    for (const BarPair& pair : chart.pairs)
        pairs << u"%1 %2/%3"_s.arg(pair.label).arg(pair.values[0]).arg(pair.values[1]);
    EXPECT_EQ(pairs.join(u' '), "3/2024 עד איפוס 0/500 3/2024 אחרי איפוס 0/1200 4/2024 400/2500 5/2024 0/300");
    EXPECT_EQ(chart.outerColor, QColor(192, 192, 192));
    EXPECT_EQ(chart.innerColor, QColor(255, 255, 163));
}

TEST_F(PeriodReportTest, AGroupIsSummedThroughTheFactorsOfItsFiles)
{
    TestLedger other("other.qdlx");
    other.exec("UPDATE defaults SET Credit = 400");
    other.addResetLine("01/02/2024", 100);
    other.add({"12/03/2024", -800, " ", "-1"});
    const MergedFile merged(services, {{{file.path()}, {other.path(), -4}}});
    const PeriodReport group({merged.file(), merged.file().path(), true, "חברות"}, settings,
                             {Month, days("01/03/2024-30/04/2024")});
    const ReportTable table = group.table(Breakdown::Kinds, group.sums().usedItems(Breakdown::Kinds));
    EXPECT_TRUE(table.title[0].startsWith("קבוצה : חברות - סיכום חודשי"));
    EXPECT_EQ(amounts(table.find(Role::Opening)), "|2,025 green|125 green");
    EXPECT_EQ(amounts(table.find(Role::Cumulative)), "|125 green|1,975- black");
    EXPECT_EQ(amounts(table.find(Role::Credit)), "|1,100-|3,100-");
    EXPECT_TRUE(table.headings[1].isLink);

    // Its workbook colours the balances by condition also without the credit rows, and then red is below zero.
    const ReportTable withoutCredit = group.table(Breakdown::Kinds, group.sums().usedItems(Breakdown::Kinds), false);
    const Sheet sheet =
        buildSheet(reportSheet(withoutCredit, group.basis().sheetOptions(ExportKind::PeriodReport, Breakdown::Kinds)),
                   clock.today());
    const int cumulative = int(rowTexts(sheet.rows).indexOf("'יתרה מצטברת||125|-1975"));
    ASSERT_GT(cumulative, 0);
    QStringList conditions;
    for (const ConditionalFormat& condition : sheet.conditions) {
        if (condition.block == CellBlock{cumulative, 1, cumulative, 3})
            conditions << condition.formula.text({cumulative, 3}).toUpper() + u' ' +
                              QString::number(condition.textColour.value_or(0), 16);
    }
    EXPECT_THAT(conditions, testing::ElementsAre("=0 ff00", "=INDIRECT(ADDRESS(ROW()+2,COLUMN())) ff0000"));

    // A comparison of the same months starts from the same converted balance and ends where they end, and its
    // balances go by the credits of the files.
    const ComparedPeriod months{group.basis().source, days("01/03/2024-30/04/2024")};
    const Comparison compared({months, months}, group.basis().lists, settings);
    const ReportTable both = compared.table(Breakdown::Kinds, group.sums().usedItems(Breakdown::Kinds));
    EXPECT_THAT(amounts(both.find(Role::Opening)).toStdString(), testing::StartsWith("2,025 green|2,025 green|"));
    EXPECT_THAT(amounts(both.find(Role::Cumulative)).toStdString(), testing::StartsWith("1,975- black|1,975- black|"));

    // Its workbook has no one credit to go by: the balances are green from zero up and red below it, on both roads.
    const ExportJob job = compared.sheet(both, Breakdown::Kinds);
    writeArrayFile(arrayFilePath(), job);
    for (const Sheet& sheet : {buildSheet(job, clock.today()),
                               buildSheet(readArrayFile(arrayFilePath(), ExportKind::Compare), clock.today())}) {
        const int last = int(sheet.rows.size()) - 1;
        ASSERT_EQ(rowTexts(sheet.rows).value(last), "'יתרה מצטברת|-1975|-1975");
        QStringList looks;
        for (const int row : {4, last}) {
            for (const int column : {1, 2}) {
                looks << QString::number(sheet.rows[row][column].style.textColour, 16);
                for (const ConditionalFormat& condition : sheet.conditions) {
                    if (condition.block == CellBlock{row, column, row, column})
                        looks << u"%1%2 %3"_s.arg(condition.test == ConditionTest::AtLeast ? ">=" : "<")
                                     .arg(condition.formula.text({row, column}))
                                     .arg(condition.textColour.value_or(0), 0, 16);
                }
            }
        }
        EXPECT_EQ(looks.join(u','), QString(u"0,>==0 ff00,<=0 ff0000,"_s).repeated(4).chopped(1));
    }
}

TEST_F(PeriodReportTest, SuppliersStartWithOpenInvoicesAndExportSumFormulas)
{
    const PeriodRequest request{Month, days("11/03/2024-31/05/2024")};
    file.exec("UPDATE category SET isOpenInvoice = (id = '-2')");
    const SuppliersReport suppliers(source, settings, request, Side::Expense);
    EXPECT_EQ(suppliers.firstSelection(), Selection{"-2"});

    const auto options = suppliers.basis().sheetOptions(ExportKind::SuppliersCustomersReport, Breakdown::Kinds);
    const ExportJob job = reportSheet(suppliers.table({"-1", "-2"}), options);
    // The colours and formats travel in the cells; the script only fits, merges the title and freezes.
    EXPECT_EQ(toScriptLines(job.script).join(u'\n'), "outws.Columns(1).AutoFit\n"
                                                     "outws.Range(outws.Cells(1, 2), outws.Cells(1, 5)).Merge\n"
                                                     "outws.Cells(3, 2).Select\n"
                                                     "outwb.Windows(1).FreezePanes = True");
    EXPECT_EQ(job.cells[1][2].numberFormat, "mm/yyyy");
    const Sheet sheet = buildSheet(job, clock.today());
    EXPECT_EQ(formulaAt(sheet, 3, 2) + formulaAt(sheet, 5, 3), "=SUM($C$3:$E$3)=SUM($C$3:$C$4)");
    EXPECT_EQ(rowTexts(sheet.rows).last(), "'סך הכל הוצאות|4000|1200|2500|300");
    EXPECT_EQ(sheet.rows[4][0].style.fill, rgb(255, 0, 0));
    EXPECT_EQ(sheet.rows[1][4].style.fill, rgb(83, 142, 213));
    EXPECT_EQ(sheet.rows[0][1].style.alignment, Alignment::Right);
    EXPECT_EQ(std::pair(sheet.frozen.row, sheet.frozen.column), std::pair(2, 1));
}

TEST_F(PeriodReportTest, SuppliersAndCustomersHaveARowForEachExactDetailOfTheirSide)
{
    file.add({.date = "15/04/2024", .detail = "ב", .kind = "-1", .more = {{"in", 100}, {"out", 0}}});
    file.add({"16/04/2024", -50, "ב ", "-1"});
    file.add({"17/04/2024", -5, "ב", "-2"});
    file.add({"18/04/2024", 70, "ב", "+1"});
    const PeriodRequest request{Month, days("01/03/2024-31/05/2024")};
    const auto rows = [](const ReportTable& table) {
        QStringList texts;
        for (const ReportRow& row : table.rows)
            texts << (row.role == Role::Item ? row.item.name : u"="_s) + u'|' + amounts(&row);
        return texts;
    };
    // A refund counts against its supplier; a blank makes another detail; two kinds of one detail share its row.
    const SuppliersReport suppliers(source, settings, request, Side::Expense);
    EXPECT_THAT(rows(suppliers.table({"-1", "-2"})),
                testing::ElementsAre("ב|2,905|500|0|2,405|0", "ב |50|0|0|50|0", "ג|1,500|0|1,200|0|300",
                                     "=|4,455|500|1,200|2,455|300"));
    EXPECT_THAT(rows(suppliers.table({"-1"})),
                testing::ElementsAre("ב|2,900|500|0|2,400|0", "ב |50|0|0|50|0", "=|2,950|500|0|2,450|0"));
    const SuppliersReport customers(source, settings, request, Side::Income);
    EXPECT_THAT(rows(customers.table({"+1"})),
                testing::ElementsAre("א|400|0|0|400|0", "ב|70|0|0|70|0", "=|470|0|0|470|0"));

    // A range without lines starts with no kind ticked and has no detail.
    const SuppliersReport empty(source, settings, {Month, days("01/06/2024-31/07/2024")}, Side::Expense);
    EXPECT_TRUE(empty.firstSelection().isEmpty());
    EXPECT_TRUE(empty.table(empty.kinds().allItems()).rows.empty());

    // A detail shows as it was stored; the back-quote that older files stored for an apostrophe joins its row.
    file.add({"10/07/2024", -30, "בר ג'ו", "-1"});
    file.add({"11/07/2024", -20, "בר ג`ו", "-1"});
    const SuppliersReport july(source, settings, {Month, days("01/07/2024-31/07/2024")}, Side::Expense);
    EXPECT_THAT(rows(july.table({"-1"})), testing::ElementsAre("בר ג'ו|50|50", "=|50|50"));
}

TEST_F(PeriodReportTest, AComparisonsSurplusIsGreenInItsWorkbookAndRedBelowZeroOnBothRoads)
{
    const Comparison compared({{{source, days("01/03/2024-31/03/2024")}, {source, days("01/04/2024-30/04/2024")}}},
                              Classification::load(file), settings);
    const ExportJob job = compared.sheet(compared.table(Breakdown::Kinds, {"+1", "-1", "-2"}), Breakdown::Kinds);
    writeArrayFile(arrayFilePath(), job);
    for (const Sheet& sheet : {buildSheet(job, clock.today()),
                               buildSheet(readArrayFile(arrayFilePath(), ExportKind::Compare), clock.today())}) {
        ASSERT_EQ(rowTexts(sheet.rows).value(10), "'עודף/גרעון|-1700|-2100|-400");
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(sheet.rows[10][column].style.textColour, rgb(0, 255, 0)) << column;
        const auto below = std::ranges::find(sheet.conditions, CellBlock{10, 1, 10, 4}, &ConditionalFormat::block);
        ASSERT_NE(below, sheet.conditions.end());
        EXPECT_EQ(below->test, ConditionTest::LessThan);
        EXPECT_EQ(below->formula.text({10, 1}), "=0");
        EXPECT_EQ(below->textColour, rgb(255, 0, 0));
    }
}

TEST_F(PeriodReportTest, AComparisonWeighsACreditPeriodInWholeShekels)
{
    // Just before the range the balance is the one given, and the credit period of April covers its first day.
    const std::vector<std::tuple<double, double, double, QString>> cases{
        {1000, 1799.6, -1800, "purple"}, {1000, 1800.4, -1800.5, "red"}, {0, 0.4, -0.3, "red"},
        {1000, 3000, -500, "black"},     {1000, 3000, -2500, "purple"},  {1000, 3000, -3000.4, "red"}};
    for (const auto& [mainCredit, periodCredit, balance, colour] : cases) {
        file.exec(u"UPDATE defaults SET Credit = %1"_s.arg(mainCredit));
        file.exec(u"UPDATE Credits SET credit = %1"_s.arg(periodCredit));
        const qint64 line = file.add("21/04/2024", balance + 1800);
        const ComparedPeriod april{source, days("22/04/2024-30/04/2024")};
        const Comparison compared({april, april}, Classification::load(file), settings);
        const ReportTable table = compared.table(Breakdown::Kinds, {"+1"});
        const ReportRow* opening = table.find(Role::Opening);
        EXPECT_EQ(balanceColorName(*opening->cells[0].zone), colour) << balance << ' ' << periodCredit;
        file.exec(u"DELETE FROM pekova WHERE id = %1"_s.arg(line));
    }
}

TEST(ComparisonTest, APercentageTakesTheSignOfTheChange)
{
    EXPECT_EQ(percentText(-50, -100), "50%");
    EXPECT_EQ(percentText(-150, -100), "-50%");
    EXPECT_EQ(percentText(70, 0), "");
}

} // namespace
} // namespace pekova::test
