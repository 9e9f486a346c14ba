#include "drilldown/PopupTest.h"
#include "ledger/CellColours.h"
#include "support/Grids.h"
#include "support/NoSpreadsheetProgram.h"
#include "support/OpenedFiles.h"
#include "support/Workbooks.h"
#include "widgets/ScreenFit.h"
#include "workbook/ui/SheetExport.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace pekova::test {
namespace {

using testing::ElementsAre;

class BudgetDetailsTest : public PopupTest {
protected:
    /// 1,000, less 150 in the ledger and 250 behind a summary.
    BudgetDetailsTest() : budget(addBudget(600, "תקציב \"דלק\""))
    {
        file.add({.date = "05/03/2024",
                  .amount = -150,
                  .detail = "פז",
                  .more = {{"LinkTzefiID", budget}, {"memo", "סגול"}, {"zee", "coord4"}, {"ownForeColor", 0xff0000}}});
        addSummary(0, {{"LinkTzefiID", budget}});
    }

    QString stored() const { return file.rows(u"SELECT [out], realtzefi FROM pekova WHERE IndTzefi"_s).join(u' '); }

    const qint64 budget;
};

TEST_F(BudgetDetailsTest, UndoingASubtractionGivesItsAmountBack)
{
    const PopupResult result = show(BudgetLines{budget}, [&](Popup popup) {
        screenshot(popup.window, "drilldown-budget");
        EXPECT_EQ(popup.window.windowTitle(), "פרטי שורת התקציב");
        EXPECT_EQ(popup.commands(), "Refresh CancelSubtraction Print SaveTo Help");
        EXPECT_EQ(popup.text("lblTotalExpense"), "400.00");
        EXPECT_EQ(popup.strips(), "1,000.00|600.00");
        // Each strip holds one row of the grid's height; the upper strip is 23 pixels high and the lower one 25.
        EXPECT_EQ(popup.strip(0).rowHeight(0), popup.grid().rowHeight(0));
        EXPECT_EQ(popup.strip(0).parentWidget()->height(), 23);
        EXPECT_EQ(popup.strip(1).parentWidget()->height(), 25);
        // On white in the text colour of the line's rules, whatever colour the line's memo names.
        const LedgerSession& session = popup.window.session();
        QList<QColor> marks;
        for (int row = 0; row < 2; ++row) {
            marks << cellColours(session, {row, Link}).text;
            EXPECT_EQ(cellColours(session, {row, Link}).background, QColor(Qt::white));
        }
        EXPECT_EQ(marks.count(QColor(0, 0, 255)), 1);
        EXPECT_EQ(marks.count(QColor(Qt::black)), 1);

        // An income takes the line to the other side and off the budget; undoing that puts it back.
        popup.enter(0, In, "20\n");
        EXPECT_EQ(popup.texts(Link), "שורה מפחיתה|שורה מפחיתה");
        EXPECT_EQ(popup.strips(), "1,000.00|750.00");
        press(popup.window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(popup.texts(Link), "שורה מפחיתה|שורה מפחיתה");
        EXPECT_EQ(popup.strips(), "1,000.00|600.00");

        prompts.expect("ההורדה בוטלה");
        popup.click("uctlCancelSubtraction");
        EXPECT_EQ(popup.texts(Out), "250.00");
        EXPECT_EQ(popup.strips(), "1,000.00|750.00");
        popup.click("cmdOk");
    });
    EXPECT_TRUE(result.isAccepted && result.dataChanged);
    EXPECT_EQ(stored(), "750|750");
    // The line given back no longer carries the mark of the budget's details.
    EXPECT_THAT(file.rows("SELECT zee, LinkTzefiID IS NULL FROM pekova WHERE detail = 'פז'"), ElementsAre(" |1"));
    EXPECT_FALSE(file.isInTransaction());
}

TEST_F(BudgetDetailsTest, AnOverspentBudgetGetsAnAmountBackOnWhatRemainsNotOnTheZeroItShows)
{
    file.set(budget, "out", 0);
    file.set(budget, "realtzefi", -200);
    show(BudgetLines{budget}, [&](Popup popup) {
        prompts.expect("ההורדה בוטלה");
        popup.click("uctlCancelSubtraction");
        popup.click("cmdOk");
    });
    EXPECT_EQ(stored(), "0|-50");
}

TEST_F(BudgetDetailsTest, ItsLinesComeByDateAndThenByTheirKindsAsWritten)
{
    for (const auto& [kind, amount, detail] : {std::tuple{"-2", -50.0, "ב"}, {"+1", 20.0, "א"}})
        file.add({.date = "05/03/2024",
                  .amount = amount,
                  .detail = detail,
                  .kind = kind,
                  .more = {{"LinkTzefiID", budget}}});
    show(BudgetLines{budget}, [&](Popup popup) {
        // As written, "+1" comes before "-0" and "-2"; the summary's row of 12/03 comes last.
        EXPECT_EQ(popup.texts(Details), "א|פז|ב|ויזה");
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, AsItsProcesssOwnWindowASubtractionIsGivenBackByTheButtonBesideOkOrItsKey)
{
    context.isProcessWindow = true;
    const PopupResult result = show(BudgetLines{budget}, [&](Popup popup) {
        EXPECT_EQ(popup.commands(), "Refresh Print SaveTo Help");
        auto& giveBack = child<QPushButton>(popup.window, "cmdSubt1");
        EXPECT_EQ(giveBack.text(), "בטל הורדה");
        EXPECT_EQ(giveBack.parentWidget(), child(popup.window, "cmdOk").parentWidget());
        screenshot(popup.window, "drilldown-budget-give-back");
        // Without a word: the line leaves the list.
        giveBack.click();
        EXPECT_EQ(popup.texts(Out), "250.00");
        EXPECT_EQ(popup.strips(), "1,000.00|750.00");
        press(popup.grid(), Qt::Key_F9);
        EXPECT_EQ(popup.window.session().rows().count(), 0);
        EXPECT_EQ(popup.strips(), "1,000.00|1,000.00");
        popup.click("cmdOk");
    });
    EXPECT_TRUE(result.isAccepted);
    EXPECT_EQ(stored(), "1000|1000");
}

TEST_F(BudgetDetailsTest, AsItsProcesssOwnWindowItOpensOnFifteenRowsAndOnItsColumnsUpToTheTypeHoweverFewItsLines)
{
    // Opened from another window, it opens on as few rows as its lines need, six at least.
    show(BudgetLines{budget}, [&](Popup popup) {
        EXPECT_EQ(popup.rowsShown(), 5);
        popup.click("cmdCancel");
    });
    context.isProcessWindow = true;
    show(BudgetLines{budget}, [&](Popup popup) {
        screenshot(popup.window, "drilldown-budget-own-window");
        EXPECT_EQ(popup.window.session().rows().count(), 2);
        EXPECT_EQ(popup.rowsShown(), 15);
        const GridView& grid = popup.grid();
        const int screenWidth = popup.window.screen()->size().width();
        if (screenWidth == 800) {
            // A screen of that width gives it all of its width but 4 pixels, beside its frame.
            EXPECT_EQ(fittingSize(popup.window, {screenWidth, 600}).width() - popup.window.width(), 4);
        } else {
            // Otherwise every column up to the type is in view, and the window is 20 pixels wider than its grid.
            int columns = 0;
            for (int column = 0; column <= toInt(Type); ++column)
                columns += grid.isColumnHidden(column) ? 0 : grid.columnWidth(column);
            EXPECT_EQ(popup.window.width(),
                      columns + 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width() + 20);
            EXPECT_GE(grid.visualRect(grid.model()->index(0, toInt(Type))).left(), 0);
        }
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, TheBalanceColumnKeepsTheWidthOfItsSettingWithoutAHeaderAndTheStripsHaveNone)
{
    settings.setValue("fields", "Balance", "y 80");
    // Over another window the balance column is not shown at all.
    show(BudgetLines{budget}, [&](Popup popup) {
        EXPECT_TRUE(popup.grid().isColumnHidden(toInt(Balance)));
        popup.click("cmdCancel");
    });
    context.isProcessWindow = true;
    show(BudgetLines{budget}, [&](Popup popup) {
        const GridView& grid = popup.grid();
        EXPECT_FALSE(grid.isColumnHidden(toInt(Balance)));
        EXPECT_EQ(grid.columnWidth(toInt(Balance)), 80);
        EXPECT_EQ(grid.model()->headerData(toInt(Balance), Qt::Horizontal).toString(), "");
        EXPECT_EQ(grid.model()->headerData(toInt(Out), Qt::Horizontal).toString(), "הוצאה");
        EXPECT_EQ(popup.texts(Balance), "|");
        for (int strip = 0; strip < 2; ++strip)
            EXPECT_EQ(popup.strip(strip).model()->columnCount(), ledgerColumnCount - 1);
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, TheColumnThatNamesTheSubtractingLinesAndTheOthersHaveTheWindowsWidths)
{
    show(BudgetLines{budget}, [&](Popup popup) {
        const std::pair<LedgerColumn, int> widths[] = {{Link, 170}, {Details, 233}, {In, 90}, {Type, 164}};
        for (const auto& [column, pixels] : widths)
            EXPECT_EQ(popup.grid().columnWidth(toInt(column)), pixels) << toInt(column);
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, AClickOrTheRightArrowPutsTheCursorOnTheSubtractingLinesColumnAndTabGoesOnFromTheKindToTheDate)
{
    show(BudgetLines{budget}, [&](Popup popup) {
        // The cell is not entered: the line number and the arrows stay with the line before.
        popup.select(1, Link);
        EXPECT_EQ(popup.window.session().cursor(), (Cell{1, Link}));
        EXPECT_EQ(popup.text("txtLineNum"), "1");
        EXPECT_FALSE(child(popup.window, "cmdGoToPrev").isEnabled());
        press(popup.grid(), Qt::Key_Tab);
        EXPECT_EQ(popup.window.session().cursor(), (Cell{1, Date}));
        EXPECT_EQ(popup.text("txtLineNum"), "2");
        // The arrow stops there, and Up keeps to the column.
        for (const auto& [key, cell] :
             {std::pair(Qt::Key_Home, Cell{1, Kind}), std::pair(Qt::Key_Right, Cell{1, Link}),
              std::pair(Qt::Key_Right, Cell{1, Link}), std::pair(Qt::Key_Up, Cell{0, Link})}) {
            press(popup.grid(), key);
            EXPECT_EQ(popup.window.session().cursor(), cell) << key;
        }
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, TheArrowsUnderTheGridStepFromTheSubtractingLinesColumnToTheKindAndTheKeysKeepIt)
{
    file.add({.date = "06/03/2024", .amount = -50, .detail = "סונול", .more = {{"LinkTzefiID", budget}}});
    show(BudgetLines{budget}, [&](Popup popup) {
        const LedgerSession& session = popup.window.session();
        popup.select(1, Details);
        popup.select(2, Link);
        popup.click("cmdGoToPrev");
        EXPECT_EQ(session.cursor(), (Cell{1, Kind}));
        popup.select(0, Link);
        popup.click("cmdGoToNext");
        EXPECT_EQ(session.cursor(), (Cell{1, Kind}));
        popup.select(0, Link);
        press(popup.grid(), Qt::Key_Down);
        EXPECT_EQ(session.cursor(), (Cell{1, Link}));
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, ShiftAfterAPressOnARowsSelectorMarksThoughThePressMarksNothing)
{
    file.add({.date = "06/03/2024", .amount = -50, .detail = "סונול", .more = {{"LinkTzefiID", budget}}});
    show(BudgetLines{budget}, [&](Popup popup) {
        clickSelector(popup.grid(), 0);
        EXPECT_EQ(popup.text("lblMarked"), "");
        press(popup.grid(), Qt::Key_Shift, Qt::ShiftModifier);
        EXPECT_EQ(popup.text("lblMarked"), "שורה אחת מסומנת");
        press(popup.grid(), Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(popup.text("lblMarked"), "2 שורות מסומנות");
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, ALineLeftWithoutADateSendsTheUserBackToItEachTime)
{
    file.set(file.add({.date = "06/03/2024", .amount = -20, .detail = "סונול", .more = {{"LinkTzefiID", budget}}}),
             "date", QVariant());
    show(BudgetLines{budget}, [&](Popup popup) {
        const LedgerSession& session = popup.window.session();
        int row = 0;
        while (session.rows().lineAt(row)->date)
            ++row;
        const int other = row == 0 ? 1 : 0;
        // The first move after the lines were read, as the window opens or again, leaves it without a word.
        ASSERT_EQ(session.cursor().row, row);
        popup.select(other, Details);
        popup.select(row, Details);
        press(popup.grid(), Qt::Key_F5);
        ASSERT_EQ(session.cursor().row, row);
        popup.select(other, Details);
        EXPECT_EQ(session.cursor().row, other);
        popup.select(row, Details);
        // A click on the column of the subtracting lines enters no cell, and asks nothing yet.
        popup.select(other, Link);
        EXPECT_EQ(session.cursor(), (Cell{other, Link}));
        for (int time = 0; time < 2; ++time) {
            prompts.expect("יש למלא תאריך");
            popup.select(other, Details);
            EXPECT_EQ(session.cursor(), (Cell{row, Date})) << time;
        }
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, TabOutOfTheExpenseGoesToTheBalanceWhenNoColumnBetweenIsShownThenOnToTheNextLine)
{
    for (const char* column : {"Type", "Comment", "ModifDate"})
        settings.setValue("fields", column, "n 75");
    show(BudgetLines{budget}, [&](Popup popup) {
        const LedgerSession& session = popup.window.session();
        popup.select(0, Out);
        press(popup.grid(), Qt::Key_F12);
        press(*QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(session.cursor(), (Cell{0, Balance}));
        press(popup.grid(), Qt::Key_Tab);
        EXPECT_EQ(session.cursor(), (Cell{1, Kind}));
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, AnEditorStepsToTheNeighbouringColumnShownOrNotExceptFromTheDateAndTheTextsAroundIt)
{
    for (const char* column : {"RefDate", "Confirm", "Details"})
        settings.setValue("fields", column, "n 75");
    struct Case {
        LedgerColumn from;
        Qt::KeyboardModifiers modifiers;
        LedgerColumn to;
    };
    const Case cases[] = {{Date, {}, Confirm},
                          {Date, Qt::ShiftModifier, Kind},
                          {In, Qt::ShiftModifier, Details},
                          {Comment, Qt::ShiftModifier, Type}};
    show(BudgetLines{budget}, [&](Popup popup) {
        const LedgerSession& session = popup.window.session();
        for (const Case& each : cases) {
            popup.select(1, each.from);
            press(popup.grid(), Qt::Key_F12);
            press(*QApplication::focusWidget(), Qt::Key_Tab, each.modifiers);
            EXPECT_EQ(session.cursor(), (Cell{1, each.to})) << toInt(each.from);
        }
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, ARefreshGoesToTheLineLastClickedOrElseToTheFirst)
{
    show(BudgetLines{budget}, [&](Popup popup) {
        const LedgerSession& session = popup.window.session();
        press(popup.grid(), Qt::Key_Down);
        ASSERT_EQ(session.cursor(), (Cell{1, Kind}));
        popup.click("uctlRefresh");
        EXPECT_EQ(session.cursor(), (Cell{0, Kind}));
        popup.select(1, Details);
        press(popup.grid(), Qt::Key_Up);
        popup.click("uctlRefresh");
        EXPECT_EQ(session.cursor(), (Cell{1, Kind}));
        EXPECT_EQ(popup.grid().topRow(), 0);
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, AChangeOfTheBudgetIsStoredAsItsCellIsLeftAndCancelUndoesIt)
{
    const PopupResult result = show(BudgetLines{budget}, [&](Popup popup) {
        clickCell(popup.strip(0), 0, toInt(Out));
        type(popup.window, "300\n");
        EXPECT_EQ(popup.strips(), "300.00|100.00-");
        EXPECT_EQ(stored(), "0|-100");
        // Read again, the figure before subtractions is still what was typed, though the budget's own amount stops
        // at 0: the remainder and what was subtracted, not the amounts of the lines read.
        popup.click("uctlRefresh");
        EXPECT_EQ(popup.strips(), "300.00|100.00-");
        prompts.expect("לא ניתן לשנות סכום הכנסה בשורת תקציב של הוצאה");
        clickCell(popup.strip(0), 0, toInt(In));
        type(popup.window, "3");

        // A remainder below zero is written again even as it stood; an arrow leaves a typed amount's cell.
        file.exec(u"UPDATE pekova SET modifDate = '2024-01-01' WHERE IndTzefi"_s);
        clickCell(popup.strip(1), 0, toInt(Out));
        type(popup.window, "100-");
        press(popup.window, Qt::Key_Left);
        EXPECT_EQ(popup.strip(1).currentIndex().column(), toInt(Type));
        EXPECT_EQ(file.rows(u"SELECT modifDate FROM pekova WHERE IndTzefi"_s),
                  QStringList{clock.today().toString(Qt::ISODate)});
        clickCell(popup.strip(1), 0, toInt(Out));
        type(popup.window, "50\n");
        EXPECT_EQ(popup.strips(), "450.00|50.00");
        popup.click("cmdCancel");
    });
    // Cancel gives the file back as it was when the window opened.
    EXPECT_FALSE(result.dataChanged);
    EXPECT_EQ(stored(), "600|600");
    EXPECT_FALSE(file.isInTransaction());
}

TEST_F(BudgetDetailsTest, ACaretOpensTheEditorOnWhatTheCellHoldsAndLeavingItUnchangedWritesNothing)
{
    file.exec(u"UPDATE pekova SET modifDate = '2024-01-01'"_s);
    const PopupResult result = show(BudgetLines{budget}, [&](Popup popup) {
        clickCell(popup.strip(1), 0, toInt(Out));
        type(popup.window, "^");
        EXPECT_EQ(textOf(popup.window, "txtCell"), "600.00");
        press(popup.window, Qt::Key_Return);
        popup.select(0, Details);
        type(popup.window, "^");
        EXPECT_EQ(textOf(popup.window, "txtCell"), "פז");
        press(popup.window, Qt::Key_Return);
        // Opened by "^", the amount's editor keeps the arrows for its caret; Escape leaves the amount as it was.
        clickCell(popup.strip(1), 0, toInt(Out));
        type(popup.window, "^");
        for (int left = 0; left < 3; ++left)
            press(popup.window, Qt::Key_Left);
        type(popup.window, "5");
        EXPECT_EQ(textOf(popup.window, "txtCell"), "6005.00");
        EXPECT_EQ(popup.strip(1).currentIndex().column(), toInt(Out));
        press(popup.window, Qt::Key_Escape);
        popup.click("cmdOk");
    });
    EXPECT_FALSE(result.dataChanged);
    EXPECT_THAT(file.rows(u"SELECT DISTINCT modifDate FROM pekova"_s), ElementsAre("2024-01-01"));
}

TEST_F(BudgetDetailsTest, AStripsEditorTakesTheLedgerEditorsKeys)
{
    settings.setValue("fields", "Type", "n 75");
    bool isFindOpen = false;
    context.isFindBehindOpen = [&] { return isFindOpen; };
    context.closeFindBehind = [&] { isFindOpen = false; };
    show(BudgetLines{budget}, [&](Popup popup) {
        GridView& strip = popup.strip(1);
        popup.enter(0, Out, "160\n");
        // F2 puts the column's last entry into the cell in place of what was typed, to be stored as the cell is left.
        clickCell(strip, 0, toInt(Out));
        type(popup.window, "55");
        press(popup.window, Qt::Key_F2);
        EXPECT_FALSE(child(strip, "txtCell").isVisible());
        EXPECT_EQ(cellText(strip, 0, toInt(Out)), "160");
        const QString before = stored();
        press(strip, Qt::Key_Right);
        EXPECT_EQ(cellText(strip, 0, toInt(Out)), "160.00");
        EXPECT_NE(stored(), before);
        // F5 stores before it reads again, F6 stores and stays, a Tab goes on to the next column, shown or not, and
        // with Ctrl it goes back.
        const struct Case {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QString remainder;
            LedgerColumn column;
        } cases[] = {{Qt::Key_F5, {}, "55.00", Out},
                     {Qt::Key_F6, {}, "55.00", Out},
                     {Qt::Key_Tab, {}, "55.00", Type},
                     {Qt::Key_Tab, Qt::ControlModifier, "55.00", In}};
        for (const Case& each : cases) {
            clickCell(strip, 0, toInt(Out));
            type(popup.window, "55");
            press(popup.window, each.key, each.modifiers);
            EXPECT_FALSE(child(popup.window, "txtCell").isVisible()) << each.key;
            EXPECT_EQ(cellText(strip, 0, toInt(Out)), each.remainder) << each.key;
            EXPECT_EQ(strip.currentIndex().column(), toInt(each.column)) << each.key;
        }
        EXPECT_EQ(stored(), "55|55");
        // Escape closes the find dialog first, and the editor stays.
        isFindOpen = true;
        clickCell(strip, 0, toInt(Out));
        type(popup.window, "7");
        press(popup.window, Qt::Key_Escape);
        EXPECT_FALSE(isFindOpen);
        EXPECT_TRUE(child(strip, "txtCell").isVisible());
        press(popup.window, Qt::Key_Escape);
        EXPECT_FALSE(child(strip, "txtCell").isVisible());
        EXPECT_EQ(stored(), "55|55");
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, TheCharacterThatADateKeyOfTheGridLeftToGoToWasteIsTheFirstTypedIntoAStrip)
{
    show(BudgetLines{budget}, [&](Popup popup) {
        popup.select(0, Date);
        press(popup.grid(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        ASSERT_EQ(popup.texts(Date).section(u'|', 0, 0), "06/03/2024");
        clickCell(popup.strip(1), 0, toInt(Out));
        type(popup.window, "5");
        EXPECT_FALSE(child(popup.window, "txtCell").isVisible());
        type(popup.window, "5");
        EXPECT_TRUE(child(popup.strip(1), "txtCell").isVisible());
        EXPECT_EQ(textOf(popup.strip(1), "txtCell"), "5");
        press(popup.window, Qt::Key_Escape);
        // Back in the grid, the next character typed counts.
        popup.select(0, Details);
        type(popup.window, "x");
        EXPECT_EQ(focusName(popup.window), "txtCell");
        press(popup.window, Qt::Key_Escape);
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, ACalculatorCancelledFromAStripsEditorGivesTheStripTheFocusAndLeavesTheEditorOverTheCell)
{
    show(BudgetLines{budget}, [&](Popup popup) {
        clickCell(popup.strip(1), 0, toInt(Out));
        type(popup.window, "12.345");
        // The typed amount is rounded to the cent, in the cell under the editor and in the calculator.
        QString started;
        expectDialog("frmCalc", [&](QWidget& calculator) {
            started = child<QLabel>(calculator, "txtNum").text();
            calculator.close();
        });
        doubleClick(child(popup.window, "txtCell"));
        EXPECT_EQ(started, "12.35");
        EXPECT_EQ(cellText(popup.strip(1), 0, toInt(Out)), "12.35");
        EXPECT_EQ(focusName(popup.window), "msfgBudget1");
        EXPECT_EQ(textOf(popup.window, "txtCell"), "12.345");
        // The strip's keys: Escape and Enter do nothing, and a typed key opens the editor afresh.
        press(popup.window, Qt::Key_Escape);
        press(popup.window, Qt::Key_Return);
        EXPECT_TRUE(child(popup.window, "txtCell").isVisible());
        EXPECT_EQ(stored(), "600|600");
        type(popup.window, "5\n");
        EXPECT_EQ(stored(), "5|5");
        popup.click("cmdCancel");
    });
}

TEST_F(BudgetDetailsTest, EachRowIsChangedInItsOwnTableAndHistoryInNone)
{
    file.add({.date = "01/02/2024", .amount = -5, .more = {{"LinkTzefiID", budget}}, .table = "pekovaH"});
    show(BudgetLines{budget}, [&](Popup popup) {
        prompts.expect("אין אפשרות לעדכן נתון");
        popup.enter(0, Out, "9");
        press(popup.window, Qt::Key_F4);
        // The row behind the summary has the id of the budget line.
        popup.enter(2, Out, "200\n");
        prompts.expect("אינה יכולה להיות מועברת לתאריך");
        popup.enter(2, Date, "200224\n");
        popup.click("cmdOk");
    });
    EXPECT_THAT(expenses(), ElementsAre("2024-03-05|150|0", "2024-03-12|300|1", "2024-03-31|650|0"));
    EXPECT_THAT(file.rows("SELECT [out], relate FROM pekovaH"), ElementsAre("5|0"));
}

TEST_F(BudgetDetailsTest, WhatAReconciliationLinkedKeepsItsDateAndAmount)
{
    // The ledger's row, then the row behind summary 7.
    const qint64 ledgerLine = file.value<qint64>("SELECT id FROM pekova WHERE [out] = 150").value();
    const std::vector<std::pair<MatchedLines, int>> cases{{{.summaries = {7}}, 1},
                                                          {{.lines = {{LineTable::Ledger, ledgerLine}}}, 0}};
    for (const auto& [matched, fixedRow] : cases) {
        show(BudgetLines{budget, matched}, [&](Popup popup) {
            prompts.expect("לא ניתן לשנות סכום בשורה מותאמת");
            popup.enter(fixedRow, Out, "9");
            prompts.expect("לא ניתן לשנות תאריך בשורה מותאמת");
            popup.enter(fixedRow, Date, "2");
            if (fixedRow == 1) {
                prompts.expect("להוציא שורה משורת סיכום מותאמת");
                press(popup.window, Qt::Key_F4);
            }
            popup.enter(1 - fixedRow, Out, "200\n");
            popup.click("cmdOk");
        });
    }
    // Each case changed only the row that was not linked.
    EXPECT_THAT(expenses(), ElementsAre("2024-03-05|200|0", "2024-03-12|300|1", "2024-03-31|600|0"));
    EXPECT_THAT(file.rows("SELECT [out], relate FROM pekova_summary_details ORDER BY id"),
                ElementsAre("100|0", "200|0"));
}

TEST_F(BudgetDetailsTest, TheWorkbookHasBothStripsWhicheverProgramWritesIt)
{
    const OpenedFiles opened;
    const NoSpreadsheetProgram desktop;
    const QString path = QFileInfo(file.path()).path() + "/shop.xls";
    // Neither strip shows the budget's type, on screen or in the workbook.
    file.addType(101001, "סוג הדלק");
    file.set(budget, "TypeNum", 101001);
    const auto exported = [&](bool usesExportProgram) {
        QFile::remove(path);
        settings.setFlag("misc", "usePekovaLoaderForExcel", usesExportProgram);
        show(BudgetLines{budget}, [&](Popup popup) {
            for (int strip = 0; strip < 2; ++strip)
                EXPECT_EQ(cellText(popup.strip(strip), 0, toInt(Type)), "");
            prompts.expect("ללא צבעי השורות", Answer::No);
            prompts.expect(whereWorkbookIs(path));
            popup.click("uctlSaveTo");
            awaitExportPrograms();
            EXPECT_TRUE(waitUntil([&] { return QFile::exists(path); }));
            popup.click("cmdCancel");
        });
        return workbookRows(path);
    };
    const QStringList rows = exported(false);
    EXPECT_EQ(exported(true), rows);
    ASSERT_EQ(rows.size(), 8);
    EXPECT_THAT(rows[2].toStdString(), testing::MatchesRegex("'שורת התקציב לפני הפחתות.*'תקציב \"דלק\".0.1000.*"));
    EXPECT_THAT(rows[7].toStdString(), testing::MatchesRegex("'הסכום שנשאר.*'תקציב \"דלק\".0.600.*"));
    EXPECT_FALSE(rows.join(u' ').contains(u"סוג הדלק"_s));
}

using SummaryDetailsTest = PopupTest;

TEST_F(SummaryDetailsTest, TheRowsOfASummaryABudgetOrTheBadLinesSayHowManyResetLinesAFileMendedByHandHolds)
{
    addSummary();
    const qint64 budget = addBudget(600);
    file.set(file.add("01/02/2024", -5), "zee", "ZZZZZZZZZZ");
    // An expense of an income type, for the window of bad lines.
    file.add({.date = "06/03/2024", .amount = -70, .typeNum = 500001});
    for (const PopupQuery& query :
         {PopupQuery(SummaryLines{7}), PopupQuery(BudgetLines{budget}), PopupQuery(BadLines{LineTable::Ledger})}) {
        prompts.expect("number of ipus lines in DB is 2");
        show(query, [&](Popup popup) { popup.click("cmdCancel"); });
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
        EXPECT_EQ(prompts.lastTitle(), " ");
    }
}

TEST_F(SummaryDetailsTest, AManualSummaryFollowsItsRowsUntilADateDissolvesIt)
{
    // Its income is out of step with its rows, and stays so when only an expense changes.
    file.set(addSummary(0, {{"zee", "coord4"}}), "in", 7);
    context.regroupSummaries = [] { ADD_FAILURE() << "A manual summary is not regrouped"; };
    show(SummaryLines{7}, [&](Popup popup) {
        screenshot(popup.window, "drilldown-summary");
        EXPECT_EQ(popup.rowsShown(), 5);
        EXPECT_EQ(popup.text("LblFileName"), "תנועות לשורת סיכום בפירוט ויזה לתאריך 12/03/2024");
        // A double click opens the amount for typing, and no calculator.
        doubleClickCell(popup.grid(), 0, toInt(Out));
        EXPECT_EQ(textOf(popup.window, "txtCell"), "100.00");
        press(popup.window, Qt::Key_A, Qt::ControlModifier);
        type(popup.window, "120\n");
        // It takes its rows' sum on that side and keeps its own modification date.
        EXPECT_EQ(file.rows("SELECT [in], [out], modifDate FROM pekova WHERE is_summary"),
                  QStringList{"7|370|2024-03-12"});
        // A change of a row's text leaves its sums alone.
        popup.enter(1, Comment, "הערה\n");
        EXPECT_EQ(file.rows("SELECT [in], [out] FROM pekova WHERE is_summary"), QStringList{"7|370"});
        prompts.expect("יגרום לפירוק שורת הסיכום", Answer::No);
        popup.enter(0, Date, "2");
        prompts.expect("יגרום לפירוק שורת הסיכום", Answer::Yes);
        prompts.expect("אין תנועות");
        popup.enter(0, Date, "200324\n");
        EXPECT_EQ(popup.text("LblFileName"), "אין תנועות");
        popup.click("cmdOk");
    });
    EXPECT_THAT(expenses(), ElementsAre("2024-03-12|250|0", "2024-03-20|120|0"));
    EXPECT_EQ(file.count("pekova_summary_details"), 0);
    // Each row keeps its mark in the ledger.
    EXPECT_EQ(file.rows("SELECT zee FROM pekova WHERE [out] = 250"), QStringList{"coord4"});
}

TEST_F(SummaryDetailsTest, OkTakesTheFirstFaultyRowToTheTopOfTheGridBeforeItTellsOfIt)
{
    addSummary();
    const QString details = "pekova_summary_details";
    // Eight rows come before it, and more than a page after it.
    for (int row = 0; row < 30; ++row)
        file.add({.date = row < 8 ? "11/03/2024" : "13/03/2024",
                  .amount = -1,
                  .more = {{"summaryid", 7}},
                  .table = details});
    file.add({.date = "12/03/2024", .kind = "-2", .more = {{"summaryid", 7}, {"in", 5}}, .table = details});
    show(SummaryLines{7}, [&](Popup popup) {
        const int faulty = 8;
        prompts.expect("שורה זו מכילה סיווג שלילי להכנסה ולכן יש לתקן את השורה", Answer::Ok,
                       [&] { EXPECT_EQ(popup.grid().topRow(), faulty); });
        popup.click("cmdOk");
        EXPECT_EQ(popup.window.session().cursor(), (Cell{faulty, Kind}));
        popup.click("cmdCancel");
    });
}

TEST_F(SummaryDetailsTest, ADoubleClickOrAKeyIsRefusedWhereARowMustKeepItsSideOrItsHistoryAndF2AsksAsTheRowIsLeft)
{
    addSummary(0, {{"TypeNum", 500001}});
    file.add({.date = "20/02/2024",
              .amount = -5,
              .detail = "ויזה",
              .more = {{"summaryid", 7}},
              .table = "pekova_summary_details"});
    show(SummaryLines{7}, [&](Popup popup) {
        ASSERT_EQ(popup.texts(Out), "5.00|100.00|250.00");
        const std::vector<std::tuple<int, LedgerColumn, QString>> refusals{
            {0, Out, "אין אפשרות לעדכן נתון בשורה שאינה מאוחרת מתאריך האיפוס"},
            {1, In, "לא ניתן לשנות סכום הכנסה בשורת הוצאה"},
            {2, Out, "לא ניתן לשנות סכום הוצאה בשורת הכנסה"}};
        for (const auto& [row, column, message] : refusals) {
            prompts.expect(message);
            doubleClickCell(popup.grid(), row, toInt(column));
        }
        // A character typed into a cell of the row in history that nobody edits is told so too, the hidden link
        // column's as well.
        popup.select(0, Weekday);
        prompts.expect("אין אפשרות לעדכן נתון בשורה שאינה מאוחרת מתאריך האיפוס");
        type(popup.grid(), "5");
        popup.select(0, Kind);
        press(popup.grid(), Qt::Key_Right);
        prompts.expect("אין אפשרות לעדכן נתון בשורה שאינה מאוחרת מתאריך האיפוס");
        type(popup.grid(), "5");
        // F2 puts the last amount into the cell, and leaving it asks about history as a stored change does.
        popup.enter(1, Out, "12\n");
        popup.select(0, Out);
        press(popup.grid(), Qt::Key_F2);
        EXPECT_EQ(popup.texts(Out), "12.00|12.00|250.00");
        prompts.expect("הינך מעדכן נתון בשורה שאינה מאוחרת מתאריך האיפוס", Answer::No);
        popup.select(0, Comment);
        EXPECT_EQ(popup.texts(Out), "5.00|12.00|250.00");
        popup.click("cmdCancel");
    });
}

TEST_F(SummaryDetailsTest, DeletingRowsLowersTheSummaryAndAtLastRemovesIt)
{
    addSummary();
    show(SummaryLines{7}, [&](Popup popup) {
        press(popup.window, Qt::Key_Insert);
        prompts.expect("למחוק", Answer::Yes);
        popup.click("uctlDelete");
        EXPECT_THAT(expenses(), ElementsAre("2024-03-12|250|1"));
        prompts.expect("למחוק", Answer::Yes);
        prompts.expect("אין תנועות");
        popup.click("uctlDelete");
        EXPECT_THAT(expenses(), ElementsAre());
        EXPECT_EQ(popup.text("LblFileName"), "אין תנועות");
        EXPECT_EQ(popup.commands(), "Help");
        EXPECT_FALSE(popup.grid().isEnabled());
        popup.click("cmdCancel");
    });
    EXPECT_THAT(expenses(), ElementsAre("2024-03-12|350|1"));
    EXPECT_EQ(file.count("pekova_summary_details"), 2);
}

TEST_F(SummaryDetailsTest, DetailsWithoutRowsOpenOnAGridThatTakesNothing)
{
    const qint64 budget = addBudget(600);
    for (const PopupQuery& query : {PopupQuery{SummaryLines{7}}, PopupQuery{BudgetLines{budget}}}) {
        const bool isSummary = hasRole<SummaryLines>(query);
        if (isSummary)
            prompts.expect("אין תנועות");
        show(query, [&](Popup popup) {
            if (isSummary)
                screenshot(popup.window, "drilldown-summary-without-rows");
            EXPECT_EQ(popup.text("LblFileName") == "אין תנועות", isSummary);
            EXPECT_EQ(popup.commands(), "Help");
            EXPECT_FALSE(popup.grid().isEnabled());
            EXPECT_TRUE(isSummary || popup.strip(1).isEnabled());
            popup.click("cmdCancel");
        });
    }
}

TEST_F(SummaryDetailsTest, ARedatedImportedRowLeavesItsSummaryAndIsNotLost)
{
    addSummary(Line::imported);
    int regroupings = 0;
    context.regroupSummaries = [&] { ++regroupings; };
    show(SummaryLines{7}, [&](Popup popup) {
        popup.enter(0, Date, "200324\n");
        EXPECT_EQ(popup.texts(Out), "250.00");
        popup.click("cmdOk");
    });
    EXPECT_EQ(regroupings, 1);
    EXPECT_THAT(expenses(), ElementsAre("2024-03-12|250|1", "2024-03-20|100|0"));
}

TEST_F(SummaryDetailsTest, AnImportedSummaryTakesItsRowsNewAmountsOnlyWhenOkGroupsThemAgain)
{
    addSummary(Line::imported);
    int regroupings = 0;
    context.regroupSummaries = [&] { ++regroupings; };
    show(SummaryLines{7}, [&](Popup popup) {
        doubleClickCell(popup.grid(), 0, toInt(Out));
        press(popup.window, Qt::Key_A, Qt::ControlModifier);
        type(popup.window, "120\n");
        EXPECT_THAT(file.rows("SELECT [out] FROM pekova_summary_details ORDER BY id"), ElementsAre("120", "250"));
        EXPECT_THAT(expenses(), ElementsAre("2024-03-12|350|1"));
        popup.click("cmdOk");
    });
    EXPECT_EQ(regroupings, 1);
}

TEST_F(SummaryDetailsTest, ARowThatIsNoLongerImportedBecomesALedgerLine)
{
    addSummary(Line::imported);
    show(SummaryLines{7}, [&](Popup popup) {
        prompts.expect("לא תלקח בחשבון");
        press(popup.window, Qt::Key_F4);
        // Told from the right, as the window's other reports are; the main window's box reads from the left.
        EXPECT_FALSE(prompts.lastReadsLeftToRight());
        popup.click("cmdOk");
    });
    EXPECT_THAT(expenses(), ElementsAre("2024-03-12|100|0", "2024-03-12|250|1"));
}

TEST_F(SummaryDetailsTest, AMatchedSummaryKeepsItsDateAmountAndRows)
{
    addSummary(0, {{"comment", "הערה"}});
    const PopupResult result = show(SummaryLines{7, true}, [&](Popup popup) {
        prompts.expect("לא ניתן לשנות תאריך בשורה מותאמת");
        popup.enter(1, Date, "2");
        prompts.expect("לא ניתן לשנות סכום בשורה מותאמת");
        popup.enter(1, Out, "2");
        prompts.expect("לא ניתן לשנות פירוט בשורת סיכום");
        popup.select(1, Details);
        press(popup.window, Qt::Key_Apostrophe, Qt::ControlModifier);
        prompts.expect("להוציא שורה משורת סיכום מותאמת");
        press(popup.window, Qt::Key_F4);
        prompts.expect("מחיקת שורות לשורה מותאמת");
        popup.click("uctlDelete");
        // Nor do its rows leave it for the ignore list.
        QMenu& menu = lineMenuOf(popup.grid(), 1, toInt(Comment));
        EXPECT_FALSE(menu.findChild<QAction*>("mnuMoveToIgnoreAlways")->isEnabled());
        menu.close();
        for (const int row : {0, 1}) {
            popup.select(row, Comment);
            press(popup.window, Qt::Key_Delete);
            type(popup.window, "\n");
        }
        popup.click("cmdOk");
    });
    EXPECT_FALSE(result.dataChanged);
}

} // namespace
} // namespace pekova::test
