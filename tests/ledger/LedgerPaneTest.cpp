#include "ledger/ui/LedgerPane.h"
#include "core/OpenFile.h"
#include "ledger/CellColours.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/NavigationStrip.h"
#include "support/Grids.h"
#include "support/SessionTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

namespace pekova::test {
namespace {

class LedgerPaneTest : public SessionTest {
protected:
    LedgerPaneTest() { addShop(); }

    void show(LedgerPolicy policy = {})
    {
        if (!session)
            open(std::move(policy));
        // One pane on the session at a time: a pane going away clears what the session keeps of it.
        pane.reset();
        pane = std::make_unique<LedgerPane>(*session);
        pane->resize(1300, 420);
        showWindow(*pane);
        pane->setFocus();
    }

    GridView& grid() { return pane->grid(); }
    void goTo(int row, Column column) { clickCell(grid(), row, toInt(column)); }
    void keys(const QString& typed) { type(*pane, typed); }
    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) { press(*pane, pressed, modifiers); }
    void control(Qt::Key pressed) { key(pressed, Qt::ControlModifier); }
    /// Where the grid, and not merely the session, has its cursor.
    std::pair<int, Column> at() { return {grid().currentIndex().row(), Column(grid().currentIndex().column())}; }

    /// The pane goes first, as it must not outlive its session.
    void closeSession()
    {
        pane.reset();
        session.reset();
    }

    std::unique_ptr<LedgerPane> pane;
};

TEST_F(LedgerPaneTest, TheResetBarRunsFromTheLowerEdgeOfTheLastRowOfHistory)
{
    show();
    ASSERT_EQ(grid().resetBar(), 2);
    const QImage shown = grid().viewport()->grab().toImage();
    const int x = shown.width() / 2;
    const auto isRed = [&](int y) { return shown.pixelColor(x, y) == QColor(Qt::red); };
    const int lowerEdge = 2 * GridView::rowPixels;
    EXPECT_FALSE(isRed(lowerEdge - 1));
    EXPECT_TRUE(isRed(lowerEdge));
    EXPECT_TRUE(isRed(lowerEdge + 1));
    EXPECT_FALSE(isRed(lowerEdge + 2));

    // A filter keeps the bar above the first shown line after the reset date.
    session->setView({.filter = [](const Line& line) { return line.detail != "חשמל"; }});
    EXPECT_EQ(grid().resetBar(), 1);
}

TEST_F(LedgerPaneTest, ALinesTextsStandAtTheTopOfTheirRow)
{
    show();
    const QRect cell = grid().visualRect(grid().model()->index(0, toInt(Column::In)));
    const QImage shown = grid().viewport()->grab().toImage();
    int inkTop = -1;
    for (int y = cell.top(); y <= cell.bottom() && inkTop < 0; ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (shown.pixelColor(x, y).lightness() < 128) {
                inkTop = y - cell.top();
                break;
            }
        }
    }
    // The digits' tops, under a baseline one ascent below the row's top.
    const QFontMetrics metrics(grid().font());
    EXPECT_NEAR(inkTop, metrics.ascent() + metrics.tightBoundingRect("1,000.00").top(), 1);
}

TEST_F(LedgerPaneTest, ALineIsAddedFromTheKeyboardAndStoredOnceItHasADate)
{
    show();
    EXPECT_EQ(at(), std::pair(1, Column::Kind));
    EXPECT_EQ(grid().resetBar(), 2);
    // The row selector is 195 twips wide, and holds in bold each line's place among those read behind four blanks.
    EXPECT_EQ(grid().verticalHeader()->width(), 13);
    EXPECT_EQ(grid().model()->headerData(1, Qt::Vertical).toString(), "    1");
    key(Qt::Key_Down);
    key(Qt::Key_Insert);
    keys("\t100224");
    EXPECT_EQ(textOf(*pane, "txtCellMasked"), "10/02/24");
    EXPECT_EQ(file.count(), 4);
    screenshot(*pane, "ledger-new-line");
    prompts.expect("הינו שבת", Answer::Yes);
    keys("\n");
    EXPECT_EQ(file.rows("SELECT [date], origDate, kind, TypeNum FROM pekova WHERE id = 5"),
              QStringList{"2024-02-11|2024-02-11|+0|500001"});
    EXPECT_EQ(text(3, Column::Weekday), "א");

    keys("\t77\tשכירות\n\t50\n");
    EXPECT_EQ(at(), std::pair(3, Column::Type));
    key(Qt::Key_F5);
    EXPECT_EQ(at(), std::pair(3, Column::Kind));
    EXPECT_EQ(texts(Column::Balance), "1,000.00|800.00|500.00|450.00|950.00");
    EXPECT_EQ(file.rows("SELECT kind, confirm, detail, TypeNum FROM pekova WHERE id = 5"),
              QStringList{"-0|77|שכירות|100001"});
    EXPECT_EQ(textOf(*pane, "txtLineNum") + textOf(*pane, "lblOfRecords"), "4 מתוך 5");
}

TEST_F(LedgerPaneTest, AnUndatedLineHoldsTheUserUntilItIsDropped)
{
    show();
    goTo(2, Column::Details);
    key(Qt::Key_Insert);
    // With nothing to undo, the key leaves the new line alone.
    control(Qt::Key_Z);
    EXPECT_TRUE(session->pendingRow());
    prompts.expect("בשורה החדשה אין תאריך", Answer::No);
    goTo(0, Column::In);
    EXPECT_EQ(at(), std::pair(3, Column::Date));
    prompts.expect("התאריך אינו חוקי");
    keys("31\n");
    prompts.expect("בשורה החדשה אין תאריך", Answer::No);
    key(Qt::Key_Insert);
    // The reset line belongs to the window around the pane, whose command stores the line if it runs.
    key(Qt::Key_F6);
    // The go-to box takes the focus and the line waits on its row; Escape there gives the grid back.
    control(Qt::Key_J);
    EXPECT_EQ(focusName(*pane), "txtLineNum");
    EXPECT_TRUE(session->pendingRow());
    key(Qt::Key_Escape);
    EXPECT_EQ(focusName(*pane), "msfgMain");
    key(Qt::Key_Escape);
    EXPECT_EQ(grid().model()->rowCount(), 4);

    key(Qt::Key_Insert);
    prompts.expect("בשורה החדשה אין תאריך", Answer::Yes);
    EXPECT_FALSE(session->finishEditing());
    EXPECT_TRUE(session->finishEditing());
    goTo(2, Column::Comment);
    keys("ok\n");
    EXPECT_EQ(file.field(3, "comment"), "ok");
}

TEST_F(LedgerPaneTest, ARefusalKeepsTheCursorAndEscapeDropsTheText)
{
    show();
    goTo(2, Column::Out);
    keys("abc");
    prompts.expect("אינו מספר");
    goTo(3, Column::Details);
    EXPECT_EQ(at(), std::pair(2, Column::Out));
    keys("9");
    key(Qt::Key_Escape);
    key(Qt::Key_Down);
    EXPECT_EQ(text(2, Column::Out), "300.00");

    goTo(3, Column::Details);
    key(Qt::Key_Delete);
    EXPECT_TRUE(session->finishEditing());
    EXPECT_EQ(file.field(4, "detail"), " ");

    // The key leaves the cells of a line that is matched with the bank alone.
    session->setLinkMarks({.states = {{{LineTable::Ledger, 3}, LinkState::Linked}}});
    goTo(2, Column::Details);
    key(Qt::Key_Delete);
    key(Qt::Key_Down);
    EXPECT_EQ(file.field(3, "detail"), "תחנת פז");
}

