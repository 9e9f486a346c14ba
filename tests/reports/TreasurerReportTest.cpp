#include "reports/treasurer/TreasurerReport.h"

#include "core/Amounts.h"
#include "reports/ReportSheet.h"
#include "reports/groups/MergedFile.h"
#include "support/TestLedger.h"
#include "support/TestServices.h"
#include "support/Workbooks.h"

#include <algorithm>

namespace pekova::test {
namespace {

using Role = ReportRow::Role;

QString amounts(const ReportRow* row)
{
    QStringList texts;
    for (const ReportCell& cell : row->cells)
        texts << (cell.amount ? formatWholeSum(*cell.amount) : QString());
    return texts.join(u'|');
}

class TreasurerReportTest : public ServicesTest {
protected:
    TreasurerReportTest()
    {
        for (TestLedger* file : {&shop, &home}) {
            file->addCategory(180000, "תפעול");
            file->addType(180001, "חשמל");
            file->addCategory(590000, "שוטפות");
            file->addType(590001, "לקוחות");
        }
        shop.add({"10/01/2026", -3500, "חברת חשמל", "-1", 180001});
        home.add({"12/01/2026", 700, "לקוח", "+1", 590001});
    }

    TestLedger shop{"עסק.qdlx"};
    TestLedger home{"בית.qdlx"};
};

TEST_F(TreasurerReportTest, ALineWhoseTypeIsGoneCountsUnderItsStandInSoBothBreakdownsEndAlike)
{
    // Types that were deleted from the lists after the lines took them, an expense's and an income's.
    shop.add({"08/01/2026", -100, "ישן", "-1", 180099});
    home.add({"09/01/2026", 40, "ישן", "+1", 590099});
    const MergedFile group(services, {{{shop.path()}, {home.path()}}});
    const TreasurerReport report(group, {day("01/01/2026"), day("31/01/2026")}, nullptr);
    const auto tableOf = [&](Breakdown breakdown) {
        return report.table(breakdown, report.sums().usedItems(breakdown), true);
    };
    const ReportTable kinds = tableOf(Breakdown::Kinds);
    const ReportTable types = tableOf(Breakdown::Types);

    EXPECT_EQ(amounts(types.sideTotal(Side::Expense)), "3,600|3,600|0");
    EXPECT_EQ(amounts(types.sideTotal(Side::Income)), "740|0|740");
    for (const Role role : {Role::Surplus, Role::Cumulative, Role::Gap})
        EXPECT_EQ(amounts(types.find(role)), amounts(kinds.find(role)));
    const auto standIn = std::ranges::find(types.rows, u"500001"_s, [](const ReportRow& row) { return row.item.id; });
    ASSERT_NE(standIn, types.rows.end());
    EXPECT_EQ(amounts(&*standIn), "40|0|40");
}

TEST_F(TreasurerReportTest, ALineWhoseKindIsGoneCountsUnderItsSidesGeneralKind)
{
    // Kinds that one file of the group has and the group's lists lack, or that were deleted after the lines took them.
    shop.add({"08/01/2026", -100, "ישן", "-42", 180001});
    home.add({"09/01/2026", 40, "ישן", "+17", 590001});
    const MergedFile group(services, {{{shop.path()}, {home.path()}}});
    const TreasurerReport report(group, {day("01/01/2026"), day("31/01/2026")}, nullptr);
    const ReportTable kinds = report.table(Breakdown::Kinds, report.sums().usedItems(Breakdown::Kinds), true);
    const ReportTable types = report.table(Breakdown::Types, report.sums().usedItems(Breakdown::Types), true);

    const auto row = [&](const QString& id) {
        const auto found = std::ranges::find(kinds.rows, id, [](const ReportRow& each) { return each.item.id; });
        return found == kinds.rows.end() ? QString() : amounts(&*found);
    };
    EXPECT_EQ(row("-0"), "100|100|0");
    EXPECT_EQ(row("+0"), "40|0|40");
    EXPECT_EQ(amounts(kinds.find(Role::Cumulative)), "2,860-|3,600-|740");
    for (const Role role : {Role::Surplus, Role::Cumulative, Role::Gap})
        EXPECT_EQ(amounts(kinds.find(role)), amounts(types.find(role)));
}

TEST_F(TreasurerReportTest, ExpensesThatCancelOutOverTheGroupStartWithoutTheirTotalAndAreStillCounted)
{
    // A refund under an expense kind in one file, as large as another expense kind's sum in the other.
    home.addKind("-2", "החזרים");
    home.add({"11/01/2026", 3500, "החזר", "-2", 180001});
    home.exec("UPDATE pekova SET [in] = 3500, out = 0 WHERE detail = 'החזר'");
    const MergedFile group(services, {{{shop.path()}, {home.path()}}});
    const TreasurerReport report(group, {day("01/01/2026"), day("31/01/2026")}, nullptr);
    const ReportTable starting =
        report.table(Breakdown::Kinds, report.sums().startingSelection(Breakdown::Kinds), true);
    EXPECT_EQ(starting.sideTotal(Side::Expense), nullptr);
    EXPECT_EQ(amounts(starting.find(Role::Surplus)), "700|3,500-|4,200");

    // Once the side is ticked again, its total stands with its kinds.
    const ReportTable ticked = report.table(Breakdown::Kinds, report.sums().usedItems(Breakdown::Kinds), true);
    EXPECT_EQ(amounts(ticked.sideTotal(Side::Expense)), "0|3,500|3,500-");
    EXPECT_EQ(amounts(ticked.find(Role::Surplus)), "700|3,500-|4,200");
}

TEST_F(TreasurerReportTest, TheWorksheetKeepsTheAgorotOfItsSumsSoThatItsTotalsAreThoseOfThePage)
{
    shop.add({"14/01/2026", -100.5, "מים", "-2", 180001});
    shop.add({"15/01/2026", -200.5, "גז", "-3", 180001});
    const MergedFile group(services, {{{shop.path()}, {home.path()}}});
    const TreasurerReport report(group, {day("14/01/2026"), day("15/01/2026")}, nullptr);
    const ReportTable kinds = report.table(Breakdown::Kinds, report.sums().usedItems(Breakdown::Kinds), false);
    EXPECT_EQ(amounts(kinds.sideTotal(Side::Expense)), "301|301|0");

    const Sheet sheet = buildSheet(reportSheet(kinds, {.kind = ExportKind::GizbaryReport}), QDate(2026, 1, 31));
    // Each sum shows rounded, as on the page, and the totals add what the page adds, not the rounded sums.
    EXPECT_THAT(rowTexts(sheet.rows).mid(3, 4),
                testing::ElementsAre("'שיקים לפירעון|100.5|100.5|0", "'העברה בנקאית|200.5|200.5|0",
                                     "'סך הכל הוצאות|301|301|0", "'עודף/גרעון|-301|-301|0"));
    EXPECT_EQ(sheet.rows[0][0].text(), "8");
}

} // namespace
} // namespace pekova::test
