#include "entry/ConstantSeries.h"

#include "ledger/Budget.h"
#include "ledger/ResetLine.h"
#include "platform/Failure.h"
#include "support/TestLedger.h"

namespace pekova::test {
namespace {

using testing::ElementsAre;

class ConstantSeriesTest : public ServicesTest {
protected:
    ConstantSeriesTest() { file.addResetLine("31/12/2025", 5000); }

    static Constant expense(const QString& from, const QString& to, const QString& step = monthlyStep)
    {
        return {
            .line = {.kind = Kind{Side::Expense, 1}, .date = day(from), .out = 200}, .toDate = day(to), .steps = step};
    }
    ConstantSeries series() { return {file, services}; }
    struct Subtracted {
        QStringList plans;
        qint64 inJanuary = 0;
        qint64 inFebruary = 0;
    };
    /// A monthly budget of 1,000 from January to March, and a line subtracted from each of its first two months.
    Subtracted addSubtractedBudgets(double january, double february)
    {
        Constant plan = expense("15/01/2026", "15/03/2026");
        plan.line.out = 1000;
        plan.line.isBudget = true;
        series().add(plan);
        Subtracted added{.plans = lines("id").split(u' '),
                         .inJanuary = file.add("20/01/2026", january),
                         .inFebruary = file.add("20/02/2026", february)};
        Budget budget(file, clock);
        budget.subtract({.id = added.inJanuary}, added.plans[0].toLongLong());
        budget.subtract({.id = added.inFebruary}, added.plans[1].toLongLong());
        return added;
    }
    Constant stored() const { return readConstants(file).back(); }
    QString lines(const QString& columns = "strftime('%d/%m', date)") const
    {
        return file.rows("SELECT " + columns + " FROM pekova WHERE kind = '-1' ORDER BY date, id").join(u' ');
    }

