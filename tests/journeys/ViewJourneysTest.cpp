#include "ledger/ui/LedgerPane.h"
#include "mainwindow/ui/FileStrip.h"
#include "support/Grids.h"
#include "support/MainWindowTest.h"

#include <QRadioButton>
#include <QScrollBar>

namespace pekova::test {
namespace {

const QString wrapQuestion = "החיפוש הגיע לשורה האחרונה. האם ברצונך להמשיך מהשורה הראשונה?";

class ViewJourneysTest : public MainWindowTest {
protected:
    ViewJourneysTest()
    {
        file.add(
            {.date = "31/12/2025", .amount = 1000, .detail = "Start", .kind = "+1", .more = {{"zee", "ZZZZZZZZZZ"}}});
        north = file.add({.date = "05/01/2026", .amount = -200, .detail = "Fuel north", .kind = "-2", .confirm = "17"});
        file.add({.date = "07/01/2026", .amount = 500, .detail = "Sale", .kind = "+1", .confirm = "A5"});
        south = file.add({.date = "11/01/2026", .amount = -300, .detail = "fuel south", .kind = "-2", .confirm = "5"});
        file.add({.date = "03/02/2026", .amount = -1250, .detail = "Rent", .kind = "-3"});
    }

    void pressFilter(const QString& id) const { pressRibbon("tab_sections", id); }
    void answer(const QString& id, const QString& name, const std::function<void(QWidget&)>& script) const
    {
        expectDialog(name, [=](QWidget& dialog) {
            script(dialog);
            screenshot(dialog, name);
            click(dialog, "cmdOK");
        });
        pressFilter(id);
    }
    QString label() const { return textOf(*window, "LblFileName").section(": ", 1); }
    Cell cursor() const { return window->session().cursor(); }
    static QWidget& opened(const QString& name)
    {
        QWidget* dialog = findWindow(name);
        if (!dialog)
            throw std::runtime_error("The dialog did not open");
        return *dialog;
    }
    QWidget& openReplace(int row, Column column) const
    {
        select(row, column);
        pressRibbon("tab_general", "btnReplace");
        return opened("frmReplace");
    }

