#include "entry/ConstantSeries.h"
#include "entry/ui/ConstantCommands.h"
#include "ledger/Budget.h"
#include "ledger/ResetLine.h"
#include "support/Grids.h"
#include "support/MainWindowTest.h"
#include "support/PdfText.h"
#include "support/Popups.h"

#include <QScreen>

namespace pekova::test {
namespace {

/// Budget lines and recurring transactions, from the main window.
class PlanningTest : public MainWindowTest {
protected:
    using Script = std::function<void(QWidget&)>;

    PlanningTest() { file.addResetLine("31/12/2025", 5000); }

    void addMonthly(const QString& from, const QString& to, double expense, const QString& detail,
                    bool isBudget = false)
    {
        ConstantSeries(file, services)
            .add({.line = {.kind = Kind{Side::Expense, 1},
                           .date = day(from),
                           .detail = detail,
                           .out = expense,
                           .typeNum = 100001,
                           .isBudget = isBudget},
                  .toDate = day(to)});
    }
    QString series(const QString& columns) const
    {
        return file.rows("SELECT " + columns + " FROM pekova WHERE kind = '-1' ORDER BY date").join(u' ');
    }
    QString expenses() const { return series("CAST([out] AS INT)"); }
    QString expenseAt(int row) const { return pekova::cellText(window->session(), {row, Column::Out}); }

    static QTableView& listOf(QWidget& dialog) { return child<QTableView>(dialog, "msfgConstant"); }
    static void expectListAgain()
    {
        expectDialog("frmSelectConstantLine", [](QWidget& list) { list.close(); });
    }
    /// Opens the first transaction of the list.
    void edit(const Script& script)
    {
        expectDialog("frmSelectConstantLine", [&](QWidget& list) {
            expectDialog("frmConstantTransactions", script);
            doubleClickCell(listOf(list), 0, 5);
        });
        pressRibbon("btnEditConst");
    }
    void subtract(int row)
    {
        select(row, Column::Details);
        expectDialog("frmSelectBudgetLine", [](QWidget& picker) {
            clickCell(child<QTableView>(picker, "msfgBudget"), 0, 2);
            screenshot(picker, "budget-picker");
            press(picker, Qt::Key_Return);
        });
        press(*window, Qt::Key_F9);
    }
};

TEST_F(PlanningTest, ABudgetLineAbsorbsActualLines)
{
    for (const auto& [date, amount] : {std::pair{"02/02/2026", -300}, {"03/02/2026", -900}, {"04/02/2026", -50}})
        file.add(date, amount, "תדלוק");
    const qint64 budget = file.add("31/03/2026", -1000, "תקציב דלק");
    open();
    select(0, Column::Details);
    prompts.expect("אינה מאוחרת משורת האיפוס");
    pressRibbon("btnBudget");
    select(4, Column::Details);
    expectDialog("frmBudgetLine", [](QWidget& dialog) {
        EXPECT_FALSE(child(dialog, "cmdDetails").isEnabled());
        click(dialog, "chkBudgetLine");
        // Before it is stored, the line is shown as the budget that it is to be, with nothing subtracted from it.
        expectPopup([](Popup popup) {
            EXPECT_EQ(popup.window.session().rows().count(), 0);
            for (const char* strip : {"msfgBudget0", "msfgBudget1"})
                EXPECT_EQ(cellText(child<GridView>(popup.window, strip), 0, toInt(Column::Out)), "1,000.00") << strip;
            screenshot(popup.window, "budget-details-proposed");
            popup.click("cmdOk");
        });
        click(dialog, "cmdDetails");
        click(dialog, "cmdOk");
    });
    pressRibbon("btnBudget");
    EXPECT_EQ(file.field<qint64>(budget, "TzefiID"), budget);

    subtract(1);
    EXPECT_EQ(expenseAt(4), "700.00");
    subtract(2);
    EXPECT_EQ(expenseAt(4), "0.00");
    EXPECT_EQ(file.field<double>(budget, "realtzefi"), -200);
    select(3, Column::Details);
    prompts.expect("אין שורות תקציב הוצאה");
    press(*window, Qt::Key_F9);

    select(4, Column::Details);
    expectDialog("frmBudgetLine", [](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "lblSum"), "1,000.00");
        screenshot(dialog, "budget-line");
        click(dialog, "cmdCancel");
    });
    pressRibbon("btnBudget");