TEST_F(LedgerPaneTest, DeleteEmptiesTheCellInTheGridUntilItIsLeftAndWaitsWhileANewLineIsTyped)
{
    show();
    goTo(2, Column::Details);
    key(Qt::Key_Delete);
    EXPECT_FALSE(child(*pane, "txtCell").isVisible());
    EXPECT_EQ(text(2, Column::Details), "");
    // Escape is the grid's, and the emptied cell is stored as it is left; a key typed after Delete is stored instead.
    key(Qt::Key_Escape);
    key(Qt::Key_Down);
    EXPECT_EQ(file.field(3, "detail"), " ");
    key(Qt::Key_Delete);
    keys("גז\n");
    EXPECT_EQ(file.field(4, "detail"), "גז");

    key(Qt::Key_Insert);
    const auto pending = session->pendingRow();
    ASSERT_TRUE(pending);
    goTo(*pending, Column::Out);
    key(Qt::Key_Delete);
    EXPECT_FALSE(child(*pane, "txtCell").isVisible());
    EXPECT_EQ(text(*pending, Column::Out), "0.00");
    EXPECT_EQ(session->pendingRow(), pending);
}

TEST_F(LedgerPaneTest, DeleteEmptiesASummaryOrABudgetLinesCellAndLeavingItStoresWhatTheLineTakes)
{
    file.set(3, "is_summary", 1);
    file.set(3, "summaryid", 7);
    file.add({.date = "05/02/2024", .amount = -300, .more = {{"SummaryID", 7}}, .table = "pekova_summary_details"});
    const qint64 budget = addBudget("29/02/2024", 600);
    show();
    goTo(2, Column::Details);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(2, Column::Details), "");
    goTo(2, Column::Out);
    EXPECT_EQ(file.field(3, "detail"), " ");
    // A summary's amount is its details': emptied, it is refused as it is left.
    key(Qt::Key_Delete);
    EXPECT_EQ(text(2, Column::Out), "");
    prompts.expect("לא ניתן לשנות ערך זה בשורת סיכום");
    goTo(4, Column::Out);
    EXPECT_EQ(text(2, Column::Out), "300.00");
    EXPECT_EQ(file.field<double>(3, "out"), 300);

    goTo(4, Column::Out);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(4, Column::Out), "");
    key(Qt::Key_Up);
    EXPECT_EQ(file.rows(u"SELECT [out], realtzefi, IndTzefi FROM pekova WHERE id = %1"_s.arg(budget)),
              QStringList{"0|0|1"});
}

TEST_F(LedgerPaneTest, TheKeyThatOpensADateEditorIsShownEvenWhenNoDateStartsSo)
{
    show();
    const std::tuple<Column, QString, QString> cases[] = {{Column::Date, "5", "התאריך אינו חוקי"},
                                                          {Column::RefDate, "x", "תאריך האסמכתא אינו חוקי"}};
    for (const auto& [column, typed, refusal] : cases) {
        goTo(2, column);
        keys(typed);
        EXPECT_EQ(textOf(*pane, "txtCellMasked"), typed);
        // The keys after it are checked as ever, and nothing but digits comes in, not even pasted.
        keys("1");
        EXPECT_EQ(textOf(*pane, "txtCellMasked"), typed);
        QGuiApplication::clipboard()->setText("12");
        control(Qt::Key_V);
        EXPECT_EQ(textOf(*pane, "txtCellMasked"), typed);
        prompts.expect(refusal);
        keys("\n");
        EXPECT_EQ(at(), std::pair(2, column));
        key(Qt::Key_Escape);
    }
    EXPECT_EQ(file.rows("SELECT date, refDate FROM pekova WHERE id = 3"), QStringList{"2024-02-05|"});
}

TEST_F(LedgerPaneTest, EachKeyMakesOneMovePastHiddenColumns)
{
    settings.setValue("fields", "Weekday", "n 30");
    settings.setValue("fields", "ModifDate", "n 75");
    show();
    const std::tuple<Qt::Key, int, Column> steps[] = {
        {Qt::Key_Left, 1, Column::Date},
        {Qt::Key_Tab, 1, Column::OrigDate},
        {Qt::Key_End, 1, Column::Comment},
        {Qt::Key_Left, 1, Column::Balance},
        {Qt::Key_Left, 2, Column::Kind},
        {Qt::Key_Right, 1, Column::Comment},
        {Qt::Key_Return, 2, Column::Kind},
        {Qt::Key_PageDown, 3, Column::Kind},
        {Qt::Key_End, 3, Column::Comment},
        {Qt::Key_Tab, 3, Column::Comment},
        {Qt::Key_Up, 2, Column::Comment},
        {Qt::Key_Home, 2, Column::Kind},
        // On the last line Left leaves the balance for the last column that is shown before it.
        {Qt::Key_Down, 3, Column::Kind},
        {Qt::Key_End, 3, Column::Comment},
        {Qt::Key_Left, 3, Column::Balance},
        {Qt::Key_Left, 3, Column::Comment}};
    for (const auto& [pressed, row, column] : steps) {
        key(pressed);
        EXPECT_EQ(at(), std::pair(row, column)) << pressed;
    }

    goTo(2, Column::Confirm);
    key(Qt::Key_F12);
    key(Qt::Key_Left);
    EXPECT_EQ(focusName(*pane), "txtCell");
    key(Qt::Key_Escape);
    keys("1");
    key(Qt::Key_Left);
    EXPECT_EQ(at(), std::pair(2, Column::Details));
    // In an editor Tab goes back with any of Shift, Ctrl and Alt.
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier}) {
        keys("x");
        key(Qt::Key_Tab, modifier);
        EXPECT_EQ(at(), std::pair(2, Column::Confirm)) << modifier;
        goTo(2, Column::Details);
    }

    control(Qt::Key_G);
    keys("01/01/24\n");
    EXPECT_EQ(at(), std::pair(0, Column::Details));
    click(*pane, "cmdGoToLast");
    click(*pane, "cmdGoToPrev");
    EXPECT_EQ(at(), std::pair(2, Column::Details));
    // At either end the arrows stay as they are, and do nothing.
    click(*pane, "cmdGoToLast");
    EXPECT_TRUE(child(*pane, "cmdGoToNext").isEnabled());
    click(*pane, "cmdGoToNext");
    EXPECT_EQ(at(), std::pair(3, Column::Details));
    click(*pane, "cmdGoToFirst");
    EXPECT_TRUE(child(*pane, "cmdGoToPrev").isEnabled());
    click(*pane, "cmdGoToPrev");
    EXPECT_EQ(at(), std::pair(0, Column::Details));
}

TEST_F(LedgerPaneTest, ShortcutsChangeTheCellAtOnceAndUndoPutsBackOne)
{
    show();
    goTo(3, Column::Details);
    control(Qt::Key_Apostrophe);
    EXPECT_EQ(file.field(4, "detail"), "תחנת פז");
    control(Qt::Key_C);
    goTo(3, Column::Comment);
    control(Qt::Key_V);
    EXPECT_EQ(file.field(4, "comment"), "תחנת פז");

    goTo(2, Column::RefDate);
    control(Qt::Key_Semicolon);
    key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    prompts.expect("הינו שבת", Answer::Yes);
    key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(text(2, Column::RefDate), "18/01/2026");
    goTo(0, Column::Kind);
    control(Qt::Key_Z);
    control(Qt::Key_Z);
    EXPECT_EQ(at(), std::pair(2, Column::RefDate));
    EXPECT_EQ(file.field<QDate>(3, "refDate"), day("16/01/2026"));

    goTo(2, Column::Confirm);
    keys("1234");
    key(Qt::Key_Down);
    key(Qt::Key_F2);
    prompts.expect("שורה זו תלקח בחשבון");
    key(Qt::Key_F4);
    EXPECT_EQ(file.rows("SELECT confirm, relate FROM pekova WHERE id = 4"), QStringList{"1234|-1"});
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Information);
    EXPECT_TRUE(prompts.lastReadsLeftToRight());
}