    TestLedger file;
};

TEST_F(ConstantSeriesTest, LinesFallByStepMonthEndAndSaturday)
{
    const struct {
        const char *from, *to, *step;
        bool isEndOfMonth, isBudget;
        const char* dates;
    } cases[] = {{"02/01/2026", "05/01/2026", "יום", false, false, "02/01 04/01 05/01"},
                 {"03/01/2026", "16/01/2026", "שבוע", false, false, "04/01 11/01"},
                 {"03/01/2026", "16/01/2026", "שבוע", false, true, "03/01 10/01"},
                 {"05/01/2026", "28/02/2026", "שבוע", true, false, "01/02 01/02 01/02 01/02 01/03 01/03 01/03 01/03"},
                 {"15/01/2026", "31/03/2026", "חודש", true, false, "31/01 28/02 31/03"},
                 {"15/01/2026", "31/05/2026", "חודשיים", false, false, "15/01 15/03 15/05"},
                 {"15/01/2026", "30/04/2026", "רבעון", true, false, "01/02 30/04"},
                 {"31/12/2025", "31/01/2026", "חודש", true, false, "31/01"}};
    for (const auto& each : cases) {
        const Savepoint undone(file);
        Constant constant = expense(each.from, each.to, each.step);
        constant.isEndOfMonth = each.isEndOfMonth;
        constant.line.isBudget = each.isBudget;
        series().add(constant);
        EXPECT_EQ(lines(), each.dates) << each.step << " from " << each.from;
    }
}

TEST_F(ConstantSeriesTest, ACountWithMonthEndGivesThatManyLinesAndSkippedOnesAreNumbered)
{
    Constant constant = expense("15/11/2025", "15/11/2025");
    constant.isEndOfMonth = constant.isConfirmIncrementing = true;
    constant.line.confirm = "A0098B7";
    constant.toDate = endDateForCount(constant, 4);
    prompts.expect("מוקדם מתאריך האיפוס");
    series().add(constant);
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
    EXPECT_EQ(lines("date, confirm"), "2026-01-31|A100B7 2026-02-28|A101B7");
}

TEST_F(ConstantSeriesTest, ExtendingADailySeriesPastASaturdayDoublesNothing)
{
    Constant constant = expense("02/01/2026", "03/01/2026", dailyStep);
    constant.isConfirmIncrementing = true;
    constant.line.confirm = "1";
    series().add(constant);
    Constant longer = stored();
    longer.toDate = day("05/01/2026");
    series().extend(stored(), longer);
    EXPECT_EQ(lines("date, confirm"), "2026-01-02|1 2026-01-04|2 2026-01-05|3");
}

TEST_F(ConstantSeriesTest, AnExtensionWhoseNumberNowGrowsWritesTheSeriesAfterTheResetDateAgain)
{
    Constant constant = expense("15/01/2026", "15/02/2026");
    constant.line.confirm = "7";
    series().add(constant);
    Constant longer = stored();
    longer.toDate = day("15/03/2026");
    longer.isConfirmIncrementing = true;
    prompts.expect("שורה אחת או יותר ימחקו ויוחלפו.\nהאם ברצונך להמשיך?");
    EXPECT_TRUE(series().extend(stored(), longer));
    EXPECT_EQ(lines("date, confirm"), "2026-01-15|7 2026-02-15|8 2026-03-15|9");
}

TEST_F(ConstantSeriesTest, AStoredStepThatIsNoneOfTheListStopsAnExtensionBeforeItWritesAnything)
{
    Constant yearly = expense("15/01/2026", "15/01/2026", "שנה");
    yearly.line.clNum = storeConstant(file, yearly);
    Constant longer = yearly;
    longer.toDate = day("15/06/2026");
    prompts.expect("wrong jump", Answer::Ok, [&] {
        EXPECT_EQ(std::pair(prompts.lastTitle(), prompts.lastIcon()), std::pair(u" "_s, Message::Icon::None));
    });
    EXPECT_FALSE(guarded(prompts, [&] { series().extend(yearly, longer); }));
    EXPECT_EQ(lines(), "");
    EXPECT_EQ(stored().toDate, day("15/01/2026"));
    EXPECT_FALSE(file.isInTransaction());
}

TEST_F(ConstantSeriesTest, ShorteningToASaturdayKeepsThatDaysPayment)
{
    series().add(expense("24/01/2026", "14/02/2026", "שבוע"));
    const auto endOn = [&](const QString& date) {
        Constant after = stored();
        after.toDate = day(date);
        series().extend(stored(), after);
        return lines();
    };
    prompts.expect("ימחקו ויוחלפו");
    EXPECT_EQ(endOn("31/01/2026"), "25/01 01/02");
    EXPECT_EQ(endOn("14/02/2026"), "25/01 01/02 08/02 15/02");
}

TEST_F(ConstantSeriesTest, RefusingToDeleteTheOnlyLineLeavesNoTransaction)
{
    file.exec("DELETE FROM pekova");
    const qint64 only = file.add("05/01/2026", -80);
    prompts.expect("האם למחוק את השורה המקורית", Answer::Yes);
    prompts.expect("יש להשאיר לפחות שורה אחת");
    EXPECT_FALSE(series().add(expense("10/02/2026", "10/03/2026"), LineRef{.id = only}));
    EXPECT_EQ(file.count("ConstantLines"), 0);
    EXPECT_EQ(file.count(), 1);
}

TEST_F(ConstantSeriesTest, AnEditKeepsTheSundayLineAfterAResetOnSaturday)
{
    series().add(expense("03/01/2026", "10/01/2026", "שבוע"));
    file.add("03/01/2026", 1);
    updateIpus(file, day("03/01/2026"));
    prompts.expect("ימחקו ויוחלפו");
    series().edit(stored(), stored(), SumUpdate::Remainder);
    EXPECT_EQ(lines(), "04/01 11/01");
}

TEST_F(ConstantSeriesTest, ATransactionThatIsNoLongerKeptWritesItsLinesOnce)
{
    series().add(expense("10/02/2026", "10/03/2026"));
    Constant after = stored();
    after.saveInDB = false;
    prompts.expect("הפעולה הקבועה תמחק מהמאגר.");
    EXPECT_TRUE(series().edit(stored(), after, SumUpdate::Remainder));
    EXPECT_EQ(lines("date, ConstantLineNum ISNULL"), "2026-02-10|1 2026-03-10|1");
    EXPECT_EQ(file.count("ConstantLines"), 0);
}

TEST_F(ConstantSeriesTest, DeletingGivesSubtractedAmountsBackOnceEvenAfterACancel)
{
    Budget budget(file, clock);
    const qint64 plan = file.add("31/03/2026", -300);
    budget.mark({.id = plan}, AutoReduction::None);
    series().add(expense("10/02/2026", "10/03/2026"));
    for (const QString& id : lines("id").split(u' '))
        budget.subtract({.id = id.toLongLong()}, plan);
    for (const auto& [answer, left] : {std::pair{Answer::Cancel, -100.0}, {Answer::Ok, 300.0}}) {
        prompts.expect("האם למחוק את הפעולה הקבועה", answer);
        series().remove(*stored().line.clNum);
        EXPECT_EQ(budget.find(plan)->realtzefi, left);
    }
    EXPECT_EQ(lines(), "");
}

TEST_F(ConstantSeriesTest, ABudgetWhoseSumQuestionWasClosedUnansweredIsWrittenAgainWhenItsMonthEndChanges)
{
    const auto [plans, fuel, rent] = addSubtractedBudgets(-300, -1200);
    Constant after = stored();
    after.isEndOfMonth = true;
    prompts.expect("בינהן יש שורת תקציב");
    EXPECT_TRUE(series().edit(stored(), after, SumUpdate::Unchosen));
    EXPECT_EQ(lines(), "31/01 28/02");
    EXPECT_NE(lines("id"), plans.join(u' '));
    EXPECT_EQ(file.field<int>(fuel, "LinkTzefiID"), -1);

    // Answered, the same change keeps the lines in place and adds the one that the month's end had left out.
    const QString kept = lines("id");
    Constant back = stored();
    back.isEndOfMonth = false;
    series().edit(stored(), back, SumUpdate::Remainder);
    EXPECT_EQ(lines(), "15/01 15/02 15/03");
    EXPECT_TRUE(lines("id").startsWith(kept));
}

TEST_F(ConstantSeriesTest, WhatWasSubtractedCountsTheLinesMovedToHistoryToo)
{
    const auto added = addSubtractedBudgets(-300, -1200);
    file.add({.date = "10/01/2026", .amount = -100, .more = {{"LinkTzefiID", added.plans[0]}}, .table = "pekovaH"});
    Constant after = stored();
    after.line.out = 1100;
    series().edit(stored(), after, SumUpdate::BeforeSubtractions);
    EXPECT_EQ(lines("out || '/' || realtzefi").section(u' ', 0, 0), "700.0/700.0");
}

TEST_F(ConstantSeriesTest, ReplacedLinesSettleEveryBudgetTheyTouch)
{
    Budget budget(file, clock);
    const auto [plans, fuel, rent] = addSubtractedBudgets(-300, -1200);
    const auto links = [&] {
        return file
            .rows(u"SELECT ifnull(LinkTzefiID, '-') FROM pekova WHERE id IN (%1, %2) ORDER BY id"_s.arg(fuel).arg(rent))
            .join(u' ');
    };

    // Changed in place, with a longer end and month ends: the remainders keep what was subtracted.
    Constant after = stored();
    after.line.out = 1100;
    after.toDate = day("30/04/2026");
    after.isEndOfMonth = true;
    series().edit(stored(), after, SumUpdate::BeforeSubtractions);
    EXPECT_EQ(lines("strftime('%d/%m', date) || ' ' || out || '/' || realtzefi"),
              "31/01 800.0/800.0 28/02 0.0/-100.0 31/03 1100.0/1100.0 30/04 1100.0/1100.0");
    EXPECT_EQ(links(), plans.join(u' ').section(u' ', 0, 1));

    // A budget line that goes takes its links with it, also when a new line gets its id.
    Constant shorter = stored();
    shorter.toDate = day("31/01/2026");
    prompts.expect("בינהן יש שורת תקציב");
    series().extend(stored(), shorter);
    EXPECT_EQ(links(), plans[0] + " -1");
    prompts.expect("שורות התקציב יהפכו לשורות רגילות");
    Constant ordinary = stored();
    ordinary.line.isBudget = false;
    series().edit(stored(), ordinary, SumUpdate::Remainder);
    EXPECT_EQ(links(), "-1 -1");
    EXPECT_EQ(lines("out || '/' || IndTzefi || '/' || ifnull(realtzefi, '-')"), "1100.0/0/-");

    // A replaced line that was subtracted gives its whole amount back, once.
    const qint64 other = file.add("30/06/2026", -1000);
    budget.mark({.id = other}, AutoReduction::None);
    budget.subtract({.id = lines("id").toLongLong()}, other);
    EXPECT_EQ(file.field<double>(other, "realtzefi"), -100);
    Constant cheaper = stored();
    cheaper.line.out = 150;
    prompts.expect("הורדו משורות תקציב. שורות התקציב יעודכנו.");
    series().edit(stored(), cheaper, SumUpdate::Remainder);
    EXPECT_EQ(file.field<double>(other, "realtzefi"), 1000);
    EXPECT_EQ(file.field<double>(other, "out"), 1000);
    EXPECT_EQ(lines("out || '/' || ifnull(LinkTzefiID, '-')"), "150.0/-");
}

TEST_F(ConstantSeriesTest, ABudgetThatBecomesOrdinaryKeepsItsHistoryAndReleasesEverySubtraction)
{
    const auto [plans, january, february] = addSubtractedBudgets(-300, -400);
    // The reset date moves past January's budget, which stays a budget line as history.
    moveResetMark(file, {.id = january});

    Constant ordinary = stored();
    ordinary.line.isBudget = false;
    prompts.expect("שורות התקציב יהפכו לשורות רגילות");
    EXPECT_TRUE(series().edit(stored(), ordinary, SumUpdate::Remainder));
    EXPECT_EQ(lines("strftime('%d/%m', date) || ' ' || out || '/' || IndTzefi || '/' || ifnull(realtzefi, '-')"),
              "15/01 700.0/1/700.0 15/02 1000.0/0/- 15/03 1000.0/0/-");
    EXPECT_EQ(file.rows(u"SELECT LinkTzefiID FROM pekova WHERE id IN (%1, %2)"_s.arg(january).arg(february)),
              QStringList({"-1", "-1"}));
}

TEST_F(ConstantSeriesTest, OnlyANewTransactionAndTheBudgetLinesChangedInPlaceLoseTheBlanksAroundTheComment)
{
    const auto comments = [&] {
        return "[" + file.rows("SELECT comment FROM ConstantLines").join(u' ') + "] [" +
               file.rows("SELECT DISTINCT comment FROM pekova WHERE kind = '-1'").join(u' ') + "]";
    };
    const struct {
        bool isBudget;
        const char *added, *edited;
        const char *afterAdding, *afterEditing;
    } cases[] = {{false, "  rent  ", " rent 2 ", "[rent] [  rent  ]", "[ rent 2 ] [ rent 2 ]"},
                 {false, "   ", "", "[ ] [   ]", "[ ] [ ]"},
                 {true, " plan ", " plan 2 ", "[plan] [ plan ]", "[ plan 2 ] [plan 2]"}};
    for (const auto& each : cases) {
        const Savepoint undone(file);
        Constant constant = expense("15/01/2026", "15/02/2026");
        constant.line.isBudget = each.isBudget;
        constant.line.comment = each.added;
        series().add(constant);
        EXPECT_EQ(comments(), each.afterAdding) << each.added;
        Constant edited = stored();
        edited.line.comment = each.edited;
        if (!each.isBudget)
            prompts.expect("ימחקו ויוחלפו");
        series().edit(stored(), edited, SumUpdate::Remainder);
        EXPECT_EQ(comments(), each.afterEditing) << each.edited;
    }
}

TEST_F(ConstantSeriesTest, TheAverageTakesTheThreeLatestLinesBeforeTheResetDate)
{
    for (const auto& [date, amount] : {std::pair{"01/08/2025", -900.0},
                                       {"01/09/2025", -100.4},
                                       {"01/10/2025", -100.4},
                                       {"01/11/2025", -100.6},
                                       {"31/12/2025", -900.0}})
        file.add({.date = date, .amount = amount, .more = {{"ConstantLineNum", 1}}});
    for (const double amount : {1, 4})
        file.add({.date = "01/11/2025", .amount = amount, .more = {{"ConstantLineNum", 2}}});
    EXPECT_THAT(recentAverages(file, day("31/12/2025")), ElementsAre(testing::Pair(1, 100), testing::Pair(2, 2)));
}

TEST_F(ConstantSeriesTest, ATransactionThatCannotBeDeletedStaysWholeAndTheOthersGo)
{
    series().add(expense("15/01/2026", "15/02/2026"));
    series().add(expense("20/01/2026", "20/02/2026"));
    const std::vector<Constant> both = readConstants(file);
    const qint64 kept = *both.front().line.clNum;
    file.exec("CREATE TRIGGER stop BEFORE DELETE ON ConstantLines WHEN old.ConstantLineNum = " + QString::number(kept) +
              " BEGIN SELECT RAISE(ABORT, 'stop'); END");
    prompts.expect("האם למחוק את הפעולות הקבועות המסומנות");
    prompts.expect("stop");
    EXPECT_TRUE(series().removeAll({kept, *both.back().line.clNum}));
    EXPECT_EQ(readConstants(file).size(), 1u);
    EXPECT_EQ(lines("strftime('%d/%m', date), ConstantLineNum = " + QString::number(kept)), "15/01|1 15/02|1");
}

} // namespace
} // namespace pekova::test