    select(1, Column::Details);
    expectDialog("frmAssociatedBudgetLine", [&](QWidget& dialog) {
        screenshot(dialog, "budget-associated");
        prompts.expect("ההורדה בוטלה");
        click(dialog, "cmdCancelSubtraction");
    });
    press(*window, Qt::Key_F9);
    EXPECT_EQ(expenseAt(4), "100.00");
    EXPECT_EQ(pekova::cellText(window->session(), {4, Column::Balance}), "3,650.00");
    window->session().setField({2, Column::Out}, "400");
    EXPECT_EQ(expenseAt(4), "600.00");

    select(4, Column::Details);
    expectDialog("frmBudgetLine", [&](QWidget& dialog) {
        click(dialog, "chkBudgetLine");
        prompts.expect("לבטל את שורת התקציב", Answer::Yes);
        click(dialog, "cmdOk");
    });
    pressRibbon("btnBudget");
    select(2, Column::Details);
    prompts.expect("נמחקה, הועברה או בוטלה");
    pressRibbon("btnShowBudgetLine");
}

TEST_F(PlanningTest, ABudgetWhoseKindHasNoSignKeepsItsAmountsWhenASubtractionIsCancelled)
{
    const qint64 budget = file.add("31/03/2026", -1000, "תקציב דלק");
    const qint64 spent = file.add("02/02/2026", -300, "תדלוק");
    Budget(file, clock).mark({.id = budget}, AutoReduction::None);
    Budget(file, clock).subtract({.id = spent}, budget);
    open();
    // Written by another program, after the window read its lines.
    file.set(budget, "kind", "1");
    select(1, Column::Details);
    expectDialog("frmAssociatedBudgetLine", [&](QWidget& dialog) { click(dialog, "cmdCancelSubtraction"); });
    // Read again, the budget line itself is shown in its side's general kind.
    prompts.expect("נמצאה שורה ללא סיווג חוקי");
    prompts.expect("budget kind error", Answer::Ok, [&] { EXPECT_EQ(prompts.lastTitle(), " "); });
    prompts.expect("ההורדה בוטלה");
    press(*window, Qt::Key_F9);
    EXPECT_EQ(std::pair(prompts.lastTitle(), prompts.lastIcon()), std::pair(u"ביטול הורדה"_s, Message::Icon::None));
    EXPECT_EQ(file.rows(u"SELECT [out], realtzefi FROM pekova WHERE id = %1"_s.arg(budget)), QStringList{"700|700"});
    EXPECT_TRUE(file.rows(u"SELECT LinkTzefiID FROM pekova WHERE id = %1"_s.arg(spent)).value(0).isEmpty());
}

TEST_F(PlanningTest, AFlaggedBudgetIsProposedAndGetsADeletedLineBack)
{
    const qint64 budget = file.add("31/03/2026", -1000, "תקציב דלק");
    Budget(file, clock).mark({.id = budget}, AutoReduction::ManualLines);
    file.add("02/02/2026", -300, "תדלוק");
    open();
    select(1, Column::Details);
    expectDialog("frmSelectBudgetLine", [](QWidget& picker) { press(picker, Qt::Key_Return); });
    press(*window, Qt::Key_F9);
    EXPECT_EQ(file.field<double>(budget, "out"), 700);

    prompts.expect("למחוק", Answer::Yes);
    click(*window, "uctlDelete");
    EXPECT_EQ(file.field<double>(budget, "out"), 1000);
}

