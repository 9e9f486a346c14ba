#include "support/SessionTest.h"
#include "support/Windows.h"
#include "view/Replace.h"
#include "view/ui/FindDialog.h"

#include <QStandardItemModel>
#include <QTableView>

namespace pekova::test {
namespace {

class FindAndReplaceTest : public SessionTest {
protected:
    FindAndReplaceTest()
    {
        file.addType(101001, "דלק");
        file.addType(101002, "מוסך");
        file.addResetLine("31/12/2025", 1000, "z abc");
        fuel =
            file.add({.date = "01/02/2026", .amount = -1234.5, .detail = "abc abc", .kind = "-5", .typeNum = 101001});
        summary = file.add({.date = "02/02/2026",
                            .amount = -100,
                            .detail = "abc sum",
                            .typeNum = 101001,
                            .more = {{"is_summary", 1}, {"summaryid", 7}}});
        budget = addBudget("28/02/2026", 100);
        spent = file.add({.date = "03/02/2026", .amount = -100, .detail = "a abc", .more = {{"LinkTzefiID", budget}}});
        open();
    }

    FindResult find(const FindQuery& query, Direction direction = Direction::Forward)
    {
        SearchedLedger grid(*session);
        return findNext(grid, prompts, query, grid.cursor(), direction);
    }
    void replaceEvery(const Replacement& replacement, int offered, int replaced)
    {
        prompts.expectChoice(u"נמצאו %1 רשומות"_s.arg(offered), replacement.isOnlyBelowReset ? "אישור" : "החלף הכל");
        prompts.expect(replaced ? u"וביצעה %1 החלפות"_s.arg(replaced) : u"לא מצאה נתונים להחלפה"_s);
        replaceAll(*session, replacement);
    }

