#include "ledger/CellColours.h"
#include "ledger/CursorMoves.h"
#include "ledger/LineCommands.h"
#include "support/SessionTest.h"

namespace pekova::test {
namespace {

class SessionViewTest : public SessionTest {
protected:
    SessionViewTest()
    {
        file.addResetLine("31/12/2025", 1000, "opening");
        file.add({.date = "05/01/2026", .amount = -200, .detail = "fuel north", .kind = "-2", .confirm = "17"});
        file.add({.date = "07/01/2026", .amount = 500, .detail = "Sale", .kind = "+1", .confirm = "A5"});
        file.add({.date = "11/01/2026", .amount = -300, .detail = "fuel south", .kind = "-2", .confirm = "5"});
        file.add({.date = "03/02/2026", .amount = -1250, .detail = "Rent", .kind = "-3"});
    }

    static bool isFuel(const Line& line) { return line.detail.startsWith("fuel"); }
    CellColours colours(int row, Column column) const { return cellColours(*session, {row, column}); }
};

TEST_F(SessionViewTest, BalancesOfAFilteredLedgerFollowTheMode)
{
    open();
    session->setView({.filter = isFuel});
    EXPECT_EQ(texts(Column::Balance), "200.00-|500.00-");
    session->setBalanceMode(BalanceMode::FromPreviousDay);
    EXPECT_EQ(texts(Column::Balance), "800.00|500.00");
    session->setBalanceMode(BalanceMode::WholeLedger);
    EXPECT_EQ(texts(Column::Balance), "800.00|1,000.00");
    EXPECT_EQ(recordsCountText(session->rows()), " מתוך 5 (מוצגות 2 שורות)");
    EXPECT_EQ(session->rows().totals().expense(), 1750);
    // Both lines come after the reset date: the red bar stands above the first.
    EXPECT_EQ(session->firstRowBelowReset(), 0);
}

TEST_F(SessionViewTest, ASortKeepsBalancesAndSurvivesARefreshWithTheCursor)
{
    open();
    session->moveTo({3, Column::Comment});
    session->sortLines({Column::Out, false});
    EXPECT_EQ(texts(Column::Balance), "250.00-|1,000.00|800.00|1,000.00|1,300.00");
    // The sorted amounts lose their separators, the others keep them.
    EXPECT_EQ(texts(Column::Out), "1250.00|300.00|200.00|0.00|0.00");
    EXPECT_EQ(text(0, Column::Balance), "250.00-");
    session->toggleMarks(0, 0);
    file.add("01/03/2026", -400, "new");
    session->refresh();
    EXPECT_EQ(texts(Column::Details), "Rent|new|fuel south|fuel north|opening|Sale");
    EXPECT_EQ(session->cursor(), (Cell{2, Column::Kind}));
    EXPECT_EQ(session->rows().markedCount(), 0);

    session->sortLines({Column::Kind, true});
    EXPECT_EQ(texts(Column::Kind), "0+|1+|0-|2-|2-|3-");
    // The amounts sorted by before keep no separators until the lines are read again.
    EXPECT_TRUE(texts(Column::Out).contains("1250.00")) << texts(Column::Out).toStdString();
    session->refresh();
    EXPECT_TRUE(texts(Column::Out).contains("1,250.00")) << texts(Column::Out).toStdString();
}

TEST_F(SessionViewTest, KindsOfThreeDigitsSortByTheirWholeNumber)
{
    for (const char* kind : {"-100", "-10", "-11"}) {
        file.addKind(kind, "x");
        file.add({.date = "01/03/2026", .amount = -1, .kind = kind});
    }
    open();
    session->sortLines({Column::Kind, true});
    EXPECT_EQ(texts(Column::Kind), "0+|1+|2-|2-|3-|10-|11-|100-");
}

TEST_F(SessionViewTest, ReferencesSortAsNumbersWhenAllThatAreShownAre)
{
    open();
    session->sortLines({Column::Confirm, true});
    EXPECT_EQ(texts(Column::Confirm), " | |17|5|A5");
    session->setView({.filter = isFuel, .sort = {Column::Confirm, true}});
    EXPECT_EQ(texts(Column::Confirm), "5|17");
}

TEST_F(SessionViewTest, SubTotalsFollowEditsAndTheCursorPassesOverThem)
{
    open();
    const auto month = [](const Line& line) { return line.date->toString("MM/yyyy"); };
    session->setView({.filter = [](const Line& line) { return line.out > 0; }, .subTotals = SubTotals{month}});
    EXPECT_EQ(texts(Column::Details), "fuel north|fuel south|סה\"כ ל: 01/2026|Rent|סה\"כ ל: 02/2026|סה\"כ: ");
    session->setField({1, Column::Out}, "301");
    EXPECT_EQ(texts(Column::Out), "200.00|301.00|501.00|1,250.00|1,250.00|1,751.00");

    session->moveTo({1});
    for (int step = 0; step < 3; ++step)
        moveCursor(*session, Move::Down);
    EXPECT_EQ(session->cursor().row, 3);
    EXPECT_EQ(session->rows().lineNumber(3), 3);
    EXPECT_EQ(rowForGoTo(*session, "99"), 3);

    session->addLine();
    EXPECT_EQ(text(5, Column::Details), "סה\"כ ל: 02/2026");
    session->cancelNewLine();
    EXPECT_EQ(text(4, Column::Details), "סה\"כ ל: 02/2026");

    session->setView({.filter = isFuel, .subTotals = SubTotals{month, true}});
    session->addLine();
    deleteLines(*session);
    EXPECT_EQ(texts(Column::Out), "501.00|501.00");
}

TEST_F(SessionViewTest, GoToFindsTheNearestShownLine)
{
    open();
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0}, {"3", 2}, {"99999999999", 4}, {"07/01/26", 2}, {"10.1", 2}, {"1/1/20", 0}, {"1/1/30", 4}, {"x", {}}};
    for (const auto& [typed, row] : cases)
        EXPECT_EQ(rowForGoTo(*session, typed), row) << typed;
    session->setView({.filter = isFuel});
    EXPECT_EQ(rowForGoTo(*session, "07/01/26"), 1);