TEST_F(PlanningTest, ANumberedSeriesIsAddedByCount)
{
    open();
    expectDialog("frmConstantTransactions", [&](QWidget& dialog) {
        prompts.expect("יש למלא תאריך התחלה");
        click(dialog, "cmdOK");
        prompts.expect("הערך בסיווג אינו תואם את הרשימה");
        fill(dialog, "txtKind", "99\t");
        EXPECT_EQ(textOf(dialog, "txtKind"), "+99");
        EXPECT_EQ(focusName(dialog), "txtKind");
        fill(dialog, "txtKind", "-1\n310126");
        click(dialog, "obNumOfTransactions");
        // Enter on the step opens its list, and Enter there goes on with the step chosen.
        type(dialog, "6\n\n");
        QAbstractItemView* steps = child<QComboBox>(dialog, "txtJump").view();
        ASSERT_TRUE(steps->isVisible());
        press(*steps, Qt::Key_Return);
        settle();
        EXPECT_EQ(focusName(dialog), "txtConfirm");
        type(dialog, "1001\nשכירות\n\n500");
        click(dialog, "chkIsConfirmIncrementing");
        click(dialog, "chkIsCommentIncrementing");
        screenshot(dialog, "constant");
        // Every week's line would stand on the month's end, so no end date gives six of them.
        chooseItem(dialog, "txtJump", "שבוע");
        click(dialog, "chkEndOfMonth");
        prompts.expect("בקפיצות של יום או שבוע עם סוף חודש יש למלא תאריך סיום");
        click(dialog, "cmdOK");
        EXPECT_EQ(focusName(dialog), "txtNumOfTransactions");
        EXPECT_EQ(file.count("ConstantLines"), 0);
        click(dialog, "chkEndOfMonth");
        chooseItem(dialog, "txtJump", "חודש");
        child(dialog, "chkSaveInDB").setFocus();
        press(dialog, Qt::Key_Return);
        EXPECT_EQ(focusName(dialog), "chkBudgetLine");
        click(dialog, "cmdOK");
    });
    pressRibbon("btnAddConst");
    EXPECT_EQ(file.rows("SELECT TDate FROM ConstantLines").join(u' '), "2026-06-30");
    EXPECT_EQ(series("strftime('%d/%m', date), strftime('%d/%m', origDate), confirm"),
              "01/02|31/01|1001 01/03|28/02|1002 29/03|28/03|1003 28/04|28/04|1004 28/05|28/05|1005 28/06|28/06|1006");
    EXPECT_EQ(pekova::cellText(window->session(), {6, Column::Comment}), "תשלום 6 מתוך 6");
}

TEST_F(PlanningTest, AStepThatIsNoneOfTheListIsRefusedAndTheWarningComesEveryOtherTime)
{
    open();
    expectDialog("frmConstantTransactions", [&](QWidget& dialog) {
        auto& step = child<QComboBox>(dialog, "txtJump");
        step.setFocus();
        step.clearEditText();
        prompts.expect("גודל הקפיצה שמילאת אינו חוקי");
        type(dialog, "שבועיים\t");
        settle();
        EXPECT_EQ(focusName(dialog), "txtJump");
        press(dialog, Qt::Key_Tab);
        settle();
        EXPECT_EQ(focusName(dialog), "txtJump");
        EXPECT_EQ(textOf(dialog, "txtJump"), "שבועיים");
        step.clearEditText();
        type(dialog, "שבוע\n");
        settle();
        EXPECT_EQ(focusName(dialog), "txtConfirm");
        click(dialog, "cmdCancel");
    });
    pressRibbon("btnAddConst");
}

TEST_F(PlanningTest, ABudgetSeriesIsEditedInPlace)
{
    addMonthly("15/01/2026", "15/03/2026", 1000, "דלק", true);
    const QString ids = series("id");
    for (int month = 0; const double amount : {-300, -1200})
        Budget(file, clock).subtract({.id = file.add("05/01/2026", amount)}, ids.split(u' ')[month++].toLongLong());
    const QString links = file.rows("SELECT LinkTzefiID FROM pekova").join(u' ');
    open();
    // No option closes the choice by its frame.
    const auto raiseTo = [&](const QString& amount, const QString& option) {
        edit([&](QWidget& dialog) {
            EXPECT_FALSE(child(dialog, "txtFromDate").isEnabled());
            fill(dialog, "txtOut", amount);
            for (const auto key : {Qt::Key_unknown, Qt::Key_Escape}) {
                expectDialog("frmConstantTransactionsDialog", [key](QWidget& choice) {
                    key == Qt::Key_Escape ? press(choice, key) : click(choice, "cmdCancel");
                });
                click(dialog, "cmdOK");
            }
            expectDialog("frmConstantTransactionsDialog", [&](QWidget& choice) {
                screenshot(dialog, "constant-edit");
                screenshot(choice, "constant-sum-update");
                expectListAgain();
                if (option.isEmpty()) {
                    choice.close();
                    return;
                }
                click(choice, option);
                click(choice, "cmdOk");
            });
            click(dialog, "cmdOK");
        });
        return series("CAST([out] AS INT), CAST(realtzefi AS INT)");
    };
    EXPECT_EQ(raiseTo("1100", "obUpdateSumBeforeTransactions"), "800|800 0|-100 1100|1100");
    EXPECT_EQ(raiseTo("1100", "obUpdateSumAfterTransactions"), "1100|1100 1100|1100 1100|1100");
    EXPECT_EQ(raiseTo("1200", {}), "1200|1200 1200|1200 1200|1200");
    EXPECT_EQ(series("id"), ids);
    EXPECT_EQ(file.rows("SELECT LinkTzefiID FROM pekova").join(u' '), links);
}