    qint64 fuel, summary, budget, spent;
};

TEST_F(FindAndReplaceTest, ValuesAreComparedByTheirColumn)
{
    const std::vector<std::pair<FindQuery, Column>> cases{
        {{"1234.5", searchedColumn(Column::Out)}, Column::Out},
        {{"1/2/26", searchedColumn(Column::Date)}, Column::Date},
        // A day and a month typed alone are of this year.
        {{"1/2", searchedColumn(Column::Date), {}, false, 2026}, Column::Date},
        {{"-5", searchedColumn(Column::Kind)}, Column::Kind},
        {{"דלק", searchedColumn(Column::Type), 101001}, Column::Type},
        {{"1,234.50"}, Column::Out},
        {{"01/02"}, Column::Date},
        {{"-5"}, Column::Kind},
        {{"דלק"}, Column::Type}};
    for (const auto& [query, column] : cases) {
        session->moveTo({0, Column::Comment});
        EXPECT_EQ(find(query), FindResult::Found);
        EXPECT_EQ(session->cursor(), (Cell{1, column})) << query.text.toStdString();
    }

    ColumnLayout columns = session->columns();
    columns.setShown(Column::Type, false);
    session->setColumns(columns);
    prompts.expect("החיפוש הגיע לשורה הראשונה. האם ברצונך להמשיך מהשורה האחרונה?");
    prompts.expect("לא נמצא הטקסט \"דלק\" בפקובה");
    find({"דלק"}, Direction::Backward);
}

TEST_F(FindAndReplaceTest, AValueIsFoundPastOtherValuesOfItsColumn)
{
    const std::vector<std::pair<QString, Cell>> cases{{"1234.5", {1, Column::Out}},
                                                      {"1000", {0, Column::In}},
                                                      {"01/02", {1, Column::OrigDate}},
                                                      {"-5", {1, Column::Kind}},
                                                      {"דלק", {2, Column::Type}}};
    for (const auto& [text, cell] : cases) {
        session->moveTo({4, Column::Kind});
        find({text}, Direction::Backward);
        EXPECT_EQ(session->cursor(), cell) << text.toStdString();
    }
}

TEST_F(FindAndReplaceTest, BelowTheResetLineGoesByDateUnderAnySort)
{
    session->sortLines({Column::Details, false});
    session->moveTo({4, Column::Details});
    prompts.expect("החיפוש הגיע לשורה האחרונה");
    find({"abc", searchedColumn(Column::Details), {}, true});
    EXPECT_EQ(session->currentLine()->detail, "abc sum");

    replaceEvery({Column::Details, "abc", "abc2", {}, {}, true}, 2, 2);
    EXPECT_EQ(file.rows("SELECT detail FROM pekova WHERE detail LIKE '%abc%' ORDER BY id"),
              QStringList({"z abc", "abc2 abc2", "abc sum", "a abc2"}));

    file.add("01/12/2025", 1);
    session->reload();
    session->setView({.filter = [&](const Line& line) { return session->isHistory(line.date); }});
    prompts.expect("השורות המופיעות במסך הן מעל שורת האיפוס");
    find({"abc", searchedColumn(Column::Details), {}, true});
}

TEST_F(FindAndReplaceTest, AmountsKeepTheirBudgetAndSpareSummariesAndBudgets)
{
    replaceEvery({Column::Out, "100", "130"}, 1, 1);
    EXPECT_EQ(texts(Column::Out), "0.00|1,234.50|100.00|130.00|70.00");
    EXPECT_EQ(file.field<double>(budget, "RealTzefi"), 70);

    const std::map<int, QString> refusals{{1, "למערכת הפקובה אין אפשרות למצוא התאמה"},
                                          {2, "אין אפשרות לבצע החלפה בשורת סיכום"},
                                          {4, "אין אפשרות להחליף סכום הכנסה או הוצאה בשורת תקציב"}};
    for (const auto& [row, message] : refusals) {
        session->moveTo({row, Column::Kind});
        prompts.expect(message);
        EXPECT_EQ(replaceOne(*session, {Column::Out, "100", "1"}), ReplaceResult::Refused);
    }
}

TEST_F(FindAndReplaceTest, ReplacingOneGoesOnToTheNextMatchOverTheEnd)
{
    session->moveTo({2, Column::Kind});
    replaceOne(*session, {Column::Type, "דלק", "מוסך", 101001, 101002});
    EXPECT_EQ(file.field<int>(summary, "TypeNum"), 101002);
    EXPECT_EQ(session->cursor(), (Cell{1, Column::Type}));
    EXPECT_EQ(file.field<int>(fuel, "TypeNum"), 101001);
}

TEST_F(FindAndReplaceTest, OnlyWhatWasWrittenIsReportedAndAFailureWritesNothing)
{
    session->setPolicy({.syncTargetDate = day("15/01/2026")});
    prompts.expectChoice("נמצאו 1 רשומות", "אישור");
    prompts.expect("ניתן לשנות את התאריך רק לתאריך מאוחר מתאריך ההתאמה");
    prompts.expect("לא מצאה נתונים להחלפה");
    replaceAll(*session, {Column::Date, "01/02/2026", "10/01/2026", {}, {}, true});

    file.exec(
        "CREATE TRIGGER stop BEFORE UPDATE ON pekova WHEN new.detail = 'a x' BEGIN SELECT RAISE(ABORT, 'full'); END");
    prompts.expectChoice("נמצאו 3 רשומות מתוכן 1", "החלף הכל");
    prompts.expect("full");
    replaceAll(*session, {Column::Details, "abc", "x"});
    EXPECT_EQ(file.field(fuel, "detail"), "abc abc");
    EXPECT_EQ(text(1, Column::Details), "abc abc");
}

TEST_F(FindAndReplaceTest, TheQuestionCountsTheFilesLinesWithoutRegardToCaseAndUnderAFilterTheShownOnes)
{
    file.add({.date = "04/02/2026", .amount = -5, .detail = "ABC"});
    session->reload();
    replaceEvery({Column::Details, "abc", "x"}, 4, 3);
    EXPECT_EQ(file.rows("SELECT detail FROM pekova ORDER BY id"),
              QStringList({"z x", "x x", "abc sum", "תקציב", "a x", "ABC"}));

    session->setView({.filter = [](const Line& line) { return line.detail != "x x"; }});
    replaceEvery({Column::Details, "x", "y"}, 2, 2);
    EXPECT_EQ(file.field(fuel, "detail"), "x x");
}

TEST_F(FindAndReplaceTest, ADateWithATimeOfDayIsFoundAndReplacedAsItsDay)
{
    // As conversion from older files keeps it.
    file.set(fuel, "date", "2026-02-01 15:00:00");
    session->reload();
    replaceEvery({Column::Date, "01/02/2026", "05/02/2026"}, 1, 1);
    EXPECT_EQ(file.field(fuel, "date"), "2026-02-05");
}

TEST_F(FindAndReplaceTest, AReplacementThatTheLedgerRefusesIsToldAsATypedEditIs)
{
    session->setPolicy({.isSummaryDetails = true});
    const QString refusal = "לא ניתן לשנות פירוט בשורת סיכום";
    session->moveTo({1, Column::Details});
    prompts.expect(refusal);
    replaceOne(*session, {Column::Details, "abc", "x"});

    prompts.expectChoice("נמצאו 3 רשומות", "החלף הכל");
    for (int line = 0; line < 3; ++line)
        prompts.expect(refusal);
    prompts.expect("לא מצאה נתונים להחלפה");
    replaceAll(*session, {Column::Details, "abc", "x"});
    EXPECT_EQ(file.field(fuel, "detail"), "abc abc");
}

TEST_F(FindAndReplaceTest, AFilterLimitsReplaceAllToTheShownLines)
{
    session->setView({.filter = [](const Line& line) { return line.detail != "abc abc"; }});
    replaceEvery({Column::Details, "abc", "q"}, 2, 2);
    EXPECT_EQ(file.rows("SELECT detail FROM pekova ORDER BY id"),
              QStringList({"z q", "abc abc", "abc sum", "תקציב", "a q"}));
}

/// A reset line and thirty lines after it, one a day, so that a search runs far past the row it starts from. The
/// word is in the comment of the ninth line and the last, and in the details of the seventeenth, whose reference is
/// also its number; each line's row is its day.
class LongLedgerFindTest : public SessionTest {
protected:
    LongLedgerFindTest()
    {
        file.addResetLine("31/12/2025", 1000);
        for (int day = 1; day <= lastRow; ++day) {
            const bool isGarage = day == 17;
            file.add({.date = u"%1/01/2026"_s.arg(day, 2, 10, QChar(u'0')),
                      .amount = -double(day),
                      .detail = isGarage ? u"מוסך 5012"_s : u"ספק %1"_s.arg(day),
                      .confirm = isGarage ? u"5012"_s : u" "_s,
                      .more = {{"comment", day == 9 || day == lastRow ? u"מוסך"_s : u" "_s}}});
        }
        open();
    }

