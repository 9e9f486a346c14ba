#include "ledger/History.h"

#include "ledger/ResetLine.h"
#include "ledger/ui/HistoryCommands.h"
#include "support/SessionTest.h"
#include "support/Windows.h"

namespace pekova::test {
namespace {

using HistoryTest = SessionTest;
using testing::ElementsAre;

TEST_F(HistoryTest, LinesGoToHistoryAndComeBackWithTheSameBalances)
{
    addShop();
    open();
    prompts.expect("ההיסטוריה ריקה");
    restoreFromHistory(nullptr, *session);

    prompts.expect("יש להכניס תאריך שאינו מאוחר מתאריך האיפוס 10/01/2024");
    expectDialog("frmSelectDate", [](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "Label1"), "תאריך שעד אליו יועברו שורות:");
        // Only digits and the keys that edit a date reach the box.
        type(dialog, "1");
        press(dialog, Qt::Key_Home);
        type(dialog, "3a/");
        EXPECT_EQ(textOf(dialog, "txtCellMasked"), "13/");
        fill(dialog, "txtCellMasked", "110124\n");
        screenshot(dialog, "history-date");
        fill(dialog, "txtCellMasked", "100124\n");
    });
    moveToHistory(nullptr, *session);
    EXPECT_EQ(text(0, Column::Details), "העברה מפקובה היסטוריה");
    EXPECT_EQ(text(0, Column::Date), "09/01/2024");
    EXPECT_EQ(texts(Column::Balance), "1,000.00|800.00|500.00|1,000.00");
    // It carries no colour and no import id of its own.
    EXPECT_THAT(file.rows("SELECT memo, ifnull(uniqueid, 'NULL'), zee, confirm FROM pekova WHERE "
                          "detail = 'העברה מפקובה היסטוריה'"),
                ElementsAre("|NULL| | "));

    expectDialog("frmSelectDate", [](QWidget& dialog) { fill(dialog, "txtCellMasked", "010124\n"); });
    restoreFromHistory(nullptr, *session);
    EXPECT_EQ(texts(Column::Details), "פתיחה|חשמל|תחנת פז|לקוח");
    EXPECT_GT(session->rows().lineAt(0)->ref.id, 4);
    EXPECT_EQ(file.count("pekovaH"), 0);
}

TEST_F(HistoryTest, TheBalancingLineIsFoundWhereverItStands)
{
    file.add("05/01/2024", 0.1);
    file.add("15/01/2024", -70);
    file.addResetLine("01/02/2024", 5);
    History history(services, file);
    history.moveLinesBefore(day("10/01/2024"));
    prompts.expect("אין בפקובה שורות עד תאריך זה (מלבד שורת העברה מהיסטוריה)");
    history.moveLinesBefore(day("12/01/2024"));

    file.add("01/01/2024", 0.2);
    history.moveLinesBefore(day("20/01/2024"));
    const QString beforeReset = "SELECT date, kind, [in], out FROM pekova WHERE date < '2024-02' ORDER BY date";
    EXPECT_THAT(file.rows(beforeReset), ElementsAre("2024-01-19|-0|0|69.7"));

    prompts.expect("אין בהיסטוריה שורות מתאריך זה והלאה");
    history.restoreLinesFrom(day("16/01/2024"));
    history.restoreLinesFrom(day("15/01/2024"));
    EXPECT_THAT(file.rows(beforeReset), ElementsAre("2024-01-14|+0|0.3|0", "2024-01-15|-0|0|70"));
}

TEST_F(HistoryTest, AnotherFilesBalancingLineIsMoneyAndTheResetMarkOutlivesOurOwn)
{
    file.add("01/01/2024", 40, historyBalanceDetail);
    file.addResetLine("01/02/2024", 5);
    History history(services, file);
    history.moveLinesBefore(day("10/01/2024"));
    EXPECT_EQ(file.count("pekovaH"), 1);

    updateIpus(file, day("09/01/2024"));
    file.add("02/01/2024", 2);
    history.moveLinesBefore(day("05/01/2024"));
    EXPECT_THAT(file.rows("SELECT date, [in] FROM pekova WHERE zee LIKE 'Z%'"), ElementsAre("2024-01-04|42"));
}

TEST_F(HistoryTest, TheResetDayHoldsTheLinesWhoseDateCarriesATimeOfDay)
{
    file.add("01/01/2024", 1000);
    const qint64 spent = file.add("10/01/2024", -200, "חשמל");
    const qint64 budget = addBudget("10/01/2024", 300);
    file.add("20/01/2024", 50);
    // As conversion from older files keeps it.
    for (const qint64 id : {spent, budget})
        file.set(id, "date", "2024-01-10 15:00:00");

    prompts.expect("פעולה זו תביא לביטול שורת תקציב אחת", Answer::Ok);
    EXPECT_TRUE(confirmsEndOfBudgets(file, prompts, day("10/01/2024")));
    createResetLine(file, prompts, {day("10/01/2024")});
    EXPECT_THAT(file.rows("SELECT date FROM pekova WHERE zee = 'ZZZZZZZZZZ'"), ElementsAre("2024-01-10 15:00:00"));
    EXPECT_EQ(file.field<int>(budget, "IndTzefi"), 0);
    // No warning that another day was taken.
    EXPECT_EQ(prompts.lastText(), "פעולה זו תביא לביטול שורת תקציב אחת");
}

TEST_F(HistoryTest, OldLinesThatNoBalancingLineStoodForShiftNoBalance)
{
    // History from an earlier file, already counted in the opening balance.
    file.exec("INSERT INTO pekovaH (kind, [date], detail, [in], [out]) VALUES ('+1', '2023-06-01', 'old', 900, 0)");
    file.addResetLine("01/01/2024", 1000, "opening");
    file.add("05/01/2024", -200, "fuel");
    file.add("20/01/2024", 50, "sale");
    const QString balances = "SELECT date, kind, [in], [out] FROM pekova ORDER BY date";
    History history(services, file);

    history.moveLinesBefore(day("10/01/2024"));
    EXPECT_THAT(file.rows(balances), ElementsAre("2024-01-09|+0|800|0", "2024-01-20|+0|50|0"));
    history.restoreLinesFrom(day("05/01/2024"));
    EXPECT_THAT(file.rows(balances), ElementsAre("2024-01-04|+0|1000|0", "2024-01-05|-0|0|200", "2024-01-20|+0|50|0"));
    EXPECT_EQ(file.count("pekovaH"), 2);
}

} // namespace
} // namespace pekova::test