TEST_F(PlanningTest, TheBudgetOfASeriesIsLockedAndSoAreItsDetails)
{
    addMonthly("15/01/2026", "15/01/2026", 1000, "דלק", true);
    Budget(file, clock).subtract({.id = file.add("05/01/2026", -300)}, series("id").toLongLong());
    open();
    select(2, Column::Details);
    const auto expectDetails = [](bool mayChange) {
        expectDialog("frmGridDialog", [=](QWidget& details) {
            EXPECT_EQ(child(details, "uctlCancelSubtraction").isEnabled(), mayChange);
            details.close();
        });
    };
    expectDialog("frmBudgetLine", [&](QWidget& dialog) {
        EXPECT_FALSE(child(dialog, "cmdOk").isEnabled());
        expectDetails(false);
        click(dialog, "cmdDetails");
        click(dialog, "cmdCancel");
    });
    pressRibbon("btnBudget");
    expectDetails(true);
    pressRibbon("btnShowBudgetLine");
}

TEST_F(PlanningTest, TheListOfRecurringTransactionsPrintsThirtySixToAPage)
{
    for (int each = 0; each < 40; ++each)
        addMonthly("10/02/2026", "10/03/2026", 217, "ביטוח");
    open();
    std::vector<PdfPage> pages;
    expectDialog("frmSelectConstantLine", [&](QWidget& list) {
        expectPrint(pages);
        click(list, "cmdPrint");
        // As every list's, the preview stands over the list, 1000 by 600 where the screen has the room.
        expectDialog("frmPrintPreview", [&](QWidget& preview) {
            EXPECT_EQ(preview.size(), QSize(1000, 600).boundedTo(preview.screen()->availableSize() * 0.94));
            EXPECT_LE((preview.geometry().center() - list.geometry().center()).manhattanLength(), 40);
            click(preview, "cmdClose");
        });
        click(list, "cmdPrint");
        list.close();
    });
    pressRibbon("btnEditConst");
    ASSERT_EQ(pages.size(), 2);
    EXPECT_FALSE(pages[0].isLandscape);
    EXPECT_TRUE(pages[1].text.contains("רשימת פעולות קבועות"));
    EXPECT_EQ(pages[0].text.count("217.00"), 36);
    EXPECT_EQ(pages[1].text.count("217.00"), 4);
    EXPECT_FALSE(pages[0].text.contains("0.00"));
}

TEST_F(PlanningTest, EditingAndDeletingLeaveHistoryAlone)
{
    addMonthly("10/02/2026", "10/04/2026", 200, "ביטוח");
    updateIpus(file, day("10/02/2026"));
    open();
    edit([&](QWidget& dialog) {
        // The reference stands as stored, its blank too; only a converted line loses it.
        EXPECT_EQ(textOf(dialog, "txtConfirm"), " ");
        prompts.expect("במצב עריכה לא ניתן לשנות הוצאה להכנסה");
        fill(dialog, "txtIn", "5\n");
        fill(dialog, "txtOut", "250");
        prompts.expect("שורה אחת או יותר ימחקו ויוחלפו.", Answer::Cancel);
        click(dialog, "cmdOK");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
        EXPECT_EQ(expenses(), "200 200 200");
        prompts.expect("שורה אחת או יותר ימחקו ויוחלפו.");
        expectListAgain();
        click(dialog, "cmdOK");
    });
    EXPECT_EQ(expenses(), "200 250 250");
    edit([&](QWidget& dialog) {
        // The question stands under the program's usual title, as every message of the dialog does.
        prompts.expect("האם למחוק את הפעולה הקבועה", Answer::Ok, [&] { EXPECT_EQ(prompts.lastTitle(), QString()); });
        prompts.expect("אין פעולות קבועות במאגר");
        click(dialog, "cmdDelete");
    });
    EXPECT_EQ(series("date, ConstantLineNum ISNULL"), "2026-02-10|1");
}

