#include "ledger/Budget.h"

#include "ledger/LineCommands.h"
#include "ledger/ResetLine.h"
#include "platform/Failure.h"
#include "support/SessionTest.h"

namespace pekova::test {
namespace {

class BudgetTest : public SessionTest {
protected:
    LineRef add(const QString& date, double amount) { return {LineTable::Ledger, file.add(date, amount)}; }
    QString shownAndLeft(LineRef line) const
    {
        return file.rows(u"SELECT out, realtzefi FROM pekova WHERE id = %1"_s.arg(line.id)).value(0);
    }

    Budget budget{file, clock};
};

TEST_F(BudgetTest, OverspendingIsRememberedWhenASubtractionIsCancelled)
{
    const LineRef fuel = add("31/03/2026", -1000);
    const LineRef first = add("01/03/2026", -300.1);
    const LineRef detail{LineTable::SummaryDetails,
                         file.add({.date = "02/03/2026", .amount = -900, .table = "pekova_summary_details"})};
    budget.mark(fuel, AutoReduction::None);
    budget.subtract(first, fuel.id);
    budget.subtract(detail, fuel.id);
    budget.mark(fuel, AutoReduction::Imports);
    EXPECT_EQ(shownAndLeft(fuel), "0|-200.1");
    EXPECT_TRUE(budget.candidates(Side::Expense).empty());

    budget.cancelSubtraction(first);
    budget.cancelSubtraction(first);
    EXPECT_EQ(shownAndLeft(fuel), "100|100");
    EXPECT_EQ(budget.candidates(Side::Expense).size(), 1);
    EXPECT_TRUE(budget.candidates(Side::Income).empty());

    budget.unmark(fuel);
    EXPECT_EQ(shownAndLeft(fuel), "100|");
    EXPECT_EQ(file.value<int>("SELECT LinkTzefiID FROM pekova_summary_details"), -1);
    EXPECT_THROW(budget.subtract(first, fuel.id), Failure);
    EXPECT_EQ(file.field<int>(first.id, "LinkTzefiID"), std::nullopt);
}

TEST_F(BudgetTest, TheResetLineStaysTheResetLineWhenItsSubtractionIsCancelled)
{
    const LineRef reset{LineTable::Ledger, file.addResetLine("01/03/2026", -50)};
    const LineRef fuel = add("31/03/2026", -1000);
    budget.mark(fuel, AutoReduction::None);
    budget.subtract(reset, fuel.id);
    budget.cancelSubtraction(reset);
    EXPECT_EQ(file.field<QString>(reset.id, "zee"), resetMarker);
    EXPECT_EQ(shownAndLeft(fuel), "1000|1000");
}

TEST_F(BudgetTest, ABudgetOfNothingHasNoRemainderUntilItGetsAnAmount)
{
    const LineRef empty = add("31/03/2026", 0);
    budget.mark(empty, AutoReduction::None);
    EXPECT_EQ(file.rows(u"SELECT IndTzefi, TzefiID = id, realtzefi IS NULL FROM pekova"_s).join(u' '), "1|1|1");
    budget.mark(empty, AutoReduction::ManualLines);
    EXPECT_EQ(shownAndLeft(empty), "0|");
}

TEST_F(BudgetTest, MovingTheResetLinePastABudgetAsksAndThenEndsIt)
{
    addShop();
    const qint64 id = addBudget("01/02/2024", 1000);
    budget.subtract({LineTable::Ledger, 3}, id);
    open();
    session->moveTo({*session->rows().rowOf({LineTable::Ledger, 3}), session->cursor().column});

    prompts.expect("פעולה זו תביא לביטול שורת תקציב אחת", Answer::Cancel);
    setIpusClicked(*session);
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
    EXPECT_EQ(session->ledger().resetDate, day("10/01/2024"));

    prompts.expect("פעולה זו תביא לביטול");
    setIpusClicked(*session);
    EXPECT_EQ(session->ledger().resetDate, day("05/02/2024"));
    EXPECT_FALSE(budget.find(id));
    EXPECT_EQ(file.field<int>(3, "LinkTzefiID"), -1);
}

} // namespace
} // namespace pekova::test
