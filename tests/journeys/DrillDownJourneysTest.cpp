#include "mainwindow/ui/PopupProcess.h"
#include "platform/Mailbox.h"
#include "support/MainWindowTest.h"
#include "support/OpenedFiles.h"
#include "support/Popups.h"
#include "workbook/ui/SheetExport.h"

#include <QLabel>

namespace pekova::test {
namespace {

using testing::ElementsAre;

class DrillDownJourneysTest : public MainWindowTest {
protected:
    DrillDownJourneysTest() { file.addResetLine("29/02/2024", 5000); }

    void addBadLine()
    {
        const qint64 id =
            file.add({.date = "01/03/2024", .amount = -70, .detail = "ספק", .kind = "+1", .typeNum = 500001});
        file.exec("UPDATE pekova SET [date] = NULL, [in] = NULL, [out] = 70 WHERE id = ?", id);
    }

    void addSummary()
    {
        for (const double amount : {-100, -250})
            file.add({.date = "12/03/2024",
                      .amount = amount,
                      .more = {{"summaryid", 7}},
                      .table = "pekova_summary_details"});
        file.add({.date = "12/03/2024", .amount = -350, .more = {{"summaryid", 7}, {"is_summary", 1}}});
    }
};

TEST_F(DrillDownJourneysTest, BadLinesAreCorrectedBeforeTheLedgerOpens)
{
    addBadLine();
    expectPopup([&](Popup popup) {
        screenshot(popup.window, "drilldown-bad-lines");
        prompts.expect("בשורה זו עדיין חסר תאריך ולכן יש למלא בה תאריך או למחוק אותה");
        popup.click("cmdOk");
        type(popup.window, "150324");
        prompts.expect("שורה זו מכילה סיווג חיובי להוצאה ולכן יש לתקן את השורה");
        popup.click("cmdOk");
        type(popup.window, "-1");
        popup.click("cmdOk");
    });
    open();
    EXPECT_EQ(texts(Column::Date), "29/02/2024|15/03/2024");
    EXPECT_THAT(file.rows("SELECT kind, TypeNum, [in] FROM pekova WHERE id = 2"), ElementsAre("-1|100001|0"));
}

TEST_F(DrillDownJourneysTest, LeavingTheBadLinesOpensNoLedger)
{
    addBadLine();
    expectPopup([](Popup popup) { clickCaption(popup.window, "יציאה"); });
    LedgerProcess left(services, processCommandLine("0 2 normal @" + file.path()));
    EXPECT_EQ(left.start(), nullptr);
}

TEST_F(DrillDownJourneysTest, DoubleClicksOpenTheDetailsOfASummaryAndOfABudget)
{
    addSummary();
    const qint64 budget =
        file.add({.date = "31/03/2024", .amount = -600, .more = {{"IndTzefi", 1}, {"RealTzefi", 600}}});
    file.set(budget, "TzefiID", budget);
    open();

    expectPopup([](Popup popup) {
        popup.enter(0, Column::Out, "120\n");
        popup.click("cmdOk");
    });
    doubleClickCell(grid(), 1, toInt(Column::Confirm));
    expectPopup([](Popup popup) {
        EXPECT_EQ(popup.commands(), "Help");
        clickCell(popup.strip(1), 0, toInt(Column::Out));
        type(popup.window, "900");
        popup.click("cmdOk");
    });
    doubleClickCell(grid(), 2, toInt(Column::Out));
    EXPECT_EQ(texts(Column::Out), "0.00|370.00|900.00");
    EXPECT_EQ(window->session().cursor().row, 2);
}

TEST_F(DrillDownJourneysTest, EscapeInASummarysDetailsClosesTheMainWindowsFindFirst)
{
    addSummary();
    open();
    select(1, Column::Details);
    pressRibbon("tab_general", "btnFind");
    ASSERT_TRUE(findWindow("frmFind"));
    expectPopup([](Popup popup) {
        popup.enter(0, Column::Comment, "ab");
        press(popup.window, Qt::Key_Escape);
        EXPECT_FALSE(findWindow("frmFind") && findWindow("frmFind")->isVisible());
        EXPECT_TRUE(child(popup.window, "txtCell").isVisible());
        EXPECT_EQ(focusName(popup.window), "txtCell");
        press(popup.window, Qt::Key_Escape);
        EXPECT_FALSE(child(popup.window, "txtCell").isVisible());
        popup.click("cmdCancel");
    });
    doubleClickCell(grid(), 1, toInt(Column::Confirm));
}

TEST_F(DrillDownJourneysTest, AProcessShowsTheLinesOfItsCommandLineAndAnswersItsCaller)
{
    addSummary();
    file.add({.date = "13/03/2024", .amount = -45, .detail = "שכר דירה", .kind = "-2"});
    Mailbox caller;
    QStringList answers;
    QObject::connect(&caller, &Mailbox::received, [&](const QString& text) { answers.push_back(text); });
    const auto run = [&](const QString& role, const QString& amounts, const QStringList& buttons) {
        expectPopup([&](Popup popup) {
            EXPECT_EQ(popup.texts(Column::Out), amounts);
            for (const QString& button : buttons)
                popup.click(button);
        });
        runPopupProcess(services, processCommandLine("0 2 " + role.arg(caller.handle()) + " @" + file.path()));
        caller.deliverPending();
    };
    run("detail %1 4 01/03/2024 31/03/2024 8888", "350.00|45.00", {"uctlRefresh", "cmdCancel"});
    run("detail %1 3 01/03/2024 31/03/2024 -2", "45.00", {"cmdCancel"});
    // Kinds with a detail come as a list in apostrophes. A list without them names no kind, and so no line: the
    // window, like that of any sum without lines, does not open.
    const QString byDetail = "detail %1 5 01/03/2024 31/03/2024 $DET$שכר דירה$DET$ %2";
    run(byDetail.arg("%1", "'-2','-3'"), "45.00", {"cmdCancel"});
    runPopupProcess(services, processCommandLine("0 2 " + byDetail.arg(caller.handle(), "-2,-3") + " @" + file.path()));
    caller.deliverPending();
    run("summarydetail 7 %1", "100.00|250.00", {"cmdOk"});
    addBadLine();
    run("popup 3 %1", "70.00", {"cmdCancel"});
    EXPECT_THAT(answers,
                ElementsAre("refresh", "nochange", "nochange", "nochange", "nochange", "pekova OK", "pekova CLOSED"));
}

TEST_F(DrillDownJourneysTest, AProcessThatOnlyReadsAFileThatItsReportWritesMayReadItAgain)
{
    file.add({.date = "13/03/2024", .amount = -45, .detail = "שכר דירה", .kind = "-2"});
    Mailbox caller;
    for (const auto& [status, commands] :
         {std::pair{u"0"_s, u"Move Print SaveTo Help"_s}, {u"3"_s, u"Refresh Move Print SaveTo Help"_s}}) {
        expectPopup([&](Popup popup) {
            EXPECT_EQ(popup.commands(), commands) << status.toStdString();
            popup.click("cmdCancel");
        });
        runPopupProcess(services, processCommandLine(u"0 %1 detail %2 3 01/03/2024 31/03/2024 -2 @%3"_s.arg(
                                      status, caller.handle(), file.path())));
    }
}

TEST_F(DrillDownJourneysTest, AnExportFromTheWindowShowsItsProgressOnTheWindowsNavigationStrip)
{
    file.add({.date = "13/03/2024", .amount = -45, .detail = "שכר דירה", .kind = "-2"});
    const OpenedFiles opened;
    Mailbox caller;
    expectPopup([&](Popup popup) {
        prompts.expect("ללא צבעי השורות", Answer::No);
        popup.click("uctlSaveTo");
        awaitExportPrograms();
        EXPECT_EQ(popup.text("lblOperation"), "מבצע שמירה לקובץ, לביטול הקש ESC ...");
        EXPECT_FALSE(child(popup.window, "ProgressBar1").isVisible());
        popup.click("cmdCancel");
    });
    runPopupProcess(services, processCommandLine(
                                  u"0 2 detail %1 3 01/03/2024 31/03/2024 -2 @%2"_s.arg(caller.handle(), file.path())));
    EXPECT_EQ(opened.paths.size(), 1);
}

TEST_F(DrillDownJourneysTest, OnlyAReconciliationsBudgetDetailsSayWhatTheyShow)
{
    const qint64 budget = file.add(
        {.date = "31/03/2024", .amount = -600, .more = {{"IndTzefi", 1}, {"RealTzefi", 600}, {"zee", "coord4"}}});
    file.set(budget, "TzefiID", budget);
    file.exec("CREATE TABLE tempPekova AS SELECT * FROM pekova");
    Mailbox caller;
    for (const auto& [word, explanation] :
         {std::pair{u"4"_s, QString()}, {u"5"_s, u"שורת התקציב והשורות המופחתות ממנה"_s}}) {
        expectPopup([&](Popup popup) {
            const auto* label = popup.window.findChild<QLabel*>(u"lblPopup"_s);
            EXPECT_EQ(label ? label->text() : QString(), explanation) << word.toStdString();
            popup.click("cmdCancel");
        });
        runPopupProcess(services, processCommandLine(u"0 2 popup %1 %2 @%3"_s.arg(word, caller.handle(), file.path())));
    }
}

TEST_F(DrillDownJourneysTest, AProcessShowsTheIncomesTheExpensesOrAllTheLinesOfADay)
{
    file.add({.date = "13/03/2024", .amount = -45, .detail = "שכר דירה", .kind = "-2"});
    file.add({.date = "13/03/2024", .amount = 30, .detail = "מכירה", .kind = "+1"});
    file.add({.date = "14/03/2024", .amount = -8, .kind = "-2"});
    Mailbox caller;
    // The field after the day is the factor by which a merged report's account converts: above 0 it multiplies,
    // below 0 it divides.
    const std::vector<std::tuple<QString, QString, QString, QString>> cases{
        {"0 13/03/2024 0", "הכנסות", "0.00", "30.00"},
        {"1 13/03/2024 0", "הוצאות", "45.00", "0.00"},
        {"2 13/03/2024 0", "תנועות", "45.00|0.00", "0.00|30.00"},
        {"1 13/03/2024 2", "הוצאות", "90.00", "0.00"},
        {"2 13/03/2024 -2", "תנועות", "22.50|0.00", "0.00|15.00"},
    };
    for (const auto& [fields, word, expenses, incomes] : cases) {
        expectPopup([&](Popup popup) {
            EXPECT_THAT(popup.text("LblFileName").toStdString(),
                        testing::StartsWith(u"  shop - %1 לתאריך 13/03/2024"_s.arg(word).toStdString()));
            EXPECT_EQ(popup.texts(Column::Out), expenses) << fields.toStdString();
            EXPECT_EQ(popup.texts(Column::In), incomes) << fields.toStdString();
            popup.click("cmdCancel");
        });
        runPopupProcess(services,
                        processCommandLine(u"0 2 detail %1 %2 @%3"_s.arg(caller.handle(), fields, file.path())));
    }
}

} // namespace
} // namespace pekova::test
