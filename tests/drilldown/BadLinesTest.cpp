#include "drilldown/PopupTest.h"
#include "ledger/IgnoreAlways.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pekova::test {
namespace {

using BadLinesTest = PopupTest;

TEST_F(BadLinesTest, ATypeOfTheWrongSideIsCorrectedFromTheSideOfTheAmount)
{
    file.addType(101002, "ביטוח רכב");
    for (const char* date : {"05/03/2024", "06/03/2024"})
        file.add({.date = date, .amount = -70, .typeNum = 500001});
    const PopupResult result = show(BadLines{}, [&](Popup popup) {
        prompts.expect("סוג חיובי להוצאה");
        popup.click("cmdOk");
        expectDialog("frmSelectType", [](QWidget& picker) { type(picker, "יטוח ר\n"); });
        type(popup.window, "ב");
        prompts.expect("סוג חיובי להוצאה");
        popup.click("cmdOk");
        press(popup.window, Qt::Key_F2);
        popup.click("cmdOk");
    });
    EXPECT_TRUE(result.isAccepted);
    EXPECT_THAT(file.rows("SELECT TypeNum FROM pekova WHERE id > 1"), testing::ElementsAre("101002", "101002"));
}

TEST_F(BadLinesTest, OkAfterARefusedKindPutsTheStoredKindBackAndStillChecksTheLines)
{
    file.addType(101002, "ביטוח רכב");
    file.add({.date = "05/03/2024", .amount = -70, .typeNum = 500001});
    const PopupResult result = show(BadLines{}, [&](Popup popup) {
        // The kind is refused, and the line's wrong type is found: the window stays open on the type.
        popup.enter(0, Kind, "5");
        prompts.expect("סיווג חיובי אינו יכול להשתייך להוצאה");
        prompts.expect("שורה זו מכילה סוג חיובי להוצאה ולכן יש לתקן את השורה");
        popup.click("cmdOk");
        EXPECT_TRUE(popup.window.isVisible());
        EXPECT_EQ(popup.texts(Kind), "0-");
        EXPECT_EQ(popup.window.session().cursor().column, Type);
        expectDialog("frmSelectType", [](QWidget& picker) { type(picker, "יטוח ר\n"); });
        type(popup.window, "ב");

        // With every line right, the refusal alone keeps nothing open.
        popup.enter(0, Kind, "5");
        prompts.expect("סיווג חיובי אינו יכול להשתייך להוצאה");
        popup.click("cmdOk");
    });
    EXPECT_TRUE(result.isAccepted);
    EXPECT_THAT(file.rows("SELECT kind, TypeNum FROM pekova WHERE id > 1"), testing::ElementsAre("-0|101002"));
}

TEST_F(BadLinesTest, TheTypePickerStartsOnATypeOfTheSideTheLineIsPutOn)
{
    file.addType(101002, "ביטוח רכב");
    const QString undefinedExpense = *file.value<QString>(u"SELECT TypeName FROM types WHERE TypeNum = 100001"_s);
    const QString undefinedIncome = *file.value<QString>(u"SELECT TypeName FROM types WHERE TypeNum = 500001"_s);
    const struct Case {
        double amount;
        QString kind;
        int typeNum;
        QString offered;
    } cases[] = {
        {-70, "-0", 500001, undefinedExpense},
        {-70, "-0", 101002, "ביטוח רכב"},
        // Without amounts the kind tells the side, and the side's own undefined type is offered.
        {0, "-0", 101002, undefinedExpense},
        {0, "+0", 101002, undefinedIncome},
    };
    for (const Case& each : cases) {
        const qint64 id = file.add({.date = "05/03/2024",
                                    .amount = each.amount,
                                    .kind = each.kind,
                                    .typeNum = each.typeNum,
                                    .more = {{"date", QVariant()}}});
        show(BadLines{}, [&](Popup popup) {
            popup.window.session().moveTo({0, Type});
            expectDialog("frmSelectType", [&](QWidget& picker) {
                EXPECT_EQ(textOf(picker, "txt"), each.offered) << each.typeNum << " " << each.amount;
                press(picker, Qt::Key_Escape);
            });
            press(popup.window, Qt::Key_F12);
            popup.click("cmdCancel");
        });
        file.exec(u"DELETE FROM pekova WHERE id = ?"_s, id);
    }
}

TEST_F(BadLinesTest, TheDateKeysChangeTheDateOfABadLineWhoseAmountStaysLocked)
{
    const qint64 id = file.add({.date = "06/03/2024", .amount = -70, .typeNum = 500001});
    const QString log = folders::logs() + "/PekovaLog__1.txt";
    QFile::remove(log);
    openLogFile({});
    show(BadLines{}, [&](Popup popup) {
        popup.select(0, Date);
        press(popup.grid(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(popup.texts(Date), "05/03/2024");
        EXPECT_EQ(file.field(id, "date"), "2024-03-05");
        press(popup.grid(), Qt::Key_Semicolon, Qt::ControlModifier);
        EXPECT_EQ(file.field(id, "date"), "2026-01-15");
        // A paste, unlike the date keys, leaves the date alone, and the amount too.
        QGuiApplication::clipboard()->setText("07/03/2024");
        press(popup.grid(), Qt::Key_V, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText("5");
        popup.select(0, Out);
        press(popup.grid(), Qt::Key_V, Qt::ControlModifier);
        press(popup.grid(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        popup.click("cmdCancel");
    });
    closeLogFile();
    // Each refusal leaves its line in the trace log; outside the dates the date key is none.
    EXPECT_EQ(decodeText(readFile(log)).count("*** handleMsfgMainKeyDown: can't change it\r\n"), 2);
    EXPECT_EQ(file.field(id, "date"), "2026-01-15");
    EXPECT_EQ(file.field<double>(id, "out"), 70);
}

TEST_F(BadLinesTest, AHistoryDateIsAskedForInTheLedgerAndRefusedBehindASummary)
{
    struct Case {
        LineTable table;
        QString tableName;
        QString prompt;
        Answer answer;
        QString stored;
    };
    const std::vector<Case> cases{
        {LineTable::Ledger, "pekova", ".השורה לא תהיה מאוחרת מתאריך האיפוס", Answer::Yes, "2024-02-20"},
        {LineTable::Ledger, "pekova", ".השורה לא תהיה מאוחרת מתאריך האיפוס", Answer::No, ""},
        {LineTable::SummaryDetails, "pekova_summary_details", "השורה החדשה לא תיכנס לפקובה", Answer::Ok, ""}};
    for (const Case& each : cases) {
        const qint64 id =
            file.add({.date = "01/03/2024", .amount = -70, .more = {{"date", QVariant()}}, .table = each.tableName});
        show(BadLines{.table = each.table}, [&](Popup popup) {
            prompts.expect(each.prompt, each.answer);
            popup.enter(0, Date, "200224\n");
            popup.click("cmdCancel");
        });
        const auto date =
            file.value<QString>(u"SELECT ifnull([date], '') FROM %1 WHERE id = ?"_s.arg(each.tableName), id);
        EXPECT_EQ(date, each.stored) << each.tableName.toStdString();
        file.exec(u"DELETE FROM %1 WHERE id = ?"_s.arg(each.tableName), id);
    }
}

TEST_F(BadLinesTest, ALineWithoutAKindIsShownToBeCorrectedUnderTheGeneralKindOfItsSide)
{
    const qint64 id =
        file.add({.date = "01/03/2024", .amount = -70, .more = {{"date", QVariant()}, {"kind", QVariant()}}});
    prompts.expect("0- הוצאה כללית: שורה אחת");
    show(BadLines{}, [&](Popup popup) {
        EXPECT_EQ(popup.texts(Kind), "0-");
        EXPECT_EQ(popup.texts(Out), "70.00");
        popup.click("cmdCancel");
    });
    EXPECT_EQ(file.field(id, "kind"), "-0");
    EXPECT_EQ(file.field<double>(id, "out"), 70);
}

TEST_F(BadLinesTest, MarkingEveryRowDeletesTheBadLinesAndNoOthers)
{
    file.add({.date = "04/03/2024", .amount = -20});
    for (const char* date : {"05/03/2024", "06/03/2024"})
        file.add({.date = date, .amount = -70, .typeNum = 500001});
    show(BadLines{}, [&](Popup popup) {
        // The review offers no button of its own for it: the marks do it.
        EXPECT_EQ(popup.window.findChild<QWidget*>("cmdDelAll"), nullptr);
        popup.window.session().markAll();
        prompts.expect(
            "?האם אתה בטוח שברצונך למחוק את 2 השורות המסומנות למרות שלפחות אחת מהן אינה מאוחרת מתאריך האיפוס",
            Answer::Yes);
        popup.click("uctlDelete");
    });
    EXPECT_THAT(file.rows("SELECT id FROM pekova ORDER BY id"), testing::ElementsAre("1", "2"));

    // Started on its own for the review, the window has a button that does the same.
    for (const char* date : {"07/03/2024", "08/03/2024"})
        file.add({.date = date, .amount = -70, .typeNum = 500001});
    context.isProcessWindow = true;
    show(BadLines{}, [&](Popup popup) {
        // In the words of the role that started the window.
        EXPECT_EQ(textOf(popup.window, "lblPopup"),
                  "בתנועות אלה חסר תאריך או סכום ולכן בכל שורה יש למלא תאריך/סכום או למחוק אותה.");
        EXPECT_EQ(child<QPushButton>(popup.window, "cmdDelAll").text(), "מחק הכל");
        // From the left: Cancel, OK and this one, in the middle of the row.
        const auto leftOf = [&](const char* name) {
            return child<QPushButton>(popup.window, name).mapTo(&popup.window, QPoint()).x();
        };
        EXPECT_LT(leftOf("cmdCancel"), leftOf("cmdOk"));
        EXPECT_LT(leftOf("cmdOk"), leftOf("cmdDelAll"));
        EXPECT_GT(leftOf("cmdCancel"), popup.window.width() / 4);
        prompts.expect(
            "?האם אתה בטוח שברצונך למחוק את 2 השורות המסומנות למרות שלפחות אחת מהן אינה מאוחרת מתאריך האיפוס",
            Answer::Yes);
        popup.click("cmdDelAll");
    });
    EXPECT_THAT(file.rows("SELECT id FROM pekova ORDER BY id"), testing::ElementsAre("1", "2"));
}

TEST_F(BadLinesTest, TheIgnoreListTakesAllButOneOfTheBadLines)
{
    file.addRow("HHHFiles", {{"AppTypeNum", 1}, {"FileNum", 1}, {"IndNewOnly", 1}});
    for (const char* confirm : {"501", "502"}) {
        file.add({.date = "05/03/2024",
                  .amount = -70,
                  .typeNum = 500001,
                  .more = {{"confirm", confirm}, {"relate", -1}, {"apptypenum", 1}, {"filenum", 1}}});
    }
    show(BadLines{}, [&](Popup popup) {
        popup.window.session().markAll();
        prompts.expect("יש להשאיר לפחות שורה אחת בפקובה");
        moveToIgnoreAlways(popup.window.session());
        EXPECT_EQ(file.count("pekova_ResetLine_IgnoreAlways"), 0);
        popup.window.session().unmarkAll();
        popup.select(1, Details);
        prompts.expect("שורה אחת הועברה לטבלת חריגים");
        moveToIgnoreAlways(popup.window.session());
        popup.click("cmdCancel");
    });
    EXPECT_THAT(file.rows("SELECT Confirm FROM pekova_ResetLine_IgnoreAlways"), testing::ElementsAre("502"));
    EXPECT_THAT(file.rows("SELECT confirm FROM pekova WHERE id > 1"), testing::ElementsAre("501"));
}

TEST_F(BadLinesTest, TheDateEditorTakesEightCharactersAndItsOwnSlashes)
{
    file.add({.date = "05/03/2024", .amount = -70, .typeNum = 500001, .more = {{"date", QVariant()}}});
    const struct Case {
        QString keys;
        QString shown;
    } cases[] = {
        {"0103241", "01/03/24"},
        {"01/-a03", "01/03/"},
        {"01\b", "0"},
        {"0103\b", "01/0"},
    };
    show(BadLines{}, [&](Popup popup) {
        for (const Case& each : cases) {
            popup.enter(0, Date, each.keys);
            EXPECT_EQ(textOf(popup.window, "txtCellMasked"), each.shown) << each.keys.toStdString();
            press(popup.window, Qt::Key_Escape);
        }
        popup.click("cmdCancel");
    });
}

} // namespace
} // namespace pekova::test