    qint64 north = 0;
    qint64 south = 0;
};

TEST_F(ViewJourneysTest, AFilterIsNamedAndItsBalanceRunsInThreeWays)
{
    open();
    pressRibbon("tab_sections");
    EXPECT_TRUE(ribbonShows("#chkSubTotals.disabled"));
    answer("setDetailsFilter", "frmFilterByDetails", [](QWidget& dialog) { type(dialog, "fuel"); });
    EXPECT_EQ(texts(Column::Details), "Fuel north|fuel south");
    EXPECT_EQ(label(), "תנועות עם 'fuel' בשדה הפרטים");
    EXPECT_TRUE(ribbonShows("#toggleDetailsFilter.checked"));
    EXPECT_EQ(texts(Column::Balance), "200.00-|500.00-");
    chooseInRibbon("sections_day_before");
    EXPECT_EQ(texts(Column::Balance), "800.00|500.00");
    chooseInRibbon("sections_general_balance");
    EXPECT_EQ(texts(Column::Balance), "800.00|1,000.00");
    EXPECT_EQ(evaluate(window->ribbon(), "LBBalanceMode.value").toString(), "sections_general_balance");
    screenshot(*window, "filtered");
}

TEST_F(ViewJourneysTest, TheFutureIsSummedByWeeks)
{
    open();
    pressFilter("toggleDateFilter");
    EXPECT_EQ(texts(Column::Details), "Fuel north|Sale|fuel south|Rent");
    answer("chkSubTotals", "frmSubTotals", [](QWidget& dialog) {
        EXPECT_FALSE(child(dialog, "optWeekly").isEnabled());
        chooseItem(dialog, "cmbGroupBy", "תאריך");
        click(dialog, "optWeekly");
    });
    click(*window, "uctlRefresh");
    EXPECT_EQ(texts(Column::Details),
              "Fuel north|Sale|סה\"כ ל: 04/01/26-10/01/26|fuel south|סה\"כ ל: 11/01/26-17/01/26|"
              "Rent|סה\"כ ל: 01/02/26-07/02/26|סה\"כ: ");
    EXPECT_EQ(texts(Column::In), "0.00|500.00|500.00|0.00|0.00|0.00|0.00|500.00");
    EXPECT_EQ(texts(Column::Out), "200.00|0.00|200.00|300.00|300.00|1,250.00|1,250.00|1,750.00");
    EXPECT_EQ(label(), "תנועות החל מתאריך 01/01/2026 עם סיכומי ביניים שבועיים לפי תאריך");
    EXPECT_TRUE(ribbonShows("#chkSubTotals.checked"));
    screenshot(*window, "sub-totals");

    clickHeader(grid(), toInt(Column::Details));
    EXPECT_EQ(texts(Column::Details), "Fuel north|Rent|Sale|fuel south");
    EXPECT_FALSE(ribbonShows("#chkSubTotals.checked"));
}

TEST_F(ViewJourneysTest, OnlyTheSumsOfAFilterLeaveTheGridOutOfUse)
{
    open();
    answer("setDetailsFilter", "frmFilterByDetails", [](QWidget& dialog) { type(dialog, "fuel"); });
    EXPECT_EQ(textOf(*window, "lblOfRecords"), " מתוך 5 (מוצגות 2 שורות)");
    answer("chkSubTotals", "frmSubTotals", [](QWidget& dialog) {
        chooseItem(dialog, "cmbGroupBy", "אסמכתא");
        click(dialog, "chkShowOnlySummaryLines");
    });
    EXPECT_EQ(texts(Column::Details), "סה\"כ ל: 5|סה\"כ ל: 17|סה\"כ: ");
    EXPECT_EQ(texts(Column::Out), "300.00|200.00|500.00");
    EXPECT_FALSE(grid().isEnabled());
    EXPECT_EQ(textOf(*window, "lblOfRecords"), " מתוך 5 (מוצגות 2 שורות)");
    screenshot(*window, "only-sums");

    // The lines come back in the ledger's order, not in that of their sums.
    pressFilter("chkSubTotals");
    EXPECT_TRUE(grid().isEnabled());
    EXPECT_EQ(texts(Column::Details), "Fuel north|fuel south");
}

TEST_F(ViewJourneysTest, AFilterThatShowsNoLineLeavesNothingToWorkOn)
{
    open();
    const QStringList buttons{"uctlRefresh", "uctlDelete", "uctlPrint", "uctlSaveTo", "uctlMove", "uctlSubt"};
    const auto enabled = [&] {
        QStringList names;
        for (const QString& name : buttons) {
            if (window->commands().state(name).isEnabled)
                names << name;
        }
        return names;
    };
    ASSERT_EQ(enabled(), buttons);
    answer("setDetailsFilter", "frmFilterByDetails", [](QWidget& dialog) { type(dialog, "nothing like it"); });
    EXPECT_FALSE(grid().isEnabled());
    EXPECT_FALSE(child(*window, "frameNavig").isVisible());
    EXPECT_FALSE(grid().resetBar().has_value());
    EXPECT_THAT(enabled(), testing::IsEmpty());

    window->goBackToMainNow();
    EXPECT_TRUE(grid().isEnabled());
    EXPECT_TRUE(child(*window, "frameNavig").isVisible());
    EXPECT_EQ(enabled(), buttons);
}

TEST_F(ViewJourneysTest, FiltersCombineAndAreRemembered)
{
    open();
    answer("toggleSumFilter", "frmFilterBySum", [](QWidget& dialog) {
        fill(dialog, "txtBetweenFrom", "200\t300");
        click(dialog, "optExpenses");
    });
    EXPECT_EQ(texts(Column::Details), "Fuel north|fuel south");
    EXPECT_EQ(label(), "הוצאות בין סכום 200.00 לסכום 300.00");
    answer("toggleWeekdayFilter", "frmFilterByWeekday", [](QWidget& dialog) { click(dialog, "chkWeekday0"); });
    EXPECT_EQ(texts(Column::Details), "fuel south");

    click(*window, "uctlBackToMain");
    EXPECT_EQ(window->session().rows().count(), 5);
    EXPECT_EQ(textOf(*window, "LblFileName"), "   תכנון - shop");
    pressFilter("toggleSumFilter");
    EXPECT_EQ(texts(Column::Details), "Fuel north|fuel south");

    choose(lineMenu(0, Column::Confirm), "mnuFilterByChoice");
    EXPECT_EQ(texts(Column::Details), "Fuel north");

    // The dialog opens on the range it gave.
    expectDialog("frmFilterBySum", [](QWidget& dialog) {
        EXPECT_TRUE(child<QRadioButton>(dialog, "optBetween").isChecked());
        EXPECT_EQ(focusName(dialog), "txtBetweenFrom");
        EXPECT_EQ(textOf(dialog, "txtBetweenTo"), "300.00");
        EXPECT_TRUE(child<QRadioButton>(dialog, "optExpenses").isChecked());
        click(dialog, "cmdCancel");
    });
    pressFilter("setSumFilter");
}

TEST_F(ViewJourneysTest, ARecurringTransactionIsFoundInItsListAndFilteredBy)
{
    for (const auto& [line, detail] : {std::pair(north, "North"), std::pair(south, "South")}) {
        file.addRow("ConstantLines", {{"ConstantLineNum", line},
                                      {"Detail", detail},
                                      {"Kind", "-2"},
                                      {"FDate", day("01/01/2026")},
                                      {"TDate", day("31/01/2026")}});
        file.set(line, "ConstantLineNum", line);
    }
    open();
    answer("toggleConstantFilter", "frmSelectConstantLine", [this](QWidget& list) {
        click(list, "cmdSearch");
        prompts.expect(wrapQuestion);
        prompts.expect("לא נמצא הטקסט \"West\" בפעולות הקבועות");
        type(opened("frmFind"), "West\n");
        // The next search starts where that one ended, at the end of the list.
        prompts.expect(wrapQuestion);
        fill(opened("frmFind"), "txtWhat", "South\n");
        auto& table = child<QTableView>(list, "msfgConstant");
        EXPECT_EQ(table.currentIndex().data(), "South");
        // Pressed again, the list's search starts over from its first row.
        click(list, "cmdSearch");
        type(opened("frmFind"), "\n");
        EXPECT_EQ(table.currentIndex().data(), "South");
        clickTick(table, table.currentIndex().siblingAtColumn(0));
    });
    EXPECT_FALSE(findWindow("frmFind"));
    EXPECT_EQ(texts(Column::Details), "fuel south");
    EXPECT_EQ(label(), "תנועות קבועות");
    // The list and the ledger seek one text.
    select(0, Column::Details);
    pressRibbon("tab_general", "btnFind");
    EXPECT_EQ(textOf(opened("frmFind"), "txtWhat"), "South");
}

TEST_F(ViewJourneysTest, AFilteredRefreshCountsTheResetMarksAndLeavesThemWhereTheyAre)
{
    open();
    answer("setDetailsFilter", "frmFilterByDetails", [](QWidget& dialog) { type(dialog, "fuel"); });
    // Another program marks a second line.
    file.exec("UPDATE pekova SET zee = 'ZZZZZZZZZZ' WHERE detail = 'Rent'");
    prompts.expect("number of ipus lines in DB is 2");
    click(*window, "uctlRefresh");
    EXPECT_EQ(texts(Column::Details), "Fuel north|fuel south");
    EXPECT_EQ(file.rows("SELECT detail FROM pekova WHERE zee LIKE 'Z%' ORDER BY id"), (QStringList{"Start", "Rent"}));

    // The whole ledger, read again once the filter is off, meets both marks.
    prompts.expect("more than one line with zee in database");
    pressFilter("toggleDetailsFilter");
    EXPECT_EQ(file.rows("SELECT detail FROM pekova WHERE zee LIKE 'Z%'"), QStringList{"Rent"});
}

TEST_F(ViewJourneysTest, ASortSurvivesAnEditAndARefresh)
{
    open();
    clickHeader(grid(), toInt(Column::Out));
    clickHeader(grid(), toInt(Column::Out));
    EXPECT_TRUE(texts(Column::Balance).startsWith("250.00-|1,000.00|800.00"));
    EXPECT_FALSE(window->commands().state("btnGoToIpus").isEnabled);
    select(1, Column::Comment);
    type(*window, "x\n");
    click(*window, "uctlRefresh");
    EXPECT_EQ(file.field(south, "comment"), "x");
    EXPECT_TRUE(texts(Column::Details).startsWith("Rent|fuel south|Fuel north"));

    // Back in date order the reset line can be reached again; the other direction is not that order.
    clickHeader(grid(), toInt(Column::Date));
    EXPECT_EQ(texts(Column::Details), "Start|Fuel north|Sale|fuel south|Rent");
    EXPECT_TRUE(window->commands().state("btnGoToIpus").isEnabled);
    EXPECT_FALSE(window->commands().state("uctlBackToMain").isEnabled);
    clickHeader(grid(), toInt(Column::Date));
    EXPECT_EQ(texts(Column::Details), "Rent|fuel south|Sale|Fuel north|Start");
    EXPECT_FALSE(window->commands().state("btnGoToIpus").isEnabled);
    EXPECT_TRUE(window->commands().state("uctlBackToMain").isEnabled);
}

TEST_F(ViewJourneysTest, AnAmountIsFoundInAnyColumn)
{
    open();
    select(0, Column::Kind);
    press(*window, Qt::Key_F, Qt::ControlModifier);
    QWidget& dialog = opened("frmFind");
    EXPECT_FALSE(child(dialog, "uctlNext").isEnabled());
    type(dialog, "1250\n");
    EXPECT_EQ(cursor(), (Cell{4, Column::Out}));
    screenshot(dialog, "frmFind");
    screenshot(*window, "found");

    prompts.expect(wrapQuestion, Answer::Cancel);
    click(dialog, "uctlNext");
    EXPECT_FALSE(findWindow("frmFind"));

    // The text comes back. A button of the task bar leaves the dialog open, and any press in the ribbon closes it.
    pressRibbon("tab_general", "btnFind");
    EXPECT_EQ(textOf(opened("frmFind"), "txtWhat"), "1250");
    click(*window, "uctlRefresh");
    EXPECT_TRUE(findWindow("frmFind"));
    pressRibbon("tab_general");
    EXPECT_FALSE(findWindow("frmFind"));
}

TEST_F(ViewJourneysTest, FindOpenedAgainIsOneDialogThatStartsFromTheCursor)
{
    open();
    select(0, Column::Kind);
    press(*window, Qt::Key_F, Qt::ControlModifier);
    select(3, Column::Details);
    press(*window, Qt::Key_F, Qt::ControlModifier);
    const auto dialogs = QApplication::topLevelWidgets();
    EXPECT_EQ(std::ranges::count_if(dialogs,
                                    [](QWidget* each) { return each->objectName() == "frmFind" && each->isVisible(); }),
              1);
    EXPECT_EQ(textOf(opened("frmFind"), "cmbCols"), "פירוט");
}

TEST_F(ViewJourneysTest, AnAdvancedSearchKeepsToItsColumnAndCase)
{
    open();
    select(0, Column::Kind);
    press(*window, Qt::Key_F, Qt::ControlModifier);
    QWidget& dialog = opened("frmFind");
    click(dialog, "ob_advanced");
    chooseItem(dialog, "cmbCols", "סוג");
    screenshot(dialog, "frmFind-type");
    click(dialog, "obExpenses");
    chooseItem(dialog, "cmbCols", "פירוט");
    chooseItem(dialog, "cmbCols", "סוג");
    EXPECT_TRUE(child<QRadioButton>(dialog, "obIncomes").isChecked());
    chooseItem(dialog, "cmbCols", "פירוט");
    fill(dialog, "txtWhat", "Fuel\n");
    EXPECT_EQ(cursor(), (Cell{1, Column::Details}));
    prompts.expect(wrapQuestion);
    press(dialog, Qt::Key_F3);
    EXPECT_EQ(cursor(), (Cell{1, Column::Details}));

    prompts.expect(wrapQuestion);
    prompts.expect("לא נמצא הטקסט \"Gas\" בטור הפירוט בפקובה");
    fill(dialog, "txtWhat", "Gas\n");
}

TEST_F(ViewJourneysTest, ReplaceAllCanSpareHistory)
{
    for (const QString date :
         {"01/12/2025", "02/12/2025", "01/03/2026", "02/03/2026", "03/03/2026", "04/03/2026", "05/03/2026"})
        file.add({.date = date, .amount = 1, .more = {{"comment", "old"}}});
    open();
    QWidget& dialog = openReplace(8, Column::Comment);
    fill(dialog, "txtWhat", "old\told2");
    click(dialog, "chkOnlyBelowRed");
    screenshot(dialog, "frmReplace");
    prompts.expectChoice("נמצאו 7 רשומות מתוכן 2 לפני שורת איפוס, בחר באפשרות הרצויה :", "החלף אחרי שורת איפוס בלבד");
    prompts.expect("וביצעה 5 החלפות");
    click(dialog, "uctlReplaceAll");
    EXPECT_EQ(file.rows("SELECT comment, COUNT(*) FROM pekova WHERE comment LIKE 'old%' GROUP BY 1"),
              QStringList({"old|2", "old2|5"}));

    prompts.expectChoice("נמצאו 5 רשומות, האם ברצונך לבצע את ההחלפה?", {});
    click(dialog, "uctlReplaceAll");
    EXPECT_FALSE(findWindow("frmReplace"));
    EXPECT_FALSE(file.exists("SELECT 1 FROM pekova WHERE comment = 'old22'"));
}

TEST_F(ViewJourneysTest, AKindIsReplacedOnlyByOneOfItsSide)
{
    open();
    QWidget& dialog = openReplace(0, Column::Kind);
    fill(dialog, "txtWhat", "-2\t+1");
    prompts.expect("לא ניתן להחליף סיווג חיובי לשלילי או שלילי לחיובי");
    click(dialog, "uctlReplaceAll");
    EXPECT_EQ(textOf(dialog, "txtWhat") + textOf(dialog, "txtTo"), "");

    type(dialog, "-2\t-3");
    prompts.expectChoice("נמצאו 2 רשומות", "אישור");
    prompts.expect("וביצעה 2 החלפות");
    click(dialog, "uctlReplaceAll");
    EXPECT_EQ(texts(Column::Kind), "1+|3-|1+|3-|3-");
    EXPECT_EQ(file.field(north, "kind"), "-3");
}

TEST_F(ViewJourneysTest, AReplaceOpenedOnAKindStartsEmptyAndKeepsTheSearchText)
{
    open();
    select(0, Column::Details);
    press(*window, Qt::Key_F, Qt::ControlModifier);
    type(opened("frmFind"), "Sale\n");
    QWidget& dialog = openReplace(2, Column::Kind);
    EXPECT_EQ(textOf(dialog, "txtWhat"), "");
    EXPECT_TRUE(child(dialog, "uctlNext").isEnabled());
    EXPECT_TRUE(child(dialog, "uctlPrev").isEnabled());
    dialog.close();

    select(0, Column::Details);
    pressRibbon("tab_general", "btnFind");
    EXPECT_EQ(textOf(opened("frmFind"), "txtWhat"), "Sale");
}

TEST_F(ViewJourneysTest, DatesAndTypesAreReplacedThroughTheirOwnBoxes)
{
    file.addType(101001, "דלק");
    open();
    QWidget& dialog = openReplace(1, Column::Date);
    EXPECT_FALSE(child(dialog, "chkOnlyBelowRed").isEnabled());
    // A date left unfinished is kept until its box is entered again.
    type(dialog, "0501\t");
    EXPECT_EQ(textOf(dialog, "txtWhat"), "05/01/");
    click(dialog, "txtWhat");
    EXPECT_EQ(textOf(dialog, "txtWhat"), "");
    type(dialog, "050126\t060126");
    click(dialog, "uctlReplace");
    EXPECT_EQ(file.field<QDate>(north, "date"), day("06/01/2026"));

    chooseItem(dialog, "cmbCols", "סוג");
    click(dialog, "obExpenses");
    prompts.expect("יש למלא את ערכי החלפת הסוג");
    click(dialog, "uctlReplaceAll");
    for (const auto& [box, name] : {std::pair("txtWhat", "הוצאות לא"), std::pair("txtTo", "דלק")}) {
        expectDialog("frmSelectType", [name = name](QWidget& picker) { type(picker, name + u"\n"_s); });
        click(dialog, box);
    }
    screenshot(dialog, "frmReplace-type");
    prompts.expectChoice("נמצאו 3 רשומות", "אישור");
    prompts.expect("וביצעה 3 החלפות");
    click(dialog, "uctlReplaceAll");
    EXPECT_EQ(file.field<int>(south, "TypeNum"), 101001);
}

TEST_F(ViewJourneysTest, ANumberSoughtInEveryColumnIsNamedAsTheAmountsAreCompared)
{
    open();
    select(2, Column::Out);
    press(*window, Qt::Key_F, Qt::ControlModifier);
    QWidget& dialog = opened("frmFind");
    EXPECT_EQ(child<QLineEdit>(dialog, "txtWhat").layoutDirection(), Qt::LeftToRight);
    prompts.expect(wrapQuestion);
    prompts.expect("לא נמצא הטקסט \"1999.5\" בפקובה");
    type(dialog, "1,999.50\n");
    click(dialog, "ob_advanced");
    chooseItem(dialog, "cmbCols", "הערה");
    EXPECT_EQ(child<QLineEdit>(dialog, "txtWhat").layoutDirection(), Qt::RightToLeft);
    // Enter searches from the search box only.
    child(dialog, "chkOnlyBelowRed").setFocus();
    press(dialog, Qt::Key_Return);
    EXPECT_TRUE(findWindow("frmFind"));
}

TEST_F(ViewJourneysTest, TheReplaceDialogStaysOpenWhenTheSearchDoesNotStartOver)
{
    open();
    QWidget& dialog = openReplace(3, Column::Details);
    fill(dialog, "txtWhat", "Fuel");
    prompts.expect(wrapQuestion, Answer::Cancel);
    click(dialog, "uctlNext");
    EXPECT_TRUE(findWindow("frmReplace"));
    EXPECT_EQ(cursor(), (Cell{3, Column::Details}));
}

TEST_F(ViewJourneysTest, AReplaceDialogLeavesTheLedgerToBeTypedIntoWhereItStops)
{
    open();
    QWidget& dialog = openReplace(0, Column::Out);
    EXPECT_EQ(child<QLineEdit>(dialog, "txtTo").layoutDirection(), Qt::LeftToRight);
    chooseItem(dialog, "cmbCols", "פירוט");
    EXPECT_EQ(child<QLineEdit>(dialog, "txtTo").layoutDirection(), Qt::RightToLeft);
    fill(dialog, "txtWhat", "fuel");
    fill(dialog, "txtTo", "gas");
    // The question counts "Fuel north" too; the replacement keeps to the case of the text.
    prompts.expectChoice("נמצאו 2 רשומות", "אישור");
    prompts.expect("וביצעה 1 החלפות");
    click(dialog, "uctlReplaceAll");
    EXPECT_EQ(cursor(), (Cell{1, Column::Details}));
    EXPECT_EQ(QApplication::focusWidget(), &grid());
    EXPECT_TRUE(findWindow("frmReplace"));

    // A match is left to be typed into.
    fill(dialog, "txtWhat", "gas");
    click(dialog, "uctlNext");
    EXPECT_EQ(cursor(), (Cell{3, Column::Details}));
    EXPECT_EQ(QApplication::focusWidget(), &grid());

    chooseItem(dialog, "cmbCols", "תאריך");
    prompts.expect("התאריך אינו חוקי");
    click(dialog, "uctlReplaceAll");
    EXPECT_TRUE(prompts.lastReadsLeftToRight());
}

TEST_F(ViewJourneysTest, ASearchTextPassesThroughTheTypeColumnUnchanged)
{
    open();
    QWidget& dialog = openReplace(0, Column::Details);
    fill(dialog, "txtWhat", "fuel");
    chooseItem(dialog, "cmbCols", "סוג");
    EXPECT_EQ(textOf(dialog, "txtWhat"), "");
    EXPECT_TRUE(child(dialog, "uctlNext").isEnabled());
    chooseItem(dialog, "cmbCols", "פירוט");
    EXPECT_EQ(textOf(dialog, "txtWhat"), "fuel");
    click(dialog, "uctlNext");
    EXPECT_EQ(cursor(), (Cell{3, Column::Details}));
}

TEST_F(ViewJourneysTest, ReplaceAllLeavesTheGridShowingTheRowsItShowed)
{
    constexpr int history = 80;
    for (int day = 0; day < history; ++day)
        file.add(QDate(2025, 1, 1).addDays(day).toString("dd/MM/yyyy"), -1, "old");
    open();
    QWidget& dialog = openReplace(0, Column::Details);
    const int top = grid().verticalScrollBar()->value();
    fill(dialog, "txtWhat", "fuel");
    fill(dialog, "txtTo", "gas");
    prompts.expectChoice("נמצאו 2 רשומות", "אישור");
    prompts.expect("וביצעה 1 החלפות");
    click(dialog, "uctlReplaceAll");
    // The walk began on the first line below the reset line, out of sight.
    EXPECT_EQ(cursor(), (Cell{history + 1, Column::Details}));
    EXPECT_EQ(grid().verticalScrollBar()->value(), top);
}

TEST_F(ViewJourneysTest, TheReplaceAndTheColumnsCommandsLeaveNothingToUndo)
{
    open();
    select(2, Column::Details);
    type(*window, "Sold\n");
    press(openReplace(2, Column::Details), Qt::Key_Escape);
    select(1, Column::Details);
    press(*window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(texts(Column::Details), "Start|Fuel north|Sold|fuel south|Rent");

    type(*window, "North\n");
    expectDialog("frmFields", [](QWidget& dialog) { dialog.close(); });
    pressRibbon("tab_options", "btnFields");
    press(*window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(texts(Column::Details), "Start|North|Sold|fuel south|Rent");
}
} // namespace
} // namespace pekova::test