    // A number or a date with nothing shown stays put rather than being called neither.
    session->setView({.filter = [](const Line&) { return false; }});
    for (const char* typed : {"3", "07/01/26"})
        EXPECT_EQ(rowForGoTo(*session, typed), session->cursor().row) << typed;
    EXPECT_EQ(rowForGoTo(*session, "x"), std::nullopt);
}

TEST_F(SessionViewTest, EachColourComesFromTheFirstRuleThatHasOne)
{
    setFileDefault(file, "ColoringRules", "oka");
    file.exec("UPDATE category SET foreColor = -1, backColor = -1");
    file.exec("UPDATE category SET foreColor = 255, backColor = 65280 WHERE id = '-2'");
    open();
    session->moveTo({1});
    setOwnColour(*session, OwnColour::Background, QColor(1, 2, 3));
    EXPECT_EQ(file.field<int>(2, "ownBackColor"), 0x030201);
    EXPECT_EQ(colours(1, Column::Details).text, QColor(255, 0, 0));
    EXPECT_EQ(colours(1, Column::Details).background, QColor(1, 2, 3));
    EXPECT_EQ(colours(3, Column::Details).background, QColor(0, 255, 0));
    EXPECT_EQ(colours(2, Column::Details).background, QColor(234, 241, 249));
    EXPECT_EQ(colours(4, Column::Balance).text, QColor(255, 0, 0));

    session->showDuplicates(Column::Kind);
    EXPECT_EQ(colours(2, Column::Kind).background, QColor(255, 0, 0));
    EXPECT_NE(colours(4, Column::Kind).background, QColor(255, 0, 0));
}