    Cell found(const QString& text, Cell from, Direction direction = Direction::Forward)
    {
        session->moveTo(from);
        SearchedLedger grid(*session);
        EXPECT_EQ(findNext(grid, prompts, {text}, grid.cursor(), direction), FindResult::Found);
        return session->cursor();
    }

    static constexpr int lastRow = 30;
};

TEST_F(LongLedgerFindTest, EveryColumnIsSearchedRowByRowInTheDirectionOfTheSearch)
{
    struct Case {
        QString text;
        Cell from;
        Direction direction;
        Cell match;
    };
    const std::vector<Case> cases{
        {"מוסך", {0, Column::Kind}, Direction::Forward, {9, Column::Comment}},
        {"מוסך", {9, Column::Comment}, Direction::Forward, {17, Column::Details}},
        {"5012", {9, Column::Comment}, Direction::Forward, {17, Column::Confirm}},
        {"5012", {17, Column::Confirm}, Direction::Forward, {17, Column::Details}},
        {"5012", {lastRow, Column::Kind}, Direction::Backward, {17, Column::Details}},
        {"5012", {17, Column::Details}, Direction::Backward, {17, Column::Confirm}},
        {"מוסך", {17, Column::Details}, Direction::Forward, {lastRow, Column::Comment}},
        {"מוסך", {lastRow, Column::Kind}, Direction::Backward, {17, Column::Details}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(found(each.text, each.from, each.direction), each.match) << each.text.toStdString();

    prompts.expect("החיפוש הגיע לשורה האחרונה");
    EXPECT_EQ(found("מוסך", {lastRow, Column::Comment}), (Cell{9, Column::Comment}));
    prompts.expect("החיפוש הגיע לשורה הראשונה");
    EXPECT_EQ(found("מוסך", {9, Column::Comment}, Direction::Backward), (Cell{lastRow, Column::Comment}));
}

TEST_F(LongLedgerFindTest, OneColumnIsSearchedForItsTextOrTheSameValue)
{
    const std::vector<std::pair<FindQuery, Cell>> cases{
        {{"מוסך", searchedColumn(Column::Details)}, {17, Column::Details}},
        {{"מוסך", searchedColumn(Column::Comment)}, {9, Column::Comment}},
        {{"5012.00", searchedColumn(Column::Confirm)}, {17, Column::Confirm}},
    };
    for (const auto& [query, match] : cases) {
        session->moveTo({0, Column::Kind});
        SearchedLedger grid(*session);
        EXPECT_EQ(findNext(grid, prompts, query, grid.cursor(), Direction::Forward), FindResult::Found);
        EXPECT_EQ(session->cursor(), match) << query.text.toStdString();
    }
}

TEST_F(LongLedgerFindTest, HiddenColumnsFilteredLinesAndTotalsAreNotSearched)
{
    ColumnLayout columns = session->columns();
    columns.setShown(Column::Comment, false);
    session->setColumns(columns);
    EXPECT_EQ(found("מוסך", {0, Column::Kind}), (Cell{17, Column::Details}));

    columns.setShown(Column::Comment, true);
    session->setColumns(columns);
    // A total after every ten days, whose details hold the word too.
    session->setView(
        {.filter = [](const Line& line) { return line.detail != "מוסך 5012"; },
         .subTotals = SubTotals{[](const Line& line) { return u"מוסך %1"_s.arg(line.date->day() / 10); }}});
    ASSERT_EQ(text(11, Column::Details), "סה\"כ ל: מוסך 0");
    ASSERT_EQ(text(10, Column::Comment), "מוסך");
    EXPECT_EQ(found("מוסך", {10, Column::Comment}), (Cell{33, Column::Comment}));
    EXPECT_EQ(session->currentLine()->date, day("30/01/2026"));
    prompts.expect("החיפוש הגיע לשורה האחרונה");
    prompts.expect("לא נמצא הטקסט \"5012\" בפקובה");
    session->moveTo({0, Column::Kind});
    SearchedLedger grid(*session);
    EXPECT_EQ(findNext(grid, prompts, {"5012"}, grid.cursor(), Direction::Forward), FindResult::NotFound);
}

/// More amounts than a search keeps a table of: nine thousand of them, ten to a hundred, each on a line of its own on
/// the first day, and then the first and the last again on the second day. Each line's row follows its amount.
class ManyAmountsFindTest : public SessionTest {
protected:
    ManyAmountsFindTest()
    {
        file.addResetLine("31/12/2025", 1000);
        file.exec("BEGIN");
        for (int agorot = 1000; agorot < 10'000; ++agorot)
            file.add("01/01/2026", -agorot / 100.0);
        file.add("02/01/2026", -10);
        file.add("02/01/2026", -99.99);
        file.exec("COMMIT");
        open();
    }

    int foundRow(const QString& text, int fromRow)
    {
        session->moveTo({fromRow, Column::Out});
        SearchedLedger grid(*session);
        EXPECT_EQ(findNext(grid, prompts, {text, searchedColumn(Column::Out)}, grid.cursor(), Direction::Forward),
                  FindResult::Found);
        return session->cursor().row;
    }
};

TEST_F(ManyAmountsFindTest, AnAmountIsFoundWhetherItCameBeforeOrAfterTheAmountsThatTheSearchKeeps)
{
    // Met first among the amounts that the search keeps, and met again long after they filled its table.
    EXPECT_EQ(foundRow("10.00", 1), 9001);
    // Met only after the table filled, once and then again.
    EXPECT_EQ(foundRow("99.99", 0), 9000);
    EXPECT_EQ(foundRow("99.99", 9000), 9002);
}

TEST_F(FindAndReplaceTest, AListIsSearchedFromItsFirstRow)
{
    QStandardItemModel rows;
    rows.appendRow({new QStandardItem("1,200.00"), new QStandardItem("שכר"), new QStandardItem("1,200.00")});
    QTableView list;
    list.setModel(&rows);
    showWindow(list);
    showListFind(&list, services, list, {.firstColumn = 1, .lastColumn = 2, .amountColumns = {2}}, "פעולות הקבועות");
    settle();
    QWidget& dialog = *findWindow("frmFind");
    type(dialog, "1200\n");
    EXPECT_EQ(list.currentIndex(), rows.index(0, 2));
    // A match moves the dialog out of the list's window, to its right.
    EXPECT_GT(dialog.frameGeometry().left(), list.frameGeometry().right());

    prompts.expect("החיפוש הגיע לשורה האחרונה");
    prompts.expect("לא נמצא הטקסט \"x`\" בפעולות הקבועות");
    fill(dialog, "txtWhat", "x'\n");
}

} // namespace
} // namespace pekova::test