TEST_F(PlanningTest, AConvertedLineThatIsKeptTurnsBlue)
{
    const qint64 original = file.add({.date = "05/01/2026", .amount = -80, .detail = "מנוי", .kind = "-1"});
    open();
    expectDialog("frmConstantTransactions", [&](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "txtFromDate") + textOf(dialog, "txtToDate") + textOf(dialog, "txtConfirm"), "");
        fill(dialog, "txtFromDate", "100226\n100326");
        prompts.expect("האם למחוק את השורה המקורית", Answer::No);
        click(dialog, "cmdOK");
    });
    choose(lineMenu(1, Column::Details), "mnuConvertToConstantLine");
    EXPECT_EQ(file.field<int>(original, "ownForeColor"), 16711680);
    EXPECT_EQ(series("date, CAST([out] AS INT)"), "2026-01-05|80 2026-02-10|80 2026-03-10|80");
}

TEST_F(PlanningTest, AnExtensionChangesOnlyTheAmountsThatWereTyped)
{
    addMonthly("10/02/2026", "10/03/2026", 200, "ביטוח");
    addMonthly("12/03/2026", "12/04/2026", 100.5, "ארנונה");
    open();
    expectDialog("frmSelectConstantLine", [&](QWidget& list) {
        QTableView& table = listOf(list);
        // A number left by the focus alone stands as typed until its cell is left.
        doubleClickCell(table, 0, 7);
        type(list, "12.6");
        child(list, "cmbMonth").setFocus();
        settle();
        EXPECT_EQ(cellText(table, 0, 7), "12.6");
        table.setCurrentIndex(table.model()->index(0, 5));
        EXPECT_EQ(cellText(table, 0, 7), "13.00");
        doubleClickCell(table, 0, 7);
        type(list, "250\n");
        // Enter goes on to the next cell, and edits none.
        EXPECT_EQ(table.currentIndex().column(), 8);
        EXPECT_FALSE(table.isPersistentEditorOpen(table.currentIndex()));
        // Only Enter or Tab leaves a text that is no number in the cell.
        doubleClickCell(table, 0, 7);
        type(list, "xyz");
        child(list, "cmbMonth").setFocus();
        settle();
        EXPECT_EQ(cellText(table, 0, 7), "250.00");
        doubleClickCell(table, 1, 7);
        type(list, "ab'c\n");
        table.sortByColumn(5, Qt::AscendingOrder);
        EXPECT_EQ(cellText(table, 0, 5), "ארנונה");
        EXPECT_EQ(cellText(table, 0, 7), "ab`c");
        prompts.expect("התאריך שבחרת אינו חוקי");
        click(list, "cmdOK");
        chooseItem(list, "cmbMonth", "05");
        chooseItem(list, "cmbYear", "2026");
        screenshot(list, "constant-list");
        prompts.expect("הארכת הפעולות הקבועות הושלמה בהצלחה");
        expectListAgain();
        click(list, "cmdOK");
    });
    pressRibbon("btnExtendConst");
    EXPECT_EQ(std::pair(prompts.lastTitle(), prompts.lastIcon()), std::pair(u" "_s, Message::Icon::Information));
    // An amount that was not typed keeps its agorot, though the list shows it whole.
    EXPECT_EQ(series("strftime('%d/%m', date), printf('%g', [out])"),
              "10/02|200 10/03|200 12/03|100.5 10/04|250 12/04|100.5 10/05|250 12/05|100.5");
    EXPECT_EQ(file.rows("SELECT DISTINCT TDate FROM ConstantLines").join(u' '), "2026-05-31");
}

TEST_F(PlanningTest, ACancelledShorteningChangesNothingAndClaimsNoSuccess)
{
    addMonthly("10/02/2026", "10/04/2026", 200, "ביטוח");
    open();
    expectDialog("frmSelectConstantLine", [&](QWidget& list) {
        clickCell(listOf(list), 0, 5);
        chooseItem(list, "cmbMonth", "02");
        chooseItem(list, "cmbYear", "2026");
        prompts.expect("ימחקו ויוחלפו", Answer::Cancel);
        expectListAgain();
        click(list, "cmdOK");
    });
    pressRibbon("btnExtendConst");
    EXPECT_EQ(expenses(), "200 200 200");
    EXPECT_EQ(file.rows("SELECT TDate FROM ConstantLines").join(u' '), "2026-04-10");
}