TEST_F(LedgerPaneTest, APasteTakesTheClipboardsTextAsItStandsAndTheDateKeysStepWhatTheCellShows)
{
    show();
    // Of a cell copied from a workbook, only the line break that ends its row is dropped.
    const std::pair<QString, QString> pastes[] = {{"a  b\nc\n", "a  b\nc"}, {"תחנת פז\r\n", "תחנת פז"}};
    for (const auto& [clipboard, stored] : pastes) {
        goTo(2, Column::Details);
        QGuiApplication::clipboard()->setText(clipboard);
        control(Qt::Key_V);
        EXPECT_EQ(file.field(3, "detail"), stored);
    }
    // An emptied date steps to today, not from the date that the line still holds.
    goTo(2, Column::RefDate);
    control(Qt::Key_Semicolon);
    key(Qt::Key_Delete);
    key(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(file.field<QDate>(3, "refDate"), day("15/01/2026"));
    // The key typed next is the user's, not a leftover of the shortcut.
    keys("1");
    EXPECT_EQ(textOf(*pane, "txtCellMasked"), "1");
    key(Qt::Key_Escape);
}

TEST_F(LedgerPaneTest, F2InTheEditorPutsTheColumnsLastEntryIntoTheCellWhichLeavingItStores)
{
    show();
    goTo(2, Column::Details);
    keys("סולר\n");
    goTo(3, Column::Details);
    keys("אבג");
    key(Qt::Key_F2);
    EXPECT_FALSE(child(*pane, "txtCell").isVisible());
    EXPECT_EQ(text(3, Column::Details), "סולר");
    EXPECT_EQ(file.field(4, "detail"), "לקוח");
    key(Qt::Key_Up);
    EXPECT_EQ(file.field(4, "detail"), "סולר");
    EXPECT_EQ(at(), std::pair(2, Column::Details));

    // An editor opened on the cell starts from the held text, and what it hands in is stored in place of it.
    goTo(3, Column::Details);
    keys("אבג");
    key(Qt::Key_F2);
    key(Qt::Key_F12);
    EXPECT_EQ(textOf(*pane, "txtCell"), "סולר");
    key(Qt::Key_Escape);
    EXPECT_EQ(text(3, Column::Details), "סולר");
    keys("גז\n");
    EXPECT_EQ(file.field(4, "detail"), "גז");
}

TEST_F(LedgerPaneTest, EachTurnOfTheWheelMovesTheTopRowByOneRowWhateverItsDistance)
{
    for (int day = 1; day <= 60; ++day)
        file.add({.date = QDate(2024, 3, 1).addDays(day).toString("dd/MM/yyyy"), .amount = -double(day)});
    show();
    grid().setTopRow(10);
    const auto turn = [&](int distance) {
        const QPointF middle = grid().viewport()->rect().center();
        QWheelEvent wheel(middle, grid().viewport()->mapToGlobal(middle), {}, {0, distance}, {}, {}, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(grid().viewport(), &wheel);
        return grid().topRow();
    };
    EXPECT_EQ(turn(-360), 11);
    EXPECT_EQ(turn(-40), 12);
    EXPECT_EQ(turn(360), 11);
    EXPECT_EQ(turn(120), 10);
}

TEST_F(LedgerPaneTest, HoldingTheNextArrowStepsAtOnceAndRepeatsAfterItsDelay)
{
    NavigationStrip strip;
    showWindow(strip);
    const QSignalSpy steps(&strip, &NavigationStrip::nextClicked);
    auto& next = child(strip, "cmdGoToNext");
    QTest::mousePress(&next, Qt::LeftButton, {}, next.rect().center());
    EXPECT_EQ(steps.count(), 1);
    QTest::qWait(300);
    EXPECT_EQ(steps.count(), 1);
    QTest::qWait(250);
    QTest::mouseRelease(&next, Qt::LeftButton, {}, next.rect().center());
    const qsizetype held = steps.count();
    EXPECT_GT(held, 2);
    QTest::qWait(50);
    EXPECT_EQ(steps.count(), held);
}

TEST_F(LedgerPaneTest, ALedgerOpensWithItsResetLineAsTheTopRowOrOnItsLastLineWithoutOne)
{
    // Sixty lines on either side of the reset line.
    for (const QDate first : {QDate(2023, 1, 1), QDate(2024, 3, 1)}) {
        for (int day = 1; day <= 60; ++day)
            file.add({.date = first.addDays(day).toString("dd/MM/yyyy"), .amount = -double(day)});
    }
    show();
    const int resetRow = 61;
    ASSERT_EQ(text(resetRow, Column::Details), "חשמל");
    EXPECT_EQ(at(), std::pair(resetRow, Column::Kind));
    EXPECT_EQ(grid().topRow(), resetRow);

    file.exec("UPDATE pekova SET zee = ' '");
    closeSession();
    show();
    EXPECT_EQ(at().first, session->rows().count() - 1);
    EXPECT_EQ(grid().resetBar(), session->rows().count());
}

TEST_F(LedgerPaneTest, AWindowWithNoResetLineOfItsOwnHasTheBarUnderItsLastRowOrNone)
{
    // A merged file and a report's pop-up close the ledger with the bar; a drill-down in the window shows none.
    const std::pair<LedgerPolicy, bool> cases[] = {
        {{.isMerged = true}, true},
        {{.isMergedFull = true}, true},
        {{.showsResetLine = false, .closesWithResetBar = true}, true},
        {{.isMergedFull = true, .showsResetLine = false}, false},
    };
    for (const auto& [policy, closes] : cases) {
        closeSession();
        show(policy);
        ASSERT_GT(session->rows().count(), 2);
        EXPECT_EQ(grid().resetBar(), closes ? std::optional(session->rows().count()) : std::nullopt);
    }
}

TEST_F(LedgerPaneTest, EnterInTheEditorKeepsTheMarksAndTabClearsThem)
{
    show();
    session->moveTo({2, Column::Comment});
    session->toggleMarks(0, 1);
    key(Qt::Key_F12);
    keys("א\n");
    EXPECT_EQ(session->rows().markedCount(), 2);
    key(Qt::Key_F12);
    keys("ב\t");
    EXPECT_EQ(session->rows().markedCount(), 0);
}

TEST_F(LedgerPaneTest, UndoOfASideSwitchPutsBackTheWholeLineInOneChange)
{
    show();
    const QSignalSpy stores(session.get(), &LedgerSession::stored);
    const QString line = u"SELECT [in], out, kind, TypeNum FROM pekova WHERE id = 3"_s;
    goTo(2, Column::In);
    keys("100\n");
    EXPECT_EQ(file.rows(line), QStringList{"100|0|+5|500001"});
    EXPECT_EQ(text(2, Column::Type), "הכנסות לא מוגדר");

    goTo(3, Column::Details);
    control(Qt::Key_Z);
    EXPECT_EQ(at(), std::pair(2, Column::In));
    EXPECT_EQ(file.rows(line), QStringList{"0|300|-5|101001"});
    EXPECT_EQ(text(2, Column::Kind) + text(2, Column::Type), "5-דלק");
    EXPECT_EQ(texts(Column::Balance), "1,000.00|800.00|500.00|1,000.00");
    EXPECT_EQ(stores.count(), 2);
    control(Qt::Key_Z);
    EXPECT_EQ(stores.count(), 2);

    // A change within one side still puts back its own cell only.
    goTo(2, Column::Out);
    keys("250\n");
    control(Qt::Key_Z);
    EXPECT_EQ(file.rows(line), QStringList{"0|300|-5|101001"});
}

TEST_F(LedgerPaneTest, EarlierTextsAreSuggestedFromTheSecondLetter)
{
    file.add("01/03/2024", -5, "תחנה מרכזית");
    show();
    // The text box is pale yellow exactly while it suggests; its inner edge shows it, beside the text.
    const auto background = [&] {
        QWidget& box = child(*pane, "txtCell");
        return box.grab().toImage().pixelColor(4, box.height() / 2);
    };
    goTo(3, Column::Details);
    keys("ת");
    EXPECT_TRUE(child(*pane, "lstSuggestions").isHidden());
    EXPECT_EQ(background(), QColor(Qt::white));
    // Over a row of 21 pixels, the box that is typed in is 23 high.
    EXPECT_EQ(grid().rowHeight(3), 21);
    EXPECT_EQ(child(*pane, "txtCell").height(), 23);
    keys("ח");
    EXPECT_EQ(child<QListWidget>(*pane, "lstSuggestions").count(), 2);
    EXPECT_EQ(background(), QColor(255, 255, 176));
    // What is typed and what is offered have the grid's own letters.
    EXPECT_EQ(QFontInfo(child(*pane, "txtCell").font()).pixelSize(), QFontInfo(grid().font()).pixelSize());
    EXPECT_EQ(QFontInfo(child(*pane, "lstSuggestions").font()).pixelSize(), QFontInfo(grid().font()).pixelSize());
    // The editor itself grows by its list: 14 pixels for each suggestion, 23 for a single one.
    EXPECT_EQ(child(*pane, "txtCell").height(), 23 + 2 * 14);
    screenshot(*pane, "ledger-suggestions");
    keys("נה");
    EXPECT_EQ(child(*pane, "txtCell").height(), 23 + 23);
    key(Qt::Key_Backspace);
    keys("@");
    EXPECT_EQ(background(), QColor(Qt::white));
    key(Qt::Key_Backspace);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    keys("\n");
    EXPECT_EQ(file.field(4, "detail"), "תחנת פז");
}

TEST_F(LedgerPaneTest, ALineBeingTypedIsMarkedAsAnyOtherAndStoredBeforeAllAreMarked)
{
    show();
    key(Qt::Key_Insert);
    goTo(2, Column::In);
    keys("100\n");
    ASSERT_EQ(session->pendingRow(), 2);
    // Without a date it stays unstored, marked in the marked colour, and its amount joins the marked sums.
    clickSelector(grid(), 2, Qt::ControlModifier);
    EXPECT_EQ(session->rows().markedRows(), (std::vector{2}));
    EXPECT_EQ(session->pendingRow(), 2);
    EXPECT_EQ(cellColours(*session, {2, Column::Details}).background, markedRowColour);
    EXPECT_EQ(textOf(*pane, "lblMarked"), "שורה אחת מסומנת");
    EXPECT_EQ(textOf(*pane, "lblTotalIncome2") + '|' + textOf(*pane, "lblTotalExpense2"), "100.00|0.00");
    // The Delete key waits for the line, as the delete button does.
    key(Qt::Key_Delete);
    EXPECT_EQ(file.count(), 4);
    EXPECT_EQ(session->rows().markedRows(), (std::vector{2}));
    // Unmarked, it shows the colours of its line.
    clickSelector(grid(), 2, Qt::ControlModifier);
    EXPECT_EQ(session->rows().markedCount(), 0);
    EXPECT_EQ(cellColours(*session, {2, Column::Details}).background,
              cellColours(*session, {0, Column::Details}).background);

    // Marking every row asks about the undated line once; kept, it is marked with the others, and dropped, it is not.
    prompts.expect("בשורה החדשה אין תאריך", Answer::No);
    click(grid(), "cmdMarkAll");
    EXPECT_EQ(session->pendingRow(), 2);
    EXPECT_EQ(session->rows().markedCount(), 5);
    EXPECT_EQ(textOf(*pane, "lblTotalIncome2") + '|' + textOf(*pane, "lblTotalExpense2"), "1,600.00|500.00");
    prompts.expect("בשורה החדשה אין תאריך", Answer::Yes);
    click(grid(), "cmdMarkAll");
    EXPECT_FALSE(session->pendingRow());
    EXPECT_EQ(session->rows().markedRows(), (std::vector{0, 1, 2, 3}));

    goTo(1, Column::Details);
    key(Qt::Key_Insert);
    goTo(2, Column::In);
    keys("100\n");
    ASSERT_EQ(session->pendingRow(), 2);
    // With a date, still in its editor, it is stored, and then marked with the others.
    goTo(2, Column::Date);
    keys("150224");
    ASSERT_EQ(session->pendingRow(), 2);
    click(grid(), "cmdMarkAll");
    EXPECT_FALSE(session->pendingRow());
    EXPECT_EQ(file.count(), 5);
    EXPECT_EQ(session->rows().markedCount(), 5);
}

TEST_F(LedgerPaneTest, ARowMarkedWhileALineIsTypedStaysMarkedWhateverIsAnsweredAboutTheLine)
{
    show();
    const auto marked = [&] {
        return std::pair(session->rows().markedRows(),
                         textOf(*pane, "lblTotalIncome2") + '|' + textOf(*pane, "lblTotalExpense2"));
    };
    goTo(1, Column::Details);
    key(Qt::Key_Insert);
    goTo(2, Column::In);
    keys("100\n");
    ASSERT_EQ(session->pendingRow(), 2);
    // The row is marked before the line without a date is asked about. Kept, the line waits with the cursor on its
    // date; dropped, the rows under it move up with their marks.
    prompts.expect("בשורה החדשה אין תאריך", Answer::No);
    clickSelector(grid(), 0, Qt::ControlModifier);
    EXPECT_EQ(marked(), std::pair(std::vector{0}, QString("1,000.00|0.00")));
    EXPECT_EQ(session->pendingRow(), 2);
    EXPECT_EQ(at(), std::pair(2, Column::Date));
    prompts.expect("בשורה החדשה אין תאריך", Answer::Yes);
    clickSelector(grid(), 3, Qt::ControlModifier);
    EXPECT_FALSE(session->pendingRow());
    EXPECT_EQ(file.count(), 4);
    EXPECT_EQ(marked(), std::pair(std::vector{0, 2}, QString("1,000.00|300.00")));
    EXPECT_EQ(textOf(*pane, "lblMarked"), "2 שורות מסומנות");

    // With a date the line is stored, and the cursor goes to the row marked.
    goTo(1, Column::Details);
    key(Qt::Key_Insert);
    goTo(2, Column::Date);
    keys("150224");
    clickSelector(grid(), 0, Qt::ControlModifier);
    EXPECT_FALSE(session->pendingRow());
    EXPECT_EQ(file.count(), 5);
    EXPECT_EQ(session->rows().markedRows(), std::vector{0});
    EXPECT_EQ(at(), std::pair(0, Column::Date));
}

TEST_F(LedgerPaneTest, OverTheLastRowInViewTheBoxThatIsTypedInRisesToStayWithinTheGrid)
{
    for (int day = 1; day <= 60; ++day)
        file.add({.date = QDate(2024, 3, 1).addDays(day).toString("dd/MM/yyyy"), .amount = -double(day)});
    show();
    // The grid has room for whole rows and not a pixel more.
    const QWidget& viewport = *grid().viewport();
    pane->resize(pane->width(), pane->height() - viewport.height() % GridView::rowPixels);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(viewport.height() % GridView::rowPixels, 0);
    goTo(grid().rowAt(viewport.height() - 1), Column::Comment);
    keys("ה");
    const QRect box = child(*pane, "txtCell").geometry();
    const QRect cell = grid().visualRect(grid().currentIndex());
    EXPECT_EQ(box.height(), 23);
    EXPECT_EQ(box.bottom(), viewport.height() - 1);
    // Still over the whole of its own row.
    EXPECT_LE(box.top(), cell.top());
    screenshot(*pane, "ledger-last-row-typed");
}

TEST_F(LedgerPaneTest, TheMouseMarksSortsAndOpensTheCalendarAndTheCalculator)
{
    show();
    clickSelector(grid(), 2, Qt::ControlModifier);
    clickSelector(grid(), 3, Qt::ControlModifier);
    EXPECT_EQ(textOf(*pane, "lblMarked"), "2 שורות מסומנות");
    EXPECT_EQ(textOf(*pane, "lblTotalIncome2") + '|' + textOf(*pane, "lblTotalExpense2"), "500.00|300.00");
    EXPECT_EQ(textOf(*pane, "lblTotal2"), "");
    screenshot(*pane, "ledger-marks");
    clickSelector(grid(), 1, Qt::ShiftModifier);
    EXPECT_EQ(session->rows().markedRows(), (std::vector{1, 2, 3}));
    EXPECT_EQ(at(), std::pair(3, Column::Kind)) << "the cursor stays where the marks were extended from";

    // A right click on a marked row's strip leaves the marks, and opens no menu; on another row it does.
    QSignalSpy menus(pane.get(), &LedgerPane::menuRequested);
    const auto rightClickSelector = [&](int row) {
        QWidget* strip = grid().verticalHeader()->viewport();
        const QPoint point(strip->width() / 2, grid().rowViewportPosition(row) + grid().rowHeight(row) / 2);
        QTest::mouseClick(strip, Qt::RightButton, {}, point);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, strip->mapToGlobal(point));
        QCoreApplication::sendEvent(strip, &event);
        settle();
    };
    rightClickSelector(2);
    EXPECT_EQ(menus.count(), 0);
    EXPECT_EQ(session->rows().markedRows(), (std::vector{1, 2, 3}));
    EXPECT_EQ(at(), std::pair(3, Column::Kind));
    rightClickSelector(0);
    EXPECT_EQ(menus.count(), 1);
    // The arrows that step keep the marks; those to either end clear them.
    click(*pane, "cmdGoToNext");
    EXPECT_EQ(at(), std::pair(1, Column::Kind));
    EXPECT_EQ(session->rows().markedRows(), (std::vector{1, 2, 3}));
    click(*pane, "cmdGoToLast");
    EXPECT_EQ(at(), std::pair(3, Column::Kind));
    EXPECT_TRUE(session->rows().markedRows().empty());
    // After a row's selector, Shift and the arrows mark from that row on.
    clickSelector(grid(), 0);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Up, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(session->rows().markedRows(), (std::vector{0, 1, 2}));
    EXPECT_EQ(textOf(*pane, "lblMarked"), "3 שורות מסומנות");
    goTo(3, Column::Details);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(session->rows().markedCount(), 0);
    // A line added from an editor leaves the marks on their lines, below it as above; Escape drops it, and they stay.
    clickSelector(grid(), 0);
    clickSelector(grid(), 2, Qt::ControlModifier);
    click(*pane, "cmdGoToPrev");
    key(Qt::Key_F12);
    ASSERT_TRUE(child(*pane, "txtCell").isVisible());
    key(Qt::Key_Insert);
    EXPECT_EQ(session->pendingRow(), 2);
    EXPECT_EQ(session->rows().markedRows(), (std::vector{0, 3}));
    EXPECT_EQ(textOf(*pane, "lblMarked"), "2 שורות מסומנות");
    key(Qt::Key_Escape);
    EXPECT_EQ(session->rows().markedRows(), (std::vector{0, 2}));

    expectCalendar("10/02/2024");
    prompts.expect("הינו שבת", Answer::Yes);
    doubleClickCell(grid(), 2, toInt(Column::Date));
    EXPECT_EQ(text(2, Column::Date), "11/02/2024");
    EXPECT_EQ(textOf(*pane, "lblMarked"), "");
    expectDialog("frmCalc", [](QWidget& calculator) {
        type(calculator, "+50=");
        clickCaption(calculator, "אישור");
    });
    doubleClickCell(grid(), 2, toInt(Column::Out));
    EXPECT_EQ(text(3, Column::Balance), "950.00");

    clickHeader(grid(), toInt(Column::In));
    clickHeader(grid(), toInt(Column::In));
    clickHeader(grid(), toInt(Column::Balance));
    // Sorted by its amounts, the column shows them without separators.
    EXPECT_EQ(texts(Column::In), "1000.00|500.00|0.00|0.00");
    EXPECT_EQ(at(), std::pair(3, Column::Out));
    EXPECT_EQ(grid().resetBar(), std::nullopt);
    // An amount given to the calculator shows its separators again, whether or not the calculator changes it.
    expectDialog("frmCalc", [](QWidget& calculator) { calculator.close(); });
    doubleClickCell(grid(), 0, toInt(Column::In));
    EXPECT_EQ(texts(Column::In), "1,000.00|500.00|0.00|0.00");
}

TEST_F(LedgerPaneTest, TheCalculatorOfAnAmountsEditorGivesTheGridTheFocusWithWhatWasTypedOrWhatItCalculated)
{
    // Cancelled, the calculator leaves the amount rounded to the cent in the cell, or as it was typed where the
    // window says so.
    for (const bool leavesTyped : {false, true}) {
        closeSession();
        show({.cancelledCalculatorLeavesTypedAmount = leavesTyped});
        goTo(2, Column::Out);
        keys("1234.567");
        // The typed amount is rounded to the cent, in the cell and in the calculator.
        QString started;
        expectDialog("frmCalc", [&started](QWidget& calculator) {
            started = child<QLabel>(calculator, "txtNum").text();
            calculator.close();
        });
        doubleClick(child(*pane, "txtCell"));
        EXPECT_EQ(started, "1234.57");
        // The grid takes the focus, and the editor goes; nothing is stored yet.
        EXPECT_FALSE(child(*pane, "txtCell").isVisible());
        EXPECT_EQ(focusName(*pane), "msfgMain");
        EXPECT_EQ(text(2, Column::Out), leavesTyped ? "1234.567" : "1,234.57");
        EXPECT_EQ(file.field<double>(3, "out"), 300);
        // Escape is the grid's now, and leaves the typed amount to be stored as the cell is left.
        key(Qt::Key_Escape);
        key(Qt::Key_Down);
        EXPECT_EQ(file.field<double>(3, "out"), 1234.57);
        EXPECT_EQ(text(2, Column::Out), "1,234.57");
        file.set(3, "out", 300);
    }

    goTo(2, Column::Out);
    keys("20");
    expectDialog("frmCalc", [](QWidget& calculator) {
        type(calculator, "+5=");
        clickCaption(calculator, "אישור");
    });
    doubleClick(child(*pane, "txtCell"));
    EXPECT_EQ(file.field<double>(3, "out"), 25);
    EXPECT_EQ(focusName(*pane), "msfgMain");
}

TEST_F(LedgerPaneTest, AHeaderSortsAFilteredListFromItsFirstLineAndANewLineLooksNothingUp)
{
    show();
    const auto tip = [&](int row, Column column) {
        return grid().model()->index(row, toInt(column)).data(Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(tip(0, Column::Balance), "מסגרת אשראי: 0.00");
    const QString kindName = tip(1, Column::Kind);
    EXPECT_FALSE(kindName.isEmpty());
    // While a new line is typed, the kind and the balance keep the tip shown before.
    key(Qt::Key_Insert);
    ASSERT_TRUE(session->pendingRow());
    EXPECT_EQ(tip(0, Column::Kind), kindName);
    EXPECT_EQ(tip(3, Column::Balance), kindName);
    EXPECT_EQ(tip(3, Column::Details), "");
    EXPECT_EQ(tip(0, Column::Kind), "");
    key(Qt::Key_Escape);

    LedgerView view = session->rows().view();
    view.filter = [](const Line& line) { return line.detail != u"פתיחה"; };
    ASSERT_TRUE(session->setView(view));
    goTo(1, Column::Details);
    EXPECT_EQ(text(1, Column::Details), "תחנת פז");
    clickHeader(grid(), toInt(Column::Details));
    EXPECT_EQ(texts(Column::Details), "חשמל|לקוח|תחנת פז");
    EXPECT_EQ(at(), std::pair(0, Column::Details));
}

TEST_F(LedgerPaneTest, BehindASummaryADoubleClickOpensADateForTypingAndEitherAmountMovesTheTotals)
{
    show({.showsTotals = true, .isSummaryDetails = true});
    EXPECT_EQ(textOf(*pane, "lblTotalIncome"), "1,500.00");
    goTo(3, Column::In);
    keys("600\n");
    EXPECT_EQ(textOf(*pane, "lblTotalIncome"), "1,600.00");
    doubleClickCell(grid(), 3, toInt(Column::Date));
    EXPECT_EQ(textOf(*pane, "txtCellMasked"), "20/02/24");
    keys("\n");
    EXPECT_EQ(file.field(4, "date"), "2024-02-20");
}

TEST_F(LedgerPaneTest, TheCalendarOpensLeftOfItsCellLevelWithItsTop)
{
    show();
    const QRect cell = grid().visualRect(grid().model()->index(2, toInt(Column::Date)));
    const QPoint corner = grid().viewport()->mapToGlobal(cell.topLeft());
    expectDialog("frmCalendar", [&](QWidget& calendar) {
        EXPECT_EQ(calendar.frameGeometry().right() + 1, corner.x());
        EXPECT_EQ(calendar.frameGeometry().top(), corner.y());
        calendar.close();
    });
    doubleClickCell(grid(), 2, toInt(Column::Date));
    EXPECT_EQ(text(2, Column::Date), "05/02/2024");
}

TEST_F(LedgerPaneTest, AKindTypedAndLeftInThePickerStaysInItsCell)
{
    show();
    goTo(2, Column::Kind);
    keys("-3");
    // The cell shows the typed kind behind the picker already.
    QString behind;
    expectDialog("frmSelectKind", [&](QWidget& picker) {
        behind = text(2, Column::Kind);
        picker.close();
    });
    QWidget& box = child(*pane, "txtCell");
    QTest::mouseDClick(&box, Qt::LeftButton, {}, box.rect().center());
    settle();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(behind, "3-");
    EXPECT_EQ(text(2, Column::Kind), "3-");
    EXPECT_EQ(at(), std::pair(2, Column::Kind));
    goTo(3, Column::Details);
    EXPECT_EQ(file.field(3, "kind"), "-3");
}

TEST_F(LedgerPaneTest, ADateHandedInOnASaturdayIsOfferedTheSundayEvenUnchanged)
{
    file.set(3, "date", "2024-02-10");
    show();
    goTo(2, Column::Date);
    keys(" ");
    EXPECT_EQ(textOf(*pane, "txtCellMasked"), "10/02/24");
    prompts.expect("הינו שבת", Answer::Yes);
    keys("\n");
    EXPECT_EQ(file.field(3, "date"), "2024-02-11");
}

TEST_F(LedgerPaneTest, SixPastedCharactersThatMakeNoDateAreDroppedAndTheCellKeepsItsDate)
{
    show();
    goTo(2, Column::Date);
    keys("1");
    // Pasted: the keys cannot make such a text.
    qobject_cast<QLineEdit*>(&child(*pane, "txtCellMasked"))->setText("123456");
    keys("\t");
    EXPECT_EQ(at(), std::pair(2, Column::RefDate));
    EXPECT_EQ(file.field(3, "date"), "2024-02-05");
}

TEST_F(LedgerPaneTest, PickersStoreTheirChoiceAndTheClosingKeyMovesOn)
{
    file.addType(101002, "ביטוח רכב");
    show();
    expectDialog("frmSelectKind", [](QWidget& picker) { clickCell(child<QTableView>(picker, "fgKind"), 3, 1); });
    doubleClickCell(grid(), 2, toInt(Column::Kind));
    EXPECT_EQ(file.field(3, "kind"), "-3");
    EXPECT_EQ(at(), std::pair(2, Column::Date));

    session->moveTo({2, Column::Type});
    // Away from the screen's edge, which would push the list back onto the screen.
    grid().window()->move(100, 100);
    const QRect cell = grid().visualRect(grid().currentIndex());
    const int cellRight = grid().viewport()->mapToGlobal(cell.topRight()).x();
    expectDialog("frmSelectType", [&](QWidget& picker) {
        type(picker, "יטוח ר");
        // Three pixels wider than its column, less the one of a list that shows all its types, and reaching past
        // the column's left edge.
        EXPECT_EQ(picker.width(), cell.width() + 2);
        EXPECT_EQ(picker.geometry().right(), cellRight);
        type(picker, "\n");
    });
    keys("ב");
    EXPECT_EQ(file.field<int>(3, "TypeNum"), 101002);
    EXPECT_EQ(at(), std::pair(2, Column::Comment));
    control(Qt::Key_Z);
    EXPECT_EQ(text(2, Column::Type), "דלק");
    key(Qt::Key_F2);
    EXPECT_EQ(text(2, Column::Type), "ביטוח רכב");

    expectDialog("frmSelectType", [](QWidget& picker) { press(picker, Qt::Key_Escape); });
    goTo(3, Column::Type);
    EXPECT_EQ(at(), std::pair(3, Column::Type));
}

TEST_F(LedgerPaneTest, ADoubleClickOnTheLineOfTheBalanceMovedToHistoryAsksFirstWhateverItsColumn)
{
    file.set(4, "detail", historyBalanceDetail);
    show();
    const char* question = "שורת מערכת";
    // The click before the double one opens the type picker, and asks too.
    prompts.expect(question, Answer::No);
    for (const Column column :
         {Column::Type, Column::Weekday, Column::OrigDate, Column::ModifDate, Column::Date, Column::Out}) {
        prompts.expect(question, Answer::No);
        doubleClickCell(grid(), 3, toInt(column));
        EXPECT_FALSE(child(*pane, "txtCell").isVisible()) << toInt(column);
    }
    // Neither the balance nor the column of links is a field of the line.
    doubleClickCell(grid(), 3, toInt(Column::Balance));
    doubleClickCell(grid(), 3, toInt(Column::Link));

    prompts.expect(question, Answer::Yes);
    doubleClickCell(grid(), 3, toInt(Column::Details));
    EXPECT_TRUE(child(*pane, "txtCell").isVisible());
    key(Qt::Key_Escape);
    prompts.expect(question, Answer::Yes);
    expectCalendar("27/02/2024");
    doubleClickCell(grid(), 3, toInt(Column::Date));
    EXPECT_EQ(file.field(4, "date"), "2024-02-27");
}

TEST_F(LedgerPaneTest, AKeyTypedIntoTheLineOfTheBalanceMovedToHistoryAsksBeforeTheEditorRefuses)
{
    file.set(4, "detail", historyBalanceDetail);
    show();
    const char* question = "שורת מערכת";
    const auto isEditing = [&] { return child(*pane, "txtCell").isVisible(); };
    // A cell that a match with the bank locks ignores the key without a word.
    session->setLinkMarks({.states = {{{LineTable::Ledger, 4}, LinkState::Linked}}});
    goTo(3, Column::Out);
    keys("5");
    EXPECT_FALSE(isEditing());

    // Any other cell of the line asks first, also one that then opens nothing.
    prompts.expect(question, Answer::Yes);
    goTo(3, Column::Weekday);
    keys("5");
    EXPECT_FALSE(isEditing());
    goTo(3, Column::Details);
    prompts.expect(question, Answer::No);
    keys("ק");
    EXPECT_FALSE(isEditing());
    prompts.expect(question, Answer::Yes);
    keys("ק");
    EXPECT_EQ(textOf(*pane, "txtCell"), "ק");
    key(Qt::Key_Escape);

    // In the sub-totals view an amount is refused after the answer, and only after a Yes.
    session->setLinkMarks({});
    session->setView({.subTotals = SubTotals{[](const Line&) { return u"הכל"_s; }}});
    int row = 0;
    while (row < session->rows().count() && text(row, Column::Details) != historyBalanceDetail)
        ++row;
    goTo(row, Column::Out);
    prompts.expect(question, Answer::No);
    keys("5");
    prompts.expect(question, Answer::Yes);
    prompts.expect("לא ניתן לשנות סכומים במצב סיכומי ביניים");
    keys("5");
    EXPECT_FALSE(isEditing());
}

TEST_F(LedgerPaneTest, F12AndDeleteChangeTheLineOfTheBalanceMovedToHistoryWithoutAskingAboutIt)
{
    file.set(4, "detail", historyBalanceDetail);
    show();
    goTo(3, Column::Details);
    key(Qt::Key_F12);
    EXPECT_EQ(textOf(*pane, "txtCell"), historyBalanceDetail);
    key(Qt::Key_Escape);

    // The emptied amount is stored as it is left, and undoing gives it back.
    goTo(3, Column::In);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(3, Column::In), "");
    keys("\n");
    EXPECT_EQ(file.field<double>(4, "in"), 0);
    control(Qt::Key_Z);
    EXPECT_EQ(file.field<double>(4, "in"), 500);

    // A typed character still asks first.
    prompts.expect("שורת מערכת", Answer::No);
    keys("5");
    EXPECT_FALSE(child(*pane, "txtCell").isVisible());
}

TEST_F(LedgerPaneTest, CopyFromAboveWorksUnderAHebrewLayout)
{
    show();
    goTo(3, Column::Details);
    QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::ControlModifier, 48, 0, 0);
    QCoreApplication::sendEvent(&grid(), &comma);
    EXPECT_EQ(file.field(4, "detail"), "תחנת פז");
}

TEST_F(LedgerPaneTest, ADraggedWidthIsKept)
{
    // A column that the file hides with no width keeps it; so does one whose key has no value.
    settings.setValue("fields", "ModifDate", "n 0");
    settings.setValue("fields", "Comment", "");
    show();
    EXPECT_FALSE(session->isColumnShown(Column::Comment));
    const int date = toInt(Column::Date);
    QWidget* header = grid().horizontalHeader()->viewport();
    const QPoint edge(grid().columnViewportPosition(date) + 1, 10);
    QTest::mousePress(header, Qt::LeftButton, {}, edge);
    QTest::mouseMove(header, edge - QPoint(25, 0));
    QTest::mouseRelease(header, Qt::LeftButton, {}, edge - QPoint(25, 0));
    EXPECT_EQ(settings.value("fields", "Date"), "y 100");
    EXPECT_EQ(settings.value("fields", "ModifDate"), "n 0");
    EXPECT_EQ(settings.value("fields", "Comment"), "n 0");
    EXPECT_TRUE(session->isNaturalView());
}

TEST_F(LedgerPaneTest, TheDetailsTakeTheScreensWidthLessTheOtherColumnsUsualWidthsWhateverTheWindowsWidth)
{
    show();
    const int screen = QGuiApplication::primaryScreen()->size().width();
    const int usual = screen - 930 >= ColumnLayout::minimumWidth ? screen - 930 : 120;
    const int details = toInt(Column::Details);
    EXPECT_EQ(grid().columnWidth(details), usual);
    pane->resize(700, 420);
    settle();
    EXPECT_EQ(grid().columnWidth(details), usual);

    ColumnLayout layout = session->columns();
    layout.setWidth(Column::Details, 300);
    layout.resetShownWidths();
    EXPECT_EQ(layout.width(Column::Details), usual);
}

TEST_F(LedgerPaneTest, ATypePickerLeftWithoutATypeWhileItsSearchHoldsTextSaysSoAndTheCellKeepsItsType)
{
    show();
    session->lastEntries().setType(Side::Expense, 101001);
    expectDialog("frmSelectType", [](QWidget& picker) { doubleClick(child(picker, "txt")); });
    // The larger window is left with its own search empty and nothing chosen, while the drop-down's holds the name of
    // the line's type.
    expectDialog("frmSelectTypeDialog", [](QWidget& picker) {
        type(picker, "z");
        press(picker, Qt::Key_Backspace);
        press(picker, Qt::Key_Return);
    });
    prompts.expect("wrong type num");
    goTo(2, Column::Type);
    EXPECT_EQ(prompts.lastText(), "wrong type num");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
    EXPECT_EQ(prompts.lastTitle(), " ");
    EXPECT_EQ(text(2, Column::Type), "דלק");
    EXPECT_EQ(file.field<int>(3, "TypeNum"), 101001);
    EXPECT_FALSE(session->lastEntries().type(Side::Expense));
    // The Enter that closed the picker goes on from the cell.
    EXPECT_EQ(session->cursor(), (Cell{2, Column::Comment}));
}

TEST_F(LedgerPaneTest, ATypePickerLeftBlankGivesTheUndefinedTypeOfTheLinesExpenseOrElseTheIncomeOne)
{
    // An expense type on a line without amounts, and on one with an expense.
    file.add({.date = "25/02/2024", .amount = 0, .detail = "ריק", .kind = "-5", .typeNum = 101001});
    show();
    for (const auto& [row, shown] : {std::pair(4, "הכנסות לא מוגדר"), {2, "הוצאות לא מוגדר"}}) {
        expectDialog("frmSelectType", [](QWidget& picker) {
            type(picker, "z");
            press(picker, Qt::Key_Backspace);
            press(picker, Qt::Key_Return);
        });
        goTo(row, Column::Type);
        EXPECT_EQ(text(row, Column::Type), shown) << row;
    }
}

TEST_F(LedgerPaneTest, ARefreshLeavesTheLineAtItsHeight)
{
    Savepoint filling(file);
    for (int line = 0; line < 200; ++line)
        file.add("01/03/2024", -line - 1);
    filling.commit();
    show();
    control(Qt::Key_G);
    keys("100\n");
    const int offset = 99 - grid().topRow();
    file.add("15/01/2024", 1);
    key(Qt::Key_F5);
    EXPECT_EQ(at().first, 100);
    EXPECT_EQ(grid().topRow(), 100 - offset);
}

TEST_F(LedgerPaneTest, ARefreshGoesToTheKindOfTheLineAndScrollsBackToTheFirstColumns)
{
    show();
    pane->resize(500, 420);
    goTo(1, Column::Comment);
    ASSERT_GT(grid().horizontalScrollBar()->value(), 0);
    key(Qt::Key_F5);
    EXPECT_EQ(at(), std::pair(1, Column::Kind));
    EXPECT_EQ(grid().horizontalScrollBar()->value(), 0);
}

TEST_F(LedgerPaneTest, ALongLedgerOpensAtItsResetLine)
{
    if (!haveSamples())
        GTEST_SKIP();
    const auto bakery = OpenFile::open(copySample("bakery-v41.qdlx"), prompts, {});
    open(bakery->file());
    show();
    const int row = at().first;
    EXPECT_EQ(text(row, Column::Balance), "39,658.95-");
    EXPECT_EQ(text(session->rows().count() - 1, Column::Balance), "15,426.64");
    EXPECT_EQ(grid().resetBar(), row + 1);
    EXPECT_TRUE(grid().viewport()->rect().contains(grid().visualRect(grid().model()->index(row + 1, 2))));
    screenshot(*pane, "ledger-bakery");
    closeSession();
}

TEST_F(LedgerPaneTest, AReadOnlyPaneChangesNothing)
{
    DataFile readOnly(file.path(), DataFile::Access::ReadOnly);
    open(readOnly);
    show();
    QGuiApplication::clipboard()->setText("5");
    goTo(2, Column::Out);
    keys("7\n");
    control(Qt::Key_V);
    key(Qt::Key_Insert);
    key(Qt::Key_F4);
    doubleClickCell(grid(), 2, toInt(Column::Out));
    clickSelector(grid(), 2);
    key(Qt::Key_Delete);
    EXPECT_EQ(texts(Column::Balance), "1,000.00|800.00|500.00|1,000.00");
    // A click on the type of the line of the balance moved to history still asks, and then opens nothing.
    file.set(4, "detail", historyBalanceDetail);
    session->reload();
    const QString type = text(3, Column::Type);
    prompts.expect("שורת מערכת", Answer::Yes);
    goTo(3, Column::Details);
    clickCell(grid(), 3, toInt(Column::Type));
    EXPECT_EQ(text(3, Column::Type), type);
    closeSession();
}

TEST_F(LedgerPaneTest, ColoringRulesAreOrderedAndStored)
{
    setFileDefault(file, "ColoringRules", "ta");
    show();
    expectDialog("frmColoringRules", [&](QWidget& dialog) {
        prompts.expect("לא ניתן לסמן גם צביעה לפי סיווג");
        click(dialog, "chkRule2");
        click(dialog, "chkRule1");
        click(dialog, "cmdUp");
        screenshot(dialog, "coloring-rules");
        click(dialog, "cmdOk");
    });
    pane->editColoringRules();
    EXPECT_EQ(fileDefault<QString>(file, "ColoringRules"), "toa");
}

TEST_F(LedgerPaneTest, ChangingABudgetsFigureMovesItsRemainder)
{
    const qint64 budget = addBudget("29/02/2024", 700);
    file.set(budget, "confirm", "-17");
    file.set(budget, "detail", "+ דלק");
    file.set(3, "LinkTzefiID", budget);
    session = std::make_unique<LedgerSession>(
        services, file, LedgerPolicy{.showsBalances = false, .showsResetLine = false, .isBudgetDetails = true}, [&] {
            Ledger ledger = readLedger(file);
            std::erase_if(ledger.lines, [](const Line& line) { return line.linkTzefiId == 0; });
            return ledger;
        });
    session->reload();
    show();
    pane->showBudgetStrips({LineTable::Ledger, budget});
    settle();
    auto& before = child<GridView>(*pane, "msfgBudget0");
    auto& left = child<GridView>(*pane, "msfgBudget1");
    const int out = toInt(Column::Out);
    EXPECT_EQ(cellText(before, 0, out), "1,000.00");
    // The strips move a sign at either end of the reference and the detail to the other end, as they do a kind's.
    for (const GridView* strip : {&before, &left}) {
        EXPECT_EQ(cellText(*strip, 0, toInt(Column::Confirm)), "17-");
        EXPECT_EQ(cellText(*strip, 0, toInt(Column::Details)), " דלק+");
    }
    screenshot(*pane, "ledger-budget");

    clickCell(before, 0, toInt(Column::In));
    prompts.expect("לא ניתן לשנות סכום הכנסה בשורת תקציב של הוצאה");
    keys("1");
    clickCell(before, 0, out);
    keys("100\n");
    EXPECT_EQ(cellText(left, 0, out), "200.00-");
    EXPECT_EQ(file.field<double>(budget, "out"), 0);

    goTo(0, Column::Out);
    keys("40\n");
    EXPECT_EQ(cellText(left, 0, out), "60.00");
    EXPECT_EQ(cellText(before, 0, out), "100.00");

    // A blank or Backspace opens on the amount, rather than typing over it.
    clickCell(left, 0, out);
    keys(" \n");
    EXPECT_EQ(cellText(left, 0, out), "60.00");
    // Enter went on to the next column.
    EXPECT_EQ(left.currentIndex().column(), toInt(Column::Type));
    clickCell(left, 0, out);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    keys("5\n");
    EXPECT_EQ(cellText(left, 0, out), "60.05");
    // Opened by a key, if on the present amount, the arrows leave the cell as they do in the ledger.
    clickCell(left, 0, out);
    key(Qt::Key_Backspace);
    key(Qt::Key_Left);
    EXPECT_EQ(left.currentIndex().column(), toInt(Column::Type));

    // A refused amount leaves the figure, the file and the cursor where they were.
    clickCell(left, 0, out);
    prompts.expect("הערך בטור ההוצאה אינו מספר");
    keys("x\n");
    EXPECT_EQ(cellText(left, 0, out), "60.05");
    EXPECT_EQ(left.currentIndex().column(), out);
    EXPECT_EQ(file.field<double>(budget, "realtzefi"), 60.05);

    // The type tells the side: with one below the expense types, both amounts are offered.
    file.set(budget, "TypeNum", 99999);
    session->reload();
    expectDialog("frmCalc", [](QWidget& calculator) { calculator.close(); });
    doubleClickCell(left, 0, toInt(Column::In));
    file.set(budget, "TypeNum", 500001);
    session->reload();
    prompts.expect("לא ניתן לשנות סכום הוצאה בשורת תקציב של הכנסה");
    doubleClickCell(left, 0, out);
}

} // namespace
} // namespace pekova::test
