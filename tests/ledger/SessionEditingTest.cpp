#include "ledger/CellShortcuts.h"
#include "ledger/LineCommands.h"
#include "support/SessionTest.h"

namespace pekova::test {
namespace {

using enum EditResult;

const QString historyQuestion = "הינך מעדכן נתון בשורה שאינה מאוחרת";
const QString sternQuestion = "שים לב!!";

class SessionEditingTest : public SessionTest {
protected:
    SessionEditingTest() { addShop(); }

    EditResult set(int row, Column column, const QString& value) { return session->setField({row, column}, value); }
    QString stored(qint64 id, const QString& columns) const
    {
        return file.rows(u"SELECT %1 FROM pekova WHERE id = %2"_s.arg(columns).arg(id)).value(0);
    }
    void deleteRows(std::initializer_list<int> rows)
    {
        session->unmarkAll();
        for (const int row : rows)
            session->toggleMarks(row, row);
        deleteLines(*session);
    }
};

TEST_F(SessionEditingTest, AnAmountOnTheOtherSideTakesTheKindAndTheTypeAlong)
{
    open();
    EXPECT_EQ(set(2, Column::In, "100"), Stored);
    EXPECT_EQ(text(2, Column::Kind), "5+");
    EXPECT_EQ(text(2, Column::Type), "הכנסות לא מוגדר");
    EXPECT_EQ(texts(Column::Balance), "1,000.00|800.00|900.00|1,400.00");
    EXPECT_EQ(stored(3, "kind, TypeNum, modifDate, [in] = 100, out = 0"), "+5|500001|2026-01-15|1|1");
    EXPECT_EQ(set(2, Column::In, "100.004"), Unchanged);

    // A kind that the other side lacks gives way to that side's zero kind.
    file.addKind("+9", "ריבית");
    const qint64 interest = file.add({.date = "25/02/2024", .amount = 40, .kind = "+9"});
    session->reload();
    EXPECT_EQ(set(4, Column::Out, "40"), Stored);
    EXPECT_EQ(text(4, Column::Kind), "0-");
    EXPECT_EQ(stored(interest, "kind, TypeNum, [in], out"), "-0|100001|0|40");
}

TEST_F(SessionEditingTest, AnAmountOnTheOtherSideGivesALineWithoutATypeTheUndefinedTypeOnlyOfAnExpense)
{
    // As with its kind, a line without a type counts among the incomes.
    struct Case {
        QString typeNum;
        double amount;
        Column column;
        QString stored;
    };
    for (const Case& c : {Case{"NULL", -60, Column::In, "+2|-1|60|0"}, Case{"0", -60, Column::In, "+2|0|60|0"},
                          Case{"0", 60, Column::Out, "-2|100001|0|60"}}) {
        SCOPED_TRACE(c.stored.toStdString());
        const qint64 id = file.add({.date = "25/02/2024", .amount = c.amount, .kind = c.amount < 0 ? "-2" : "+2"});
        file.exec(u"UPDATE pekova SET TypeNum = %1 WHERE id = ?"_s.arg(c.typeNum), id);
        open();
        EXPECT_EQ(set(4, c.column, "60"), Stored);
        EXPECT_EQ(stored(id, "kind, ifnull(TypeNum, -1), [in], out"), c.stored);
        file.exec(u"DELETE FROM pekova WHERE id = ?"_s, id);
    }
}

TEST_F(SessionEditingTest, ADuplicatedIncomeTakesAnExpenseKindUntilAnAmountIsTyped)
{
    open();
    session->moveTo({3});
    session->duplicateLine();
    const int row = *session->pendingRow();
    EXPECT_EQ(text(row, Column::In), "500.00");
    EXPECT_EQ(set(row, Column::Kind, "5-"), Stored);
    EXPECT_EQ(text(row, Column::Type), "הוצאות לא מוגדר");
    session->cancelNewLine();

    session->moveTo({3});
    session->duplicateLine();
    EXPECT_EQ(set(*session->pendingRow(), Column::In, "600"), Stored);
    prompts.expect("סיווג שלילי אינו יכול להשתייך להכנסה");
    EXPECT_EQ(set(*session->pendingRow(), Column::Kind, "5-"), Refused);
}

TEST_F(SessionEditingTest, ADroppedNewLineLeavesTheCursorOnTheRowThatTakesItsPlace)
{
    open();
    session->moveTo({1, Column::Details});
    session->addLine();
    ASSERT_EQ(session->pendingRow(), 2);
    session->cancelNewLine();
    EXPECT_EQ(session->cursor(), (Cell{2, Column::Kind}));
    EXPECT_EQ(session->currentLine()->detail, "תחנת פז");

    // Below the last line, the last line.
    session->moveTo({3, Column::Details});
    session->addLine();
    session->cancelNewLine();
    EXPECT_EQ(session->cursor(), (Cell{3, Column::Kind}));
}

TEST_F(SessionEditingTest, AnAmountThatIsNoNumberGivesWayOnlyToOneThatIsTyped)
{
    file.exec("UPDATE pekova SET out = '1.234,50' WHERE id = 3");
    open();
    EXPECT_EQ(text(2, Column::Out), "1.234,50");
    EXPECT_EQ(texts(Column::Balance), "1,000.00|800.00|800.00|1,300.00");
    // Another cell of the line, or the undo of a side's switch, leaves it as it is stored.
    EXPECT_EQ(set(2, Column::Details, "פז"), Stored);
    EXPECT_EQ(set(2, Column::In, "50"), Stored);
    EXPECT_EQ(stored(3, "quote(out), [in]"), "0.0|50");
    session->undo();
    EXPECT_EQ(stored(3, "quote(out), [in], detail"), "'1.234,50'|0|פז");
    // Typed, the amount is stored.
    EXPECT_EQ(set(2, Column::Out, "1,234.5"), Stored);
    EXPECT_EQ(stored(3, "quote(out)"), "1234.5");
}

TEST_F(SessionEditingTest, WrongValuesAreRefusedAndChangeNothing)
{
    // Budgets with nothing left: an income one, and an expense one. Their kinds keep their sign even so.
    file.set(addBudget("28/02/2024", 0), "kind", "+0");
    file.set(addBudget("29/02/2024", 0), "kind", "-0");
    open();
    const QStringList before = file.rows("SELECT * FROM pekova");
    const std::tuple<int, Column, const char*, const char*> cases[] = {
        {2, Column::Kind, "5", "סיווג חיובי אינו יכול להשתייך להוצאה"},
        {3, Column::Kind, "1-", "סיווג שלילי אינו יכול להשתייך להכנסה"},
        {4, Column::Kind, "1-", "סיווג שלילי אינו יכול להשתייך לשורת תקציב של הכנסה"},
        {5, Column::Kind, "1", "סיווג חיובי אינו יכול להשתייך לשורת תקציב של הוצאה"},
        {2, Column::Kind, "-77", "הערך בסיווג אינו תואם את הרשימה"},
        {2, Column::Kind, "abc", "הערך בסיווג אינו תואם את הרשימה"},
        {2, Column::Date, "", "התאריך אינו חוקי"},
        {2, Column::Date, "30/02/24", "התאריך אינו חוקי"},
        {2, Column::RefDate, "12/", "תאריך האסמכתא אינו חוקי"},
        {2, Column::In, "x", "הערך בטור ההכנסה אינו מספר"},
        {2, Column::Out, "1..2", "הערך בטור ההוצאה אינו מספר"}};
    for (const auto& [row, column, value, message] : cases) {
        prompts.expect(message);
        EXPECT_EQ(set(row, column, value), Refused) << value;
    }
    EXPECT_EQ(file.rows("SELECT * FROM pekova"), before);
}

TEST_F(SessionEditingTest, TextsAreTidiedAndAnEmptiedKindIsStoredAsZero)
{
    open();
    set(2, Column::Confirm, "O'Neil");
    set(2, Column::Details, "");
    prompts.expect("הערך בטור ההערה ארוך מדי. האורך המירבי המותר הוא 150 אותיות. הערך יקוצר");
    set(2, Column::Comment, QString(151, u'x'));
    set(2, Column::Kind, "");
    EXPECT_EQ(stored(3, "confirm, detail, length(comment), kind, TypeNum"), "O`Neil| |150|-0|101001");
    // Emptying a blank stores the blank again, and the line is changed today.
    file.exec("UPDATE pekova SET modifDate = '2024-01-01' WHERE id = 3");
    EXPECT_EQ(set(2, Column::Details, ""), Stored);
    EXPECT_EQ(set(2, Column::Details, " "), Unchanged);
    EXPECT_EQ(stored(3, "detail, modifDate"), " |2026-01-15");
}

TEST_F(SessionEditingTest, ALineWithoutATypeTakesTheUndefinedTypeOnlyOfAnExpenseKind)
{
    file.exec("UPDATE pekova SET TypeNum = NULL WHERE id IN (3, 4)");
    open();
    EXPECT_EQ(set(3, Column::Kind, "3"), Stored);
    EXPECT_EQ(set(2, Column::Kind, "3-"), Stored);
    EXPECT_EQ(text(3, Column::Type) + '|' + text(2, Column::Type), "|הוצאות לא מוגדר");
    EXPECT_EQ(stored(4, "kind, ifnull(TypeNum, -1)") + ' ' + stored(3, "kind, TypeNum"), "+3|-1 -3|100001");
}

TEST_F(SessionEditingTest, AnExpenseKindIsRefusedAnIncomeOfALineBeingAddedOnlyOnceAnAmountWasTyped)
{
    open();
    const QString refusal = "סיווג שלילי אינו יכול להשתייך להכנסה";
    session->moveTo({3});
    session->duplicateLine();
    EXPECT_EQ(set(4, Column::Kind, "3-"), Stored);
    session->cancelNewLine();
    session->moveTo({3});
    session->addLine();
    EXPECT_EQ(set(4, Column::In, "50"), Stored);
    prompts.expect(refusal);
    EXPECT_EQ(set(4, Column::Kind, "3-"), Refused);
    session->cancelNewLine();
    prompts.expect(refusal);
    EXPECT_EQ(set(3, Column::Kind, "3-"), Refused);
}

TEST_F(SessionEditingTest, HistoryIsChangedOnlyAfterBothQuestions)
{
    open();
    prompts.expect(historyQuestion, Answer::No);
    EXPECT_EQ(set(1, Column::Out, "250"), Declined);
    prompts.expect(historyQuestion, Answer::Yes);
    prompts.expect(sternQuestion, Answer::Cancel);
    EXPECT_EQ(set(1, Column::Out, "250"), Declined);
    EXPECT_EQ(file.field<double>(2, "out"), 200);

    prompts.expect(historyQuestion, Answer::Yes);
    prompts.expect(sternQuestion, Answer::Ok);
    EXPECT_EQ(set(1, Column::Out, "250"), Stored);
    EXPECT_EQ(file.field<double>(2, "out"), 250);
    EXPECT_EQ(prompts.lastTitle(), "");
}

TEST_F(SessionEditingTest, ANewLineDatedInHistoryIsAskedAboutInTheQuestionsOwnWords)
{
    open();
    session->moveTo({3});
    session->addLine();
    prompts.expect(u".השורה  החדשהלא תהיה מאוחרת מתאריך האיפוס. עדכון זה עלול לעדכן נתוני היסטוריה"_s, Answer::No);
    EXPECT_EQ(set(*session->pendingRow(), Column::Date, "05/01/2024"), Declined);
}

TEST_F(SessionEditingTest, TheResetMarkStaysOnTheLastLineOfHistory)
{
    open();
    const auto marked = [&] { return file.rows("SELECT id FROM pekova WHERE zee = 'ZZZZZZZZZZ'").join(u','); };
    prompts.expect("שורה זו תעבור לתאריך", Answer::Yes);
    prompts.expect(sternQuestion);
    set(3, Column::Date, "10/01/2024");
    EXPECT_EQ(marked(), "4");
    // A new date's question has a title of its own.
    EXPECT_EQ(prompts.lastTitle(), "פקובה מזומנים -הודעת מערכת");

    prompts.expect(historyQuestion, Answer::Yes);
    set(3, Column::Date, "11/01/2024");
    EXPECT_EQ(marked(), "2");
}

TEST_F(SessionEditingTest, ABudgetFollowsItsSubtractedLineEvenWhileHidden)
{
    const qint64 budget = addBudget("29/02/2024", 200);
    file.add({.date = "21/02/2024", .amount = -800, .more = {{"LinkTzefiID", budget}}});
    open();
    set(4, Column::Out, "1100");
    EXPECT_EQ(text(5, Column::Out), "0.00");
    EXPECT_EQ(file.field<double>(budget, "realtzefi"), -100);

    session->setView({.filter = [](const Line& line) { return !line.isBudget; }});
    prompts.expect("?האם אתה בטוח שברצונך למחוק את השורה המסומנת", Answer::Yes);
    deleteRows({4});
    session->setView({});
    EXPECT_EQ(text(4, Column::Out), "1,000.00");
}

TEST_F(SessionEditingTest, ZeroKeepsTheLinkToABudgetAndTheOtherSideDropsItUntilUndone)
{
    const qint64 budget = addBudget("29/02/2024", 700);
    file.set(3, "LinkTzefiID", budget);
    open();
    set(2, Column::Out, "0");
    set(2, Column::Out, "50");
    EXPECT_EQ(text(4, Column::Out), "950.00");
    set(2, Column::In, "10");
    EXPECT_EQ(text(4, Column::Out), "1,000.00");
    EXPECT_EQ(file.field<int>(3, "LinkTzefiID"), std::nullopt);

    // Undoing the switch puts the line back on its budget, which counts it again.
    session->undo();
    EXPECT_EQ(stored(3, "[in], out, kind, LinkTzefiID"), u"0|50|-5|%1"_s.arg(budget));
    EXPECT_EQ(text(4, Column::Out), "950.00");
    EXPECT_EQ(stored(budget, "realtzefi, out"), "950|950");

    // A budget that has gone meanwhile is not linked again.
    set(2, Column::In, "10");
    file.exec(u"DELETE FROM pekova WHERE id = %1"_s.arg(budget));
    session->undo();
    EXPECT_EQ(stored(3, "[in], out, LinkTzefiID"), "0|50|");
}

TEST_F(SessionEditingTest, AFailedWriteIsReportedAndLeavesTheCellAndTheBudget)
{
    const qint64 budget = addBudget("29/02/2024", 700);
    file.set(3, "LinkTzefiID", budget);
    open();
    file.exec("CREATE TRIGGER full BEFORE UPDATE ON pekova WHEN new.IndTzefi BEGIN SELECT RAISE(ABORT, 'full'); END");
    prompts.expect("");
    EXPECT_EQ(set(2, Column::Out, "1"), Refused);
    EXPECT_EQ(texts(Column::Out), "0.00|200.00|300.00|0.00|700.00");
    EXPECT_EQ(file.field<double>(3, "out"), 300);
}

TEST_F(SessionEditingTest, TheGateDependsOnTheLineAndTheWayIn)
{
    file.set(3, "is_summary", 1);
    addBudget("29/02/2024", 100);
    file.set(1, "detail", historyBalanceDetail);
    open();
    session->setLinkMarks({.states = {{{LineTable::Ledger, 4}, LinkState::Linked}}});
    const char* summary = "לא ניתן לשנות ערך זה בשורת סיכום";
    using enum EditWay;
    const std::tuple<int, Column, EditWay, bool, const char*> cases[] = {
        {2, Column::Date, Typing, true, nullptr},          {2, Column::Date, CopyAbove, false, summary},
        {2, Column::Date, DateShortcut, false, summary},   {2, Column::Out, Typing, false, summary},
        {2, Column::Out, Replace, false, summary},         {2, Column::Type, Typing, false, nullptr},
        {2, Column::Type, Repeat, true, nullptr},          {3, Column::In, Paste, false, nullptr},
        {3, Column::RefDate, DoubleClick, true, nullptr},  {4, Column::Out, Typing, false, "שינוי סכום לשורת תקציב"},
        {4, Column::Details, Typing, true, nullptr},       {1, Column::Balance, Typing, false, nullptr},
        {0, Column::Comment, Typing, false, "שורת מערכת"}, {0, Column::Comment, EditKey, true, nullptr},
        {2, Column::Weekday, DoubleClick, false, summary}, {2, Column::ModifDate, DoubleClick, false, summary},
        {2, Column::Date, DoubleClick, true, nullptr},     {2, Column::Weekday, Typing, false, summary},
        {2, Column::Balance, Typing, false, summary},      {3, Column::Weekday, Typing, false, nullptr}};
    for (const auto& [row, column, way, isAllowed, message] : cases) {
        if (message)
            prompts.expect(message, row == 0 ? Answer::No : Answer::Ok);
        EXPECT_EQ(session->mayChange({row, column}, way), isAllowed) << row << ' ' << toInt(column) << ' ' << int(way);
    }
}

TEST_F(SessionEditingTest, ASummaryLineCarriesItsDetailsAndItsDuplicateDoesNot)
{
    file.set(3, "is_summary", 1);
    file.set(3, "summaryid", 7);
    file.add({.date = "05/02/2024", .amount = -300, .more = {{"SummaryID", 7}}, .table = "pekova_summary_details"});
    open();
    set(2, Column::Date, "06/02/2024");
    EXPECT_EQ(file.rows("SELECT [date] FROM pekova_summary_details"), QStringList{"2024-02-06"});

    session->moveTo({2});
    session->duplicateLine();
    EXPECT_EQ(file.count(), 4);
    session->moveTo({0});
    EXPECT_EQ(file.count(), 5);
    prompts.expect("האם אתה בטוח", Answer::Yes);
    deleteRows({3});
    EXPECT_EQ(file.rows("SELECT id FROM pekova").join(u','), "1,2,3,4");
    EXPECT_EQ(file.count("pekova_summary_details"), 1);

    prompts.expect("האם אתה בטוח", Answer::Yes);
    prompts.expect("האם למחוק את שורת הסיכום תחנת פז מתאריך 06/02/2024", Answer::Yes);
    deleteRows({2});
    EXPECT_EQ(file.count("pekova_summary_details"), 0);
}

TEST_F(SessionEditingTest, DeletingKeepsOneLineAndCountsWhatWasSpared)
{
    addBudget("29/02/2024", 100);
    open();
    session->setView({.filter = [](const Line&) { return true; }});
    prompts.expect("5 השורות המסומנות למרות שלפחות אחת מהן", Answer::Yes);
    prompts.expect(sternQuestion);
    prompts.expect("יש להשאיר לפחות שורה אחת בפקובה");
    deleteRows({0, 1, 2, 3, 4});
    EXPECT_EQ(file.count(), 5);

    prompts.expect("2 השורות המסומנות", Answer::Yes);
    prompts.expect("האם למחוק את שורת התקציב", Answer::No);
    prompts.expect("אחת השורות לא נמחקה");
    deleteRows({3, 4});
    EXPECT_EQ(texts(Column::Details), "פתיחה|חשמל|תחנת פז|תקציב");
    EXPECT_EQ(session->rows().markedCount(), 0);

    // The cursor stays on its row, which now shows the line after the one deleted.
    session->moveTo({2, Column::Details});
    prompts.expect("?האם אתה בטוח שברצונך למחוק את השורה המסומנת", Answer::Yes);
    deleteLines(*session);
    EXPECT_EQ(texts(Column::Details), "פתיחה|חשמל|תקציב");
    EXPECT_EQ(session->cursor().row, 2);
    EXPECT_EQ(session->currentLine()->detail, "תקציב");
}

TEST_F(SessionEditingTest, AListMayBeEmptiedButNotTheFileBehindIt)
{
    QDate from = day("01/01/2024");
    const LedgerPolicy drillDown{.warnsTwice = false, .mayBeEmptied = true};
    session = std::make_unique<LedgerSession>(services, file, drillDown, [&] {
        Ledger ledger = readLedger(file);
        std::erase_if(ledger.lines, [&](const Line& line) { return line.date < from; });
        return ledger;
    });
    int emptied = 0;
    QObject::connect(session.get(), &LedgerSession::emptied, [&] { ++emptied; });
    session->reload();
    prompts.expect("4 השורות", Answer::Yes);
    prompts.expect("יש להשאיר לפחות שורה אחת בפקובה");
    deleteAllLines(*session);

    from = day("01/02/2024");
    session->reload();
    prompts.expect("2 השורות", Answer::Yes);
    deleteAllLines(*session);
    EXPECT_EQ(std::pair(file.count(), emptied), std::pair(2, 1));
    session->addLine();
    EXPECT_EQ(session->pendingRow(), 0);
}

TEST_F(SessionEditingTest, APolicyLocksRefusesAndJoinsTheTransaction)
{
    bool agrees = false;
    open({.lock = LedgerPolicy::Lock::BadLines,
          .syncTargetDate = day("31/01/2024"),
          .reordersAtOnce = true,
          .mayChange = [](const Line&, Column column,
                          EditWay) { return column == Column::Comment ? std::optional(false) : std::nullopt; },
          .confirmChange = [&](const Line&, const Line&) { return agrees; },
          .afterStoring =
              [&](const Line&, const Line& after) {
                  if (after.out == 13)
                      file.exec("UPDATE missing SET x = 1");
              }});
    EXPECT_TRUE(session->mayChange({2, Column::Out}, EditWay::Typing));
    EXPECT_FALSE(session->mayChange({2, Column::Out}, EditWay::Paste));
    EXPECT_FALSE(session->mayChange({2, Column::Comment}, EditWay::Typing));
    prompts.expect("מתאריך ההתאמה, שהוא 31/01/2024");
    EXPECT_EQ(set(2, Column::Date, "31/01/2024"), Refused);
    EXPECT_EQ(set(2, Column::Out, "1"), Declined);

    agrees = true;
    prompts.expect("");
    EXPECT_EQ(set(2, Column::Out, "13"), Refused);
    EXPECT_EQ(file.field<double>(3, "out"), 300);

    session->moveTo({2, Column::Date});
    set(2, Column::Date, "01/03/2024");
    EXPECT_EQ(texts(Column::Balance), "1,000.00|800.00|1,300.00|1,000.00");
    EXPECT_EQ(session->cursor().row, 3);
}

TEST_F(SessionEditingTest, ALineWithoutADateHoldsTheCursorOnceExceptInAListOfBadLines)
{
    file.set(4, "date", QVariant());
    for (const bool listsBadLines : {false, true}) {
        open({.listsBadLines = listsBadLines});
        session->moveTo({0});
        if (!listsBadLines)
            prompts.expect("יש למלא תאריך");
        EXPECT_EQ(session->moveTo({2}), listsBadLines);
    }
    EXPECT_EQ(set(0, Column::Date, "01/03/2024"), Stored);

    // A window that may only read asks for the date as well, once.
    file.set(4, "date", QVariant());
    DataFile readOnly(file.path(), DataFile::Access::ReadOnly);
    open(readOnly);
    session->moveTo({0});
    prompts.expect("יש למלא תאריך");
    EXPECT_FALSE(session->moveTo({2}));
    EXPECT_TRUE(session->moveTo({2}));
    session.reset();

    // Sent back to the date, the user may go on at the next move; a move within the line asks again after it.
    open();
    session->moveTo({0});
    prompts.expect("יש למלא תאריך");
    EXPECT_FALSE(session->moveTo({2}));
    EXPECT_EQ(session->cursor(), (Cell{0, Column::Date}));
    EXPECT_TRUE(session->moveTo({0, Column::Details}));
    prompts.expect("יש למלא תאריך");
    EXPECT_FALSE(session->moveTo({2}));
    EXPECT_TRUE(session->moveTo({2}));
    EXPECT_EQ(session->cursor().row, 2);
}

TEST_F(SessionEditingTest, AnEditIsPairedAutomatically)
{
    setFileDefault(file, "AutoPairMethod", "details");
    file.addRow("autoPair", {{"fldText", "פז"}, {"isIncome", 0}, {"kind", "-3"}, {"typenum", "199999"}});
    const qint64 later = file.add({.date = "25/02/2024", .amount = -50, .detail = "פז"});
    open();
    set(2, Column::Details, "פז");
    set(3, Column::Details, "פז");
    EXPECT_EQ(stored(3, "kind, TypeNum"), "-3|101001");
    EXPECT_EQ(stored(4, "kind"), "+1");
    // An emptied reference date that the line lacks changes nothing; a blank one clears it and pairs the line.
    EXPECT_EQ(set(4, Column::RefDate, ""), Unchanged);
    EXPECT_EQ(stored(later, "kind"), "-0");
    EXPECT_EQ(set(4, Column::RefDate, " "), Stored);
    EXPECT_EQ(stored(later, "kind"), "-3");
}

TEST_F(SessionEditingTest, AnAmountOnABudgetsOtherSideAsksInAPlainBoxBeforeItEndsTheBudget)
{
    const qint64 budget = addBudget("29/02/2024", 100);
    open();
    prompts.expect("פעולה זו תביא לביטול שורת התקציב ולהפיכתה לשורה רגילה", Answer::Cancel);
    EXPECT_EQ(set(4, Column::In, "50"), Declined);
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
    prompts.expect("פעולה זו תביא לביטול שורת התקציב ולהפיכתה לשורה רגילה");
    EXPECT_EQ(set(4, Column::In, "50"), Stored);
    EXPECT_EQ(stored(budget, "IndTzefi, TzefiID IS NULL, realtzefi IS NULL, [in], out"), "0|1|1|50|0");
}

TEST_F(SessionEditingTest, AReferenceDateClearedOnADuplicateIsNotStoredWithIt)
{
    file.set(3, "refDate", "2024-02-01");
    open();
    session->moveTo({2});
    session->duplicateLine();
    const int copy = *session->pendingRow();
    EXPECT_EQ(text(copy, Column::RefDate), "01/02/2024");
    // Its emptied date gives way to today's.
    EXPECT_NE(session->rows().lineAt(copy)->date, clock.today());
    EXPECT_EQ(set(copy, Column::Date, ""), Stored);
    EXPECT_EQ(session->rows().lineAt(copy)->date, clock.today());
    EXPECT_EQ(set(copy, Column::RefDate, ""), Stored);
    EXPECT_EQ(text(copy, Column::RefDate), "");
    ASSERT_TRUE(session->finishEditing());
    EXPECT_EQ(stored(5, "refDate IS NULL"), "1");
}

TEST_F(SessionEditingTest, ADetailRowNeverReachesHistoryAndLeavesItsSummaryWithANewDate)
{
    open({.isSummaryDetails = true});
    prompts.expect("שורה זו אינה יכולה להיות מועברת");
    EXPECT_EQ(set(2, Column::Date, "10/01/2024"), Declined);
    EXPECT_EQ(set(2, Column::Date, "11/01/2024"), Stored);
    EXPECT_EQ(file.field<int>(3, "summaryid"), -1);
}

} // namespace
} // namespace pekova::test