TEST_F(PlanningTest, TickedTransactionsAreDeletedAfterOneQuestion)
{
    addMonthly("10/02/2026", "10/03/2026", 200, "ביטוח");
    updateIpus(file, day("10/02/2026"));
    open();
    expectDialog("frmSelectConstantLine", [&](QWidget& first) {
        clickCell(listOf(first), 0, 0);
        prompts.expect("האם למחוק את הפעולות הקבועות המסומנות", Answer::Cancel);
        expectDialog("frmSelectConstantLine", [&](QWidget& second) {
            EXPECT_EQ(expenses(), "200 200");
            // The list is refilled without its marks, and its buttons stay as they were.
            EXPECT_TRUE(child(second, "cmdDel").isEnabled());
            prompts.expect("לא סומנו שורות");
            click(second, "cmdDel");
            EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
            clickCell(listOf(second), 0, 0);
            prompts.expect("האם למחוק את הפעולות הקבועות המסומנות");
            prompts.expect("אין פעולות קבועות במאגר");
            click(second, "cmdDel");
        });
        click(first, "cmdDel");
    });
    pressRibbon("btnExtendConst");
    EXPECT_EQ(series("date, ConstantLineNum ISNULL"), "2026-02-10|1");
}

TEST_F(PlanningTest, TheFilterListStartsFromItsTicksAndNeedsOne)
{
    addMonthly("10/02/2026", "10/03/2026", 200, "ביטוח");
    addMonthly("12/03/2026", "12/04/2026", 100, "ארנונה");
    open();
    expectDialog("frmSelectConstantLine", [&](QWidget& list) {
        // A filter that is on opens with OK at hand.
        EXPECT_TRUE(child(list, "cmdOK").isEnabled());
        clickCell(listOf(list), 1, 5);
        EXPECT_TRUE(child(list, "cmdOK").isEnabled());
        prompts.expect("יש לבחור פעולות קבועות לסינון");
        click(list, "cmdOK");
        clickCell(listOf(list), 0, 5);
        click(list, "cmdOK");
    });
    EXPECT_EQ(chooseConstantsToFilter(window, window->session(), file.path(), {2}), QSet<qint64>{1});
}

TEST_F(PlanningTest, EachListGivesItsColumnsTheirShareOfTheWidth)
{
    addMonthly("10/02/2026", "10/03/2026", 200, "ביטוח");
    open();
    // The share of the detail, tick and average columns, of the width that the columns fill.
    const auto shares = [](QWidget& list) {
        list.resize(1600, 600);
        settle();
        QTableView& table = listOf(list);
        QStringList shown;
        for (const int column : {5, 0, 8})
            shown.push_back(QString::number(std::lround(
                94.0 * (table.isColumnHidden(column) ? 0 : table.columnWidth(column)) / table.viewport()->width())));
        list.close();
        return shown.join(u' ');
    };
    QString edit, extend;
    expectDialog("frmSelectConstantLine", [&](QWidget& list) { edit = shares(list); });
    pressRibbon("btnEditConst");
    expectDialog("frmSelectConstantLine", [&](QWidget& list) { extend = shares(list); });
    pressRibbon("btnExtendConst");
    EXPECT_EQ(edit, "39 0 0");
    EXPECT_EQ(extend, "23 4 12");
}

TEST_F(PlanningTest, TheTransactionToEditIsChosenAgainAfterASort)
{
    addMonthly("10/02/2026", "10/03/2026", 200, "ביטוח");
    addMonthly("12/03/2026", "12/04/2026", 100, "ארנונה");
    open();
    expectDialog("frmSelectConstantLine", [&](QWidget& list) {
        clickCell(listOf(list), 1, 5);
        EXPECT_TRUE(child(list, "cmdOK").isEnabled());
        clickHeader(listOf(list), 5);
        settle();
        EXPECT_FALSE(child(list, "cmdOK").isEnabled());
        // A double click on a title sorts too, and leaves OK to close the list without a choice.
        QTableView& table = listOf(list);
        QTest::mouseDClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                           {table.columnViewportPosition(5) + table.columnWidth(5) / 2, 10});
        settle();
        click(list, "cmdOK");
    });
    pressRibbon("btnEditConst");
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(PlanningTest, AnEmptyGridAddsThroughTheDialog)
{
    open();
    LedgerView nothing;
    nothing.filter = [](const Line&) { return false; };
    window->session().setView(nothing);
    settle();
    expectDialog("frmAddLine", [&](QWidget& dialog) {
        fill(dialog, "txtDate", "100326");
        prompts.expect("השורה התווספה");
        click(dialog, "cmdOk");
    });
    click(*window, "uctlAddLine");
    EXPECT_EQ(file.rows("SELECT kind, TypeNum FROM pekova WHERE date = '2026-03-10'").join(u' '), "+0|500001");
}

} // namespace
} // namespace pekova::test