TEST_F(SessionViewTest, ALineBeingTypedIsGreenUntilItIsPaintedInColoursOfItsOwn)
{
    setFileDefault(file, "ColoringRules", "oka");
    file.exec("UPDATE category SET foreColor = -1, backColor = -1");
    file.exec("UPDATE category SET foreColor = 255, backColor = 65280 WHERE id = '-2'");
    open();
    const QColor green(147, 253, 210);
    const auto typed = [&] { return *session->pendingRow(); };
    const auto shows = [&](Column column) {
        const CellColours shown = colours(typed(), column);
        return std::pair(shown.text, shown.background);
    };

    // A copy of a line that its kind colours starts as green and black as any new line.
    session->moveTo({3});
    session->duplicateLine();
    EXPECT_EQ(shows(Column::Details), std::pair(QColor(Qt::black), green));
    EXPECT_EQ(shows(Column::Link).second, QColor(244, 208, 230));
    EXPECT_EQ(shows(Column::Balance).second, green);
    // A kind with colours paints it; once painted it keeps the colours of its line, also under a plain kind.
    session->cancelNewLine();
    session->moveTo({2});
    session->duplicateLine();
    EXPECT_EQ(session->setField({typed(), Column::Details}, u"x"_s), EditResult::Stored);
    EXPECT_EQ(shows(Column::Details), std::pair(QColor(Qt::black), green));
    EXPECT_EQ(session->setField({typed(), Column::Kind}, u"2-"_s), EditResult::Stored);
    EXPECT_EQ(shows(Column::Details), std::pair(QColor(255, 0, 0), QColor(0, 255, 0)));
    EXPECT_EQ(session->setField({typed(), Column::Kind}, u"1+"_s), EditResult::Stored);
    EXPECT_TRUE(hasPlainColours(*session, typed()));
    EXPECT_NE(shows(Column::Details).second, green);
    EXPECT_NE(shows(Column::Balance).second, green);
    session->cancelNewLine();

    // So does a change of its own colours.
    session->moveTo({2});
    session->duplicateLine();
    ASSERT_EQ(shows(Column::Details).second, green);
    clearOwnColours(*session);
    EXPECT_NE(shows(Column::Details).second, green);
    session->cancelNewLine();

    // Stored as the cursor goes on along its row, a line that nothing colours stays green, also while another is typed
    // under it, until its row is repainted: by a mark, or with every row by new rules or a reading. Print shows its
    // own colours. A line stored as the cursor leaves its row, or that its kind colours, is painted at once.
    const auto stored = [&](const QString& kind, Column goingTo) {
        session->addLine();
        const int row = typed();
        if (!kind.isEmpty())
            session->setField({row, Column::Kind}, kind);
        session->setField({row, Column::Date}, u"15/02/2026"_s);
        EXPECT_TRUE(session->moveTo({goingTo == Column::Kind ? 0 : row, goingTo}));
        EXPECT_FALSE(session->pendingRow());
        return row;
    };
    const auto background = [&](int row) { return colours(row, Column::Details).background; };
    const auto ownBackground = [&](int row) {
        return cellColours(*session, {row, Column::Details}, ColourTarget::Copy).background;
    };
    session->moveTo({1});
    const int plain = stored({}, Column::RefDate);
    EXPECT_EQ(file.count(), 6);
    EXPECT_EQ(std::pair(colours(plain, Column::Details).text, background(plain)), std::pair(QColor(Qt::black), green));
    EXPECT_EQ(colours(plain, Column::Balance).background, green);
    EXPECT_EQ(ownBackground(plain), stripeColour);
    session->moveTo({plain});
    EXPECT_EQ(background(stored(u"2-"_s, Column::Details)), QColor(0, 255, 0));
    EXPECT_EQ(background(plain), green);
    const int left = stored({}, Column::Kind);
    EXPECT_EQ(background(left), ownBackground(left));
    EXPECT_EQ(background(plain), green);
    session->toggleMarks(plain, plain);
    session->toggleMarks(plain, plain);
    EXPECT_EQ(background(plain), stripeColour);

    for (const bool byRules : {true, false}) {
        session->moveTo({0});
        const LineRef line = session->rows().lineAt(stored(u"1+"_s, Column::Details))->ref;
        ASSERT_EQ(background(*session->rows().rowOf(line)), green);
        if (byRules)
            session->setColoringRules(session->coloringRules());
        else
            session->refresh();
        const int row = *session->rows().rowOf(line);
        EXPECT_EQ(background(row), ownBackground(row)) << byRules;
        EXPECT_NE(background(row), green) << byRules;
    }
}

TEST_F(SessionViewTest, DuringAReconciliationTheStripesFollowTheLinesReadAndNotTheRowsShown)
{
    for (const bool isReconciling : {true, false}) {
        open({.isReconciling = isReconciling});
        if (isReconciling) {
            session->setView({.hidesLinkedLines = true});
            session->setLinkMarks({.states = {{{LineTable::Ledger, 3}, LinkState::Linked}}});
        } else {
            session->setView({.filter = [](const Line& line) { return line.detail != "Sale"; }});
        }
        ASSERT_EQ(texts(Column::Details), "opening|fuel north|fuel south|Rent");
        const auto stripe = [&](int row) { return colours(row, Column::Balance).background; };
        EXPECT_NE(stripe(0), stripe(1));
        EXPECT_EQ(stripe(1) == stripe(2), isReconciling);
        EXPECT_NE(stripe(2), stripe(3));
    }
}

TEST_F(SessionViewTest, LinkedLinesHideWithoutChangingBalancesAndMarkedOnesAreSummed)
{
    open({.isReconciling = true});
    session->setView({.sort = {Column::Out, false}, .hidesLinkedLines = true});
    session->setLinkMarks({.states = {{{LineTable::Ledger, 5}, LinkState::Linked},
                                      {{LineTable::Ledger, 2}, LinkState::Marked},
                                      {{LineTable::Ledger, 3}, LinkState::Marked}}});
    EXPECT_EQ(texts(Column::Balance), "1,000.00|800.00|1,000.00|1,300.00");
    const auto [count, sums] = sumsMarkedForLinking(session->rows(), session->linkMarks());
    EXPECT_EQ(std::tuple(count, sums.income(), sums.expense()), std::tuple(2, 500, 200));

    // A line that goes out of sight hands the cursor to the next one that stays, or else to the one before.
    session->setView({.hidesLinkedLines = true});
    session->moveTo({1, Column::Details});
    const auto link = [&](std::initializer_list<qint64> ids) {
        LinkMarks marks;
        for (const qint64 id : ids)
            marks.states[{LineTable::Ledger, id}] = LinkState::Linked;
        session->setLinkMarks(std::move(marks));
        return session->currentLine()->detail;
    };
    EXPECT_EQ(link({2, 5}), "Sale");
    EXPECT_EQ(link({2, 3, 4, 5}), "opening");
}

} // namespace
} // namespace pekova::test
