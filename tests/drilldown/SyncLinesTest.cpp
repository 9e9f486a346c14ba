#include "drilldown/PopupTest.h"
#include "ledger/IgnoreAlways.h"
#include "support/OpenedFiles.h"

#include <QTableWidget>

namespace pekova::test {
namespace {

using SyncLinesTest = PopupTest;
using Step = SyncLines::Step;
using testing::ElementsAre;

TEST_F(SyncLinesTest, UnmatchedLedgerLinesStayAfterTheTargetAndWithinTheCallersTransaction)
{
    const qint64 id = file.add("11/03/2024", -70, "שיק לספק");
    file.add("11/03/2024", -5, "לא ברשימה");
    {
        const Savepoint reconciliation(file);
        const SyncLines lines{.step = Step::UnmatchedLedgerLines, .ids = {{id}}, .syncTargetDate = day("10/03/2024")};
        const PopupResult result = show(lines, [&](Popup popup) {
            screenshot(popup.window, "drilldown-unmatched");
            EXPECT_EQ(popup.rowsShown(), 5);
            prompts.expect("ניתן לשנות את התאריך רק לתאריך מאוחר מתאריך ההתאמה, שהוא 10/03/2024");
            popup.enter(0, Date, "100324\n");
            prompts.expect("שבת", Answer::Yes);
            popup.enter(0, Date, "160324\n");
            EXPECT_EQ(popup.texts(Date) + popup.texts(Weekday), "17/03/2024א");
            popup.click("cmdOk");
        });
        EXPECT_TRUE(result.isAccepted);
    }
    EXPECT_EQ(file.field(id, "date"), "2024-03-11");
}

TEST_F(SyncLinesTest, DeletingEveryUnmatchedLineConfirmsTheStep)
{
    file.add({.date = "11/03/2024", .amount = -70, .more = {{"zee", "coord2"}}});
    const SyncLines marked{.step = Step::UnmatchedLedgerLines};
    EXPECT_TRUE(show(marked, [&](Popup popup) {
                    prompts.expect("למחוק", Answer::Yes);
                    popup.click("uctlDelete");
                }).isAccepted);
    EXPECT_FALSE(show(marked).isAccepted);
    prompts.expect("אין תנועות");
    EXPECT_FALSE(show(SyncLines{}).isAccepted);
}

TEST_F(SyncLinesTest, TheExplanationIsInTheWordsOfWhatOpenedTheWindow)
{
    file.add({.date = "11/03/2024", .amount = -70, .more = {{"zee", "coord1"}}});
    const QString ignored = "\nהשורות לא ילקחו בחשבון בסינכרון הפקובה מול תנועות יבוא חיצוני.";
    const std::tuple<bool, Step, QString> cases[] = {
        {false, Step::UnmatchedBankLines, "תנועות אלה בבנק נותרו ללא התאמה ולכן יצורפו לפקובה."},
        {true, Step::UnmatchedBankLines, "תנועות אלו בבנק נותרו ללא התאמה ולכן יצורפו לפקובה."},
        {false, Step::UnmatchedLedgerLines, "תנועות אלה בפקובה נותרו ללא התאמה ויועברו לתאריך של היום." + ignored},
        {true, Step::UnmatchedLedgerLines, "תנועות אלה בפקובה נותרו ללא התאמה ולכן הועברו לתאריך של היום." + ignored},
    };
    for (const auto& [isProcessWindow, step, explanation] : cases) {
        context.isProcessWindow = isProcessWindow;
        show(SyncLines{.step = step}, [&](Popup popup) {
            EXPECT_EQ(popup.text("lblPopup"), explanation);
            popup.window.reject();
        });
    }
}

TEST_F(SyncLinesTest, BankLinesKeepTheirDatesAndAmountsAndTheirRowNumbersAreNoBudgets)
{
    const qint64 budget = addBudget(100);
    const qint64 subtracted = file.add({.date = "01/03/2024", .amount = -10, .more = {{"LinkTzefiID", budget}}});
    file.addRow("HHHFiles", {{"AppTypeNum", 1}, {"FileNum", 1}, {"IndNewOnly", 1}});
    for (const double amount : {-150, -20}) {
        file.add({.date = "05/03/2024",
                  .amount = amount,
                  .more = {{"zee", "coord1"}, {"TzefiID", budget}, {"relate", -1}, {"apptypenum", 1}, {"filenum", 1}}});
    }
    show(SyncLines{.step = Step::UnmatchedBankLines}, [&](Popup popup) {
        EXPECT_EQ(popup.text("lblPopup"), "תנועות אלה בבנק נותרו ללא התאמה ולכן יצורפו לפקובה.");
        EXPECT_EQ(popup.window.findChild<QLabel*>("lblPopup")->height(), 28);
        popup.enter(0, Date, "1");
        popup.enter(0, Out, "1");
        popup.enter(1, Details, "עמלה\n");
        // Nothing may be deleted here, so the key does not empty the cell either.
        popup.select(1, Details);
        press(popup.window, Qt::Key_Delete);
        type(popup.window, "\n");
        EXPECT_EQ(popup.texts(Out) + popup.texts(Details), "20.00|150.00 |עמלה");
        prompts.expect("שורה אחת הועברה לטבלת חריגים");
        moveToIgnoreAlways(popup.window.session());
        prompts.expect("יש להשאיר לפחות שורה אחת");
        moveToIgnoreAlways(popup.window.session());
        popup.click("cmdOk");
    });
    EXPECT_EQ(file.field<qint64>(subtracted, "LinkTzefiID"), budget);
}

TEST_F(SyncLinesTest, ABankLineIsSubtractedFromABudgetThatIsNotShownAndGivenBack)
{
    const qint64 budget = addBudget(100);
    addBudget(0, "נגמר");
    file.add({.date = "31/03/2024", .amount = 500, .more = {{"IndTzefi", 1}, {"RealTzefi", 500}, {"TzefiID", 4}}});
    const qint64 line = file.add("05/03/2024", -150);
    file.set(line, "modifDate", day("06/03/2024"));
    const auto left = [&] { return file.rows(u"SELECT [out], realtzefi FROM pekova WHERE id = %1"_s.arg(budget)); };
    const auto changedOn = [&] {
        return file.rows(u"SELECT modifDate FROM pekova WHERE id IN (%1, %2) ORDER BY id"_s.arg(budget).arg(line));
    };
    show(SyncLines{.step = Step::UnmatchedBankLines, .ids = {{line}}}, [&](Popup popup) {
        EXPECT_EQ(popup.commands(), "Refresh Subt Print SaveTo Help");
        expectDialog("frmSelectBudgetLine", [](QWidget& dialog) {
            auto& offered = child<QTableView>(dialog, "msfgBudget");
            EXPECT_EQ(offered.model()->rowCount(), 1);
            clickCell(offered, 0, 1);
            click(dialog, "cmdOK");
        });
        press(popup.window, Qt::Key_F9);
        EXPECT_THAT(left(), ElementsAre("0|-50"));
        EXPECT_TRUE(isCellBold(popup.window.session(), {0, Out}));
        // Linking the line changes only its budget.
        EXPECT_THAT(changedOn(), ElementsAre("2026-01-15", "2024-03-06"));

        // The user hears that it is done over the dialog, which shows what the budget line got back.
        expectDialog("frmAssociatedBudgetLine", [&](QWidget& dialog) {
            prompts.expect("ההורדה בוטלה", Answer::Ok, [&] {
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(textOf(dialog, "lblSum"), "100.00");
            });
            click(dialog, "cmdCancelSubtraction");
        });
        press(popup.window, Qt::Key_F9);
        EXPECT_THAT(left(), ElementsAre("100|100"));
        EXPECT_EQ(popup.texts(Out), "150.00");
        popup.click("cmdOk");
    });
}

TEST_F(SyncLinesTest, TheChooserProposesTheFirstFlaggedBudgetInYellowWhateverItsDate)
{
    for (const auto& [date, detail, isFlagged] : {std::tuple{"01/03/2024", "exactly twenty-five chars", false},
                                                  {"02/03/2024", "twenty-six characters long", true},
                                                  {"20/03/2024", "flagged too", true}}) {
        const qint64 id = file.add({.date = date,
                                    .amount = -100,
                                    .detail = detail,
                                    .more = {{"IndTzefi", 1}, {"RealTzefi", 100}, {"IndAutoSelect", isFlagged}}});
        file.set(id, "TzefiID", id);
    }
    const qint64 line = file.add("05/03/2024", -30);
    show(SyncLines{.step = Step::UnmatchedBankLines, .ids = {{line}}}, [&](Popup popup) {
        expectDialog("frmSelectBudgetLine", [](QWidget& dialog) {
            auto& offered = child<QTableWidget>(dialog, "msfgBudget");
            const auto yellowRows = [&] {
                QString rows;
                for (int row = 0; row < offered.rowCount(); ++row)
                    rows += offered.item(row, 3)->background() == QColor(255, 255, 0) ? u'Y' : u'-';
                return rows;
            };
            EXPECT_EQ(cellText(offered, 0, 2), "exactly twenty-five chars");
            EXPECT_EQ(cellText(offered, 1, 2), "twenty-six characters ...");
            EXPECT_EQ(yellowRows(), "-Y-");
            clickCell(offered, 2, 1);
            EXPECT_EQ(yellowRows(), "--Y");
            screenshot(dialog, "drilldown-budget-chooser");
            click(dialog, "cmdCancel");
        });
        popup.click("uctlSubt");
        popup.click("cmdOk");
    });
    EXPECT_EQ(file.field<qint64>(line, "LinkTzefiID"), std::nullopt);
}

TEST_F(SyncLinesTest, AsItsProcesssOwnWindowTheBankLinesAreSubtractedFromABudgetByTheButtonBesideOk)
{
    const qint64 budget = addBudget(100);
    const qint64 line = file.add("05/03/2024", -30);
    context.isProcessWindow = true;
    show(SyncLines{.step = Step::UnmatchedBankLines, .ids = {{line}}}, [&](Popup popup) {
        screenshot(popup.window, "drilldown-bank-lines-process");
        EXPECT_EQ(popup.commands(), "Refresh Print SaveTo Help");
        auto& subtract = child<QPushButton>(popup.window, "cmdSubt1");
        EXPECT_EQ(subtract.text(), "הורד מתקציב");
        const auto choose = [](QWidget& dialog) { click(dialog, "cmdCancel"); };
        expectDialog("frmSelectBudgetLine", choose);
        subtract.click();
        // The key does the same.
        expectDialog("frmSelectBudgetLine", [](QWidget& dialog) {
            clickCell(child<QTableWidget>(dialog, "msfgBudget"), 0, 1);
            click(dialog, "cmdOK");
        });
        press(popup.window, Qt::Key_F9);
        popup.click("cmdOk");
    });
    EXPECT_EQ(file.field<qint64>(line, "LinkTzefiID"), budget);
}

TEST_F(SyncLinesTest, AsItsProcesssOwnWindowADoubleClickOpensOnlyTheKindsWhereTheLinesAreOnlyLookedAt)
{
    const qint64 line = file.add({.date = "11/03/2024", .amount = -70, .detail = "שיק", .kind = "-2"});
    const struct Case {
        Step step;
        bool isProcessWindow;
        bool opensEditors;
    } cases[] = {
        {Step::SeveralLinesLink, true, false},
        {Step::UnmatchedBankLines, true, false},
        {Step::UnmatchedLedgerLines, true, true},
        // Opened from another window, it lets the texts of these lines be corrected too.
        {Step::SeveralLinesLink, false, true},
        {Step::UnmatchedBankLines, false, true},
    };
    for (const Case& each : cases) {
        context.isProcessWindow = each.isProcessWindow;
        show(SyncLines{.step = each.step, .ids = {{line}}}, [&](Popup popup) {
            for (const LedgerColumn column : {Confirm, Details, Comment}) {
                doubleClickCell(popup.grid(), 0, toInt(column));
                EXPECT_EQ(child(popup.window, "txtCell").isVisible(), each.opensEditors)
                    << int(each.step) << each.isProcessWindow << toInt(column);
                press(popup.window, Qt::Key_Escape);
            }
            // The calendar opens on the date of a line that may be corrected; the other dates are kept.
            if (each.step == Step::UnmatchedLedgerLines)
                expectDialog("frmCalendar", [](QWidget& calendar) { dynamic_cast<QDialog&>(calendar).reject(); });
            doubleClickCell(popup.grid(), 0, toInt(Date));
            expectDialog("frmSelectKind",
                         [](QWidget& picker) { clickCell(child<QTableView>(picker, "fgKind"), 3, 1); });
            doubleClickCell(popup.grid(), 0, toInt(Kind));
            popup.click("cmdCancel");
        });
    }
}

TEST_F(SyncLinesTest, AsItsProcesssOwnWindowADoubleClickOnTheLineOfTheBalanceMovedToHistoryAsksFirst)
{
    const qint64 line = file.add({.date = "11/03/2024", .amount = 500, .detail = "העברה מפקובה היסטוריה"});
    context.isProcessWindow = true;
    show(SyncLines{.step = Step::SeveralLinesLink, .ids = {{line}}}, [&](Popup popup) {
        // Whatever the answer, only the kinds open, and only on a yes.
        for (const auto& [column, answer] : {std::pair{Details, Answer::Yes}, {Date, Answer::Yes}, {In, Answer::No}}) {
            prompts.expect("שורת מערכת", answer);
            doubleClickCell(popup.grid(), 0, toInt(column));
            EXPECT_FALSE(child(popup.window, "txtCell").isVisible()) << toInt(column);
        }
        prompts.expect("שורת מערכת", Answer::No);
        doubleClickCell(popup.grid(), 0, toInt(Kind));
        prompts.expect("שורת מערכת", Answer::Yes);
        expectDialog("frmSelectKind", [](QWidget& picker) { dynamic_cast<QDialog&>(picker).reject(); });
        doubleClickCell(popup.grid(), 0, toInt(Kind));
        popup.click("cmdCancel");
    });
}

TEST_F(SyncLinesTest, OkChecksTheLinesOfAFileThatAnotherHoldsAndAnswersAsACancel)
{
    file.add({.date = "11/03/2024", .amount = 70, .more = {{"zee", "coord2"}, {"kind", "-2"}}});
    const auto holder = OpenFile::open(file.path(), prompts, {.mode = OpenFile::Mode::WriteOrRefuse});
    const auto reader = OpenFile::open(file.path(), prompts, {.mode = OpenFile::Mode::WriteIfFree});
    ASSERT_FALSE(reader->file().isWritable());
    const PopupContext onlyShown{services, reader->file(), file.path()};
    const auto ok = [&](const std::function<void(Popup)>& script) {
        expectPopup(script);
        return openPopup(nullptr, onlyShown, SyncLines{.step = Step::UnmatchedLedgerLines}).isAccepted;
    };
    EXPECT_FALSE(ok([&](Popup popup) {
        prompts.expect("שורה זו מכילה סיווג שלילי להכנסה ולכן יש לתקן את השורה");
        popup.click("cmdOk");
        ASSERT_TRUE(popup.window.isVisible());
        popup.click("cmdCancel");
    }));
    holder->file().exec("UPDATE pekova SET kind = '+2' WHERE zee = 'coord2'");
    EXPECT_FALSE(ok([](Popup popup) { popup.click("cmdOk"); }));
}

} // namespace
} // namespace pekova::test
