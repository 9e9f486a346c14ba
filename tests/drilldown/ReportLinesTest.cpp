#include "drilldown/PopupTest.h"
#include "ledger/PrintColumns.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "support/OpenedFiles.h"
#include "support/PdfText.h"
#include "support/Workbooks.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QRadioButton>

namespace pekova::test {
namespace {

using Style = ReportLines::Style;
using testing::ElementsAre;
using testing::HasSubstr;

class ReportLinesTest : public PopupTest {
protected:
    ReportLinesTest()
    {
        file.addKind("-10", "רכב");
        file.addType(101001, "דלק");
        file.add({.date = "05/03/2024", .amount = -80.5, .detail = "דלק", .kind = "-10", .typeNum = 101001});
        file.add({.date = "05/03/2024", .amount = -1200, .detail = "שכירות", .kind = "-2"});
        file.add({.date = "05/03/2024", .amount = 300, .detail = "מכירה", .kind = "+1"});
        file.add({.date = "12/03/2024", .amount = -45, .detail = "שכירות", .kind = "-2"});
        april = file.add({.date = "02/04/2024", .amount = -999, .detail = "שכירות", .kind = "-2"});
    }

    ReportLines march{.from = day("01/03/2024"), .to = day("31/03/2024"), .side = Side::Expense};
    qint64 april = 0;
};

TEST_F(ReportLinesTest, ShowsTheLinesBehindASumAndSortsThem)
{
    const PopupResult result = show(march, [](Popup popup) {
        screenshot(popup.window, "drilldown-report");
        EXPECT_EQ(popup.rowsShown(), 5);
        EXPECT_EQ(popup.window.windowTitle(), "פירוט תנועות - shop");
        EXPECT_EQ(popup.text("LblFileName"), "הוצאות  מ: 01/03/2024 עד: 31/03/2024");
        EXPECT_EQ(popup.texts(Kind), "2-|10-|2-");
        EXPECT_EQ(popup.texts(Out), "1,200.00|80.50|45.00");
        EXPECT_EQ(popup.texts(Weekday), "ג|ג|ג");
        EXPECT_EQ(popup.text("lblTotalIncome"), "0.00");
        EXPECT_EQ(popup.text("lblTotalExpense"), "1,325.50");
        EXPECT_TRUE(popup.grid().isColumnHidden(toInt(Balance)));
        clickHeader(popup.grid(), toInt(Out));
        EXPECT_EQ(popup.texts(Out), "45.00|80.50|1200.00");
        press(popup.window, Qt::Key_Escape);
        popup.click("cmdCancel");
    });
    EXPECT_FALSE(result.dataChanged);
}

TEST_F(ReportLinesTest, UndoDoesNothingOnceAReadingHasPutAnotherLineWhereTheEditedOneStood)
{
    const QString rent = "SELECT [date] FROM pekova WHERE [out] = 1200";
    show(march, [&](Popup popup) {
        ASSERT_EQ(popup.texts(Details), "שכירות|דלק|שכירות");
        popup.select(0, Date);
        for (int day = 0; day < 2; ++day)
            press(popup.grid(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        // Read again, the rent comes after the fuel.
        press(popup.grid(), Qt::Key_F5);
        ASSERT_EQ(popup.texts(Details), "דלק|שכירות|שכירות");
        press(popup.grid(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_THAT(file.rows(rent), ElementsAre("2024-03-07"));
        EXPECT_EQ(popup.texts(Date), "05/03/2024|07/03/2024|12/03/2024");
        // Without the reading, the same steps are undone.
        press(popup.grid(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        press(popup.grid(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_THAT(file.rows(rent), ElementsAre("2024-03-07"));
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, UndoBringsTheEditedLineToTheTopOfTheGrid)
{
    for (int line = 0; line < 40; ++line)
        file.add({.date = "20/03/2024", .amount = -1.0 - line, .detail = "חניה", .kind = "-2"});
    show(march, [&](Popup popup) {
        GridView& grid = popup.grid();
        popup.window.session().moveTo({20, Details});
        QGuiApplication::clipboard()->setText("חניון");
        press(grid, Qt::Key_V, Qt::ControlModifier);
        popup.window.session().moveTo({0, Details});
        grid.setTopRow(0);
        press(grid, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(popup.window.session().cursor(), (Cell{20, Details}));
        EXPECT_EQ(grid.topRow(), 20);
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, TheWindowOpensOnItsLinesBetweenSixAndSixteenRowsOfTheGrid)
{
    for (int day = 1; day <= 20; ++day)
        file.add(u"%1/03/2024"_s.arg(day, 2, 10, QChar(u'0')), -day, "קפה");
    const struct Case {
        ReportLines query;
        bool isProcessWindow;
        int rowsShown;
    } cases[] = {
        {march, false, 15},
        {{.from = day("12/03/2024"), .to = day("12/03/2024"), .side = Side::Expense}, false, 5},
    };
    for (const Case& each : cases) {
        show(each.query, [&](Popup popup) {
            EXPECT_EQ(popup.rowsShown(), each.rowsShown);
            popup.click("cmdCancel");
        });
    }
}

TEST_F(ReportLinesTest, AsItsProcesssOwnWindowAnyButABudgetsOpensFiveHundredAndTwentyFivePixelsHighInTheMiddle)
{
    addSummary();
    context.isProcessWindow = true;
    const PopupQuery queries[] = {march, SummaryLines{7},
                                  SyncLines{.step = SyncLines::Step::UnmatchedBankLines, .ids = {{april}}}};
    for (const PopupQuery& query : queries) {
        show(query, [&](Popup popup) {
            EXPECT_EQ(popup.window.height(), 525) << query.index();
            const QRect screen = popup.window.screen()->availableGeometry();
            EXPECT_NEAR(popup.window.geometry().center().y(), screen.center().y(), 20) << query.index();
            EXPECT_NEAR(popup.window.geometry().center().x(), screen.center().x(), 20) << query.index();
            if (query.index() == 0)
                screenshot(popup.window, "drilldown-report-own-window");
            popup.click("cmdCancel");
        });
    }
}

TEST_F(ReportLinesTest, ResizedTheGridStillShowsWholeRows)
{
    for (int day = 1; day <= 30; ++day)
        file.add(u"%1/03/2024"_s.arg(day, 2, 10, QChar(u'0')), -day, "קפה");
    show(march, [&](Popup popup) {
        for (const int change : {-100, -37, -5, 50, 13}) {
            popup.window.resize(popup.window.width(), popup.window.height() + change);
            settle();
            EXPECT_EQ(popup.grid().viewport()->height() % GridView::rowPixels, 0) << change;
        }
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, TheColumnsHaveTheWindowsOwnWidthsWhateverTheLedgersAre)
{
    ColumnLayout ledger;
    ledger.setWidth(Details, 400);
    ledger.setWidth(Kind, 80);
    ledger.save(settings);
    show(march, [](Popup popup) {
        const std::pair<LedgerColumn, int> widths[] = {{Kind, 33},     {Date, 75}, {Weekday, 30}, {Confirm, 65},
                                                       {Details, 233}, {In, 90},   {Type, 164},   {ModifDate, 75}};
        for (const auto& [column, pixels] : widths)
            EXPECT_EQ(popup.grid().columnWidth(toInt(column)), pixels) << toInt(column);
        EXPECT_TRUE(popup.grid().isColumnHidden(toInt(Balance)));
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, EarlierTextsThatHoldWhatIsTypedAreOfferedInTheOrderOfTheFile)
{
    // Lines of other months count too; neither letter case nor blanks around a text do.
    for (const QString detail : {"  שכירות מחסן  ", "Fuel", "fuel", "מחסן", "שכירות מחסן"})
        file.add("01/06/2024", -1, detail);
    show(march, [](Popup popup) {
        const auto& offered = child<QListWidget>(popup.window, "lstSuggestions");
        const auto offeredTexts = [&] {
            QStringList texts;
            for (int row = 0; row < offered.count(); ++row)
                texts << offered.item(row)->text();
            return texts.join(u'|');
        };
        popup.enter(1, Details, "מח");
        EXPECT_EQ(offeredTexts(), "שכירות מחסן|מחסן");
        popup.enter(1, Details, "ue");
        EXPECT_EQ(offeredTexts(), "Fuel");
        // 345 twips for the text and 345 more for a single suggestion.
        EXPECT_EQ(child(popup.window, "txtCell").height(), 23 + 23);
        press(popup.window, Qt::Key_Escape);
        // The text that the editor opens with is looked up at once.
        popup.select(0, Details);
        press(popup.window, Qt::Key_F12);
        EXPECT_EQ(offeredTexts(), "שכירות|שכירות מחסן");
        EXPECT_EQ(child(popup.window, "txtCell").property("look"), "suggestingCell");
        EXPECT_EQ(child(popup.window, "txtCell").height(), 23 + 2 * 14);
        press(popup.window, Qt::Key_Escape);
        // A click on a suggestion is Enter, which keeps the marks.
        popup.select(1, Details);
        clickSelector(popup.grid(), 1);
        press(popup.grid(), Qt::Key_Up, Qt::ShiftModifier);
        press(popup.window, Qt::Key_F12);
        ASSERT_EQ(offered.count(), 2);
        QTest::mouseClick(offered.viewport(), Qt::LeftButton, {}, offered.visualItemRect(offered.item(1)).center());
        EXPECT_EQ(cellText(popup.grid(), 0, toInt(Details)), "שכירות מחסן");
        EXPECT_EQ(popup.text("lblMarked"), "2 שורות מסומנות");
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, OverTheLastRowInViewTheSuggestionsStillOpenBelowTheText)
{
    for (int day = 1; day <= 20; ++day)
        file.add(u"%1/03/2024"_s.arg(day, 2, 10, QChar(u'0')), -day, u"אבג%1"_s.arg(day));
    show(march, [](Popup popup) {
        GridView& grid = popup.grid();
        const int last = grid.rowAt(grid.viewport()->height() - 1);
        ASSERT_GE(last, 0);
        popup.enter(last, Details, "אב");
        const QWidget& box = child(popup.window, "txtCell");
        const auto& offered = child<QListWidget>(popup.window, "lstSuggestions");
        const QPoint cellTop = grid.viewport()->mapTo(&popup.window, grid.visualRect(grid.currentIndex()).topLeft());
        EXPECT_EQ(box.mapTo(&popup.window, QPoint()).y(), cellTop.y());
        EXPECT_EQ(offered.count(), 20);
        EXPECT_EQ(offered.geometry().top(), 23 - 2);
        EXPECT_EQ(box.height(), 23 + 5 * 14);
        EXPECT_GT(box.mapTo(&popup.window, QPoint(0, box.height())).y(),
                  grid.viewport()->mapTo(&popup.window, QPoint(0, grid.viewport()->height())).y());
        press(popup.window, Qt::Key_Escape);
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, TheWindowBehindKnowsTheKindsThatAnotherProgramAddedMeanwhile)
{
    LedgerSession caller(services, file, {}, [this] { return readLedger(file); });
    caller.reload();
    const pekova::Kind added{Side::Expense, 20};
    expectPopup([&](Popup popup) {
        file.addKind("-20", "ביטוח");
        popup.click("cmdCancel");
    });
    openPopupOver(caller, nullptr, context, march);
    EXPECT_EQ(caller.classification().kindName(added), "ביטוח");
}

TEST_F(ReportLinesTest, TheWindowBehindReadsTheFileAgainAsSoonAsTheLinesBehindASumAreRefreshed)
{
    LedgerSession caller(services, file, {}, [this] { return readLedger(file); });
    caller.reload();
    const auto fuel = [&] { return caller.rows().lineAt(caller.cursor().row)->out; };
    caller.moveTo({*caller.rows().rowOf({LineTable::Ledger, 2}), LedgerColumn::Out});
    ASSERT_EQ(fuel(), 80.5);
    expectPopup([&](Popup popup) {
        popup.enter(1, Out, "90\n");
        // Stored, but not yet read by the window behind.
        EXPECT_EQ(fuel(), 80.5);
        popup.click("uctlRefresh");
        // Read at once, on the line that it was on.
        EXPECT_EQ(fuel(), 90);
        popup.click("cmdCancel");
    });
    openPopupOver(caller, nullptr, context, march);
    EXPECT_EQ(fuel(), 90);
}

TEST_F(ReportLinesTest, EachQueryFindsItsLinesAndSaysSo)
{
    const QDate fifth = day("05/03/2024");
    file.set(april, "refDate", fifth);
    const QString category = Classification::load(file).findCategory(101000)->name;
    const pekova::Kind rent{Side::Expense, 2};
    const std::vector<std::tuple<ReportLines, QString, QString>> cases{
        {{.kinds = {{Side::Expense, 10}}}, "80.50", "תנועות בסיווג 10- רכב"},
        {{.style = Style::ByType, .typeNum = 101001}, "80.50", "תנועות מסוג דלק"},
        {{.style = Style::ByType, .categoryNum = 101000}, "80.50", "תנועות מקטגוריית " + category},
        {{.style = Style::ByType, .from = fifth, .to = fifth, .side = Side::Income},
         "0.00",
         "הכנסות  לתאריך 05/03/2024"},
        {{.style = Style::ByKindsAndDetail, .kinds = {rent, {Side::Expense, 10}}, .detail = "שכירות"},
         "1,200.00|45.00|999.00",
         "תנועות בסיווג 2-,10- ובפירוט \"שכירות\""},
        {{.from = fifth, .to = fifth, .dateColumn = ReportDate::ReferenceOrValue, .side = Side::Expense},
         "1,200.00|80.50|999.00",
         "הוצאות  לתאריך 05/03/2024 , לפי תאריך אסמכתא [תאריך ערך]"},
        {{.from = fifth, .to = fifth, .dateColumn = ReportDate::Reference, .side = Side::Expense}, "999.00", "הוצאות"},
        {{.style = Style::DaySummary, .from = fifth, .dateColumn = ReportDate::Reference},
         "1,200.00|80.50|0.00",
         "  shop - תנועות לתאריך 05/03/2024"},
        {{.style = Style::DaySummary, .from = fifth},
         "1,200.00|80.50|0.00",
         "  shop - תנועות לתאריך 05/03/2024  לתאריך 05/03/2024"},
        // The treasurer's lines pass the whole factor, as its sums do, and its label shows it.
        {{.from = fifth,
          .to = fifth,
          .dateColumn = ReportDate::ReferenceOrValue,
          .side = Side::Expense,
          .conversion = 1.23456,
          .showsConversion = true},
         "1,481.47|99.38|1,233.33",
         "הוצאות  לתאריך 05/03/2024 , לפי תאריך אסמכתא [תאריך ערך] - מוכפל ב: 1.2346"},
        {{.style = Style::DayExpenses, .from = fifth, .conversion = -2},
         "600.00|40.25",
         "  shop - הוצאות לתאריך 05/03/2024 - ללא המרה"}};
    for (const auto& [query, amounts, label] : cases) {
        show(query, [&](Popup popup) {
            EXPECT_EQ(popup.texts(Out), amounts) << label.toStdString();
            EXPECT_EQ(popup.text("LblFileName"), label);
            popup.click("cmdCancel");
        });
    }
    // No window opens on nothing.
    show(ReportLines{.style = Style::DaySummary, .from = day("06/03/2024")});
}

TEST_F(ReportLinesTest, AFileWithASecondResetLineSaysSoAndStillShowsItsLines)
{
    file.addResetLine("15/01/2024", 0);
    prompts.expect("number of ipus lines in DB is 2");
    show(march, [](Popup popup) {
        EXPECT_EQ(popup.texts(Out), "1,200.00|80.50|45.00");
        popup.click("cmdCancel");
    });
    EXPECT_EQ(prompts.lastText(), "number of ipus lines in DB is 2");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
    // A box without a title of its own.
    EXPECT_EQ(prompts.lastTitle(), " ");
}

TEST_F(ReportLinesTest, TheMarkOfOlderFilesForNoDateCountsAsNoDate)
{
    file.exec("UPDATE pekova SET origDate = '2000-01-01', refDate = '2000-01-01' WHERE [date] = '2024-03-12'");
    const QDate twelfth = day("12/03/2024");
    // No window opens on nothing.
    for (const ReportDate column : {ReportDate::Original, ReportDate::Reference, ReportDate::ReferenceOrOriginal})
        show(ReportLines{.from = day("01/01/2000"), .to = day("31/12/2000"), .dateColumn = column});
    show(ReportLines{.from = twelfth, .to = twelfth, .dateColumn = ReportDate::ReferenceOrValue}, [&](Popup popup) {
        EXPECT_EQ(popup.texts(Out), "45.00");
        EXPECT_EQ(popup.texts(RefDate), "");
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, ADateWithATimeOfDayBelongsToItsOwnDay)
{
    // As conversion from older files keeps it.
    file.exec("UPDATE pekova SET [date] = '2024-03-12 15:00:00', refDate = '2024-03-12 23:59:59' "
              "WHERE [date] = '2024-03-12'");
    const QDate twelfth = day("12/03/2024");
    const ReportLines queries[] = {
        {.from = twelfth, .to = twelfth, .dateColumn = ReportDate::Reference},
        {.from = day("10/03/2024"), .to = twelfth},
        {.style = Style::DaySummary, .from = twelfth},
    };
    for (const ReportLines& query : queries) {
        show(query, [&](Popup popup) {
            EXPECT_EQ(popup.texts(Out), "45.00");
            EXPECT_EQ(popup.texts(Date), "12/03/2024");
            popup.click("cmdCancel");
        });
    }
}

TEST_F(ReportLinesTest, ClearingAHistoryLinesReferenceDateAsksFirstAndNeverShowsTheMarkForNoDate)
{
    file.exec("UPDATE pekova SET [date] = '2024-03-10' WHERE zee = 'ZZZZZZZZZZ'");
    file.exec("UPDATE pekova SET refDate = '2024-03-04' WHERE [date] = '2024-03-05' AND detail = 'מכירה'");
    const ReportLines incomes{.from = day("01/03/2024"), .to = day("31/03/2024"), .side = Side::Income};
    show(incomes, [&](Popup popup) {
        const auto shown = [&] { return popup.texts(RefDate).section('|', 0, 0); };
        ASSERT_EQ(shown(), "04/03/2024");
        prompts.expect(".הינך מעדכן נתון בשורה שאינה מאוחרת מתאריך האיפוס. עדכון זה עלול לעדכן נתוני היסטוריה",
                       Answer::Yes, [&] { EXPECT_NE(shown(), "01/01/2000"); });
        popup.select(0, RefDate);
        press(popup.grid(), Qt::Key_Delete);
        type(popup.window, "\n");
        EXPECT_EQ(shown(), "");
        popup.click("cmdCancel");
    });
    EXPECT_EQ(file.rows("SELECT count(*) FROM pekova WHERE detail = 'מכירה' AND refDate IS NULL"), QStringList{"1"});
}

TEST_F(ReportLinesTest, AReadingForWritingGivesItsLinesTheBlanksAndTheColourNameThatTheyLackAndAReadingOnlyIsRefused)
{
    file.exec("UPDATE pekova SET confirm = '', uniqueid = NULL, memo = 'כחול' WHERE [out] = 45");
    file.exec("UPDATE pekova SET confirm = NULL WHERE [out] = 999");
    const auto stored = [&] {
        return file.rows("SELECT confirm, uniqueid, memo FROM pekova WHERE [out] IN (45, 999)");
    };
    const QStringList before = stored();
    {
        const auto holder = OpenFile::open(file.path(), prompts, {.mode = OpenFile::Mode::WriteOrRefuse});
        // Each blank that the window would give is refused it, and said so; the colour name is not asked for. A
        // refused change counts as one, so the report reads its file again.
        for (const QString column : {"confirm", "uniqueid"}) {
            prompts.expect(
                "error: function Form_Load is trying to update in read only, query is: -->UPDATE pekova set " + column +
                " = ' ' WHERE id = 5<--");
        }
        expectPopup([](Popup popup) { popup.click("cmdCancel"); });
        EXPECT_TRUE(openPopup(nullptr, services, file.path(), OpenFile::Mode::WriteIfFree, march).dataChanged);
        EXPECT_EQ(stored(), before);
    }
    // Only the lines that the window read.
    show(march, [](Popup popup) { popup.click("cmdCancel"); });
    EXPECT_THAT(stored(), ElementsAre(" | |ללא צבע", before[1]));
}

TEST_F(ReportLinesTest, AnAmountOnTheOtherSideTurnsTheLineAndTheReportHearsOfIt)
{
    int refreshes = 0;
    context.refreshed = [&] { ++refreshes; };
    const PopupResult result = show(march, [&](Popup popup) {
        popup.enter(2, In, "1234.5\n");
        EXPECT_EQ(popup.texts(Kind), "2-|10-|2+");
        EXPECT_EQ(popup.text("lblTotalIncome"), "1,234.50");
        popup.select(1, Details);
        popup.window.session().markAll();
        file.add({.date = "01/03/2024", .amount = -5, .detail = "בול"});
        popup.click("uctlRefresh");
        EXPECT_EQ(popup.texts(Out), "5.00|1,200.00|80.50");
        // Reading again clears the marks and keeps the line.
        EXPECT_EQ(popup.window.session().rows().markedCount(), 0);
        EXPECT_EQ(popup.window.session().currentLine()->detail, "דלק");
        // What is being typed is stored by closing.
        popup.enter(1, Out, "7");
        popup.click("cmdCancel");
    });
    EXPECT_TRUE(result.dataChanged);
    EXPECT_EQ(refreshes, 1);
    EXPECT_THAT(file.rows("SELECT kind, [in], [out], TypeNum, modifDate FROM pekova WHERE id IN (3, 5)"),
                ElementsAre("-2|0|7|100001|2026-01-15", "+2|1234.5|0|500001|2026-01-15"));
}

TEST_F(ReportLinesTest, AddsALineAndClosesWhenAllAreDeleted)
{
    const PopupResult result = show(march, [&](Popup popup) {
        // A line left without a date is given up, if the user so answers a question that has no icon.
        popup.click("uctlAddLine");
        prompts.expect("בשורה החדשה אין תאריך", Answer::Yes);
        popup.select(0, Details);
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
        EXPECT_EQ(file.count(), 6);

        popup.click("uctlAddLine");
        EXPECT_EQ(popup.commands(), "Help");
        type(popup.window, "-2\n140324\n");
        EXPECT_EQ(file.count(), 7);
        popup.window.session().markAll();
        prompts.expect("4 השורות המסומנות", Answer::Yes);
        popup.click("uctlDelete");
    });
    EXPECT_TRUE(result.dataChanged);
    EXPECT_EQ(file.count(), 3);
}

TEST_F(ReportLinesTest, ANewLineWithBothAmountsIsStoredOnlyWhereItsKindCanHoldTheExpense)
{
    // An imported line may hold both, and so does its duplicate.
    const ReportLines sixth{.style = Style::DayLines, .from = day("06/03/2024")};
    for (const QString kind : {"-2", "+2"}) {
        file.exec("DELETE FROM pekova WHERE [date] = '2024-03-06'");
        file.add({.date = "06/03/2024", .kind = kind, .more = {{"in", 50}, {"out", 30}}});
        show(sixth, [&](Popup popup) {
            // The copy waits on its kind until the cursor moves on. Then the income turns the kind, which cannot
            // hold the expense: nothing is lost, and nothing stored.
            choose(lineMenuOf(popup.grid(), 0, toInt(Details)), "mnuDuplicate");
            EXPECT_EQ(popup.window.session().pendingRow(), 1);
            EXPECT_EQ(popup.window.session().cursor().column, Kind);
            if (kind == "-2")
                prompts.expect("סיווג חיובי אינו יכול להשתייך להוצאה");
            popup.select(0, Details);
            if (kind == "-2") {
                EXPECT_EQ(popup.window.session().pendingRow(), 1);
                EXPECT_EQ(popup.texts(Kind), "2-|2+");
                EXPECT_EQ(popup.window.session().cursor().column, Kind);
                popup.enter(1, In, "0\n");
                popup.select(0, Details);
            }
            EXPECT_EQ(popup.window.session().pendingRow(), std::nullopt);
            popup.click("cmdCancel");
        });
        EXPECT_THAT(file.rows("SELECT kind, [in], [out] FROM pekova WHERE [date] = '2024-03-06' ORDER BY id"),
                    ElementsAre(kind + "|50|30", kind == "-2" ? "-2|0|30" : "-2|50|30"));
    }
}

TEST_F(ReportLinesTest, OpensOnTheTopRowAndARefreshGoesToTheLineThatWasTypedLast)
{
    // Typed into a grid and not yet read again: one line of the sum, and one outside it.
    const qint64 typed = file.add(
        {.date = "20/03/2024", .amount = -30, .detail = "חניה", .kind = "-2", .more = {{"memo", "newline ירוק"}}});
    file.set(april, "memo", "newline ירוק");
    show(march, [&](Popup popup) {
        // The first reading takes the mark off the lines of its sum alone, and stays on the top row.
        EXPECT_EQ(popup.window.session().cursor().row, 0);
        EXPECT_EQ(popup.texts(Details).split(u'|').last(), "חניה");
        EXPECT_EQ(popup.window.session().rows().lineAt(3)->memo, "ירוק");
        EXPECT_EQ(file.field(typed, "memo"), "ירוק");
        EXPECT_EQ(file.field(april, "memo"), "newline ירוק");

        // A line that another window typed meanwhile is found by a refresh.
        file.set(typed, "memo", "newline ירוק");
        popup.click("uctlRefresh");
        EXPECT_EQ(popup.window.session().currentLine()->ref.id, typed);
        EXPECT_EQ(file.field(typed, "memo"), "ירוק");

        // A line typed here is found again by a refresh, wherever the order puts it.
        popup.click("uctlAddLine");
        type(popup.window, "-2\n140324\n");
        popup.select(0, Details);
        popup.click("uctlRefresh");
        EXPECT_EQ(popup.window.session().currentLine()->date, day("14/03/2024"));
        EXPECT_EQ(popup.window.session().cursor().row, 3);
        EXPECT_EQ(file.rows("SELECT memo FROM pekova WHERE [date] = '2024-03-14'"), QStringList{"ללא צבע"});
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, F6StoresTheTypedCellAloneAndOnlyTheEditorsF5AsksAboutANewLine)
{
    int refreshes = 0;
    context.refreshed = [&] { ++refreshes; };
    show(march, [&](Popup popup) {
        popup.click("uctlAddLine");
        type(popup.window, "-2");
        // In the editor the key stores the cell and leaves the new line as it is, with no date.
        press(popup.window, Qt::Key_F6);
        EXPECT_EQ(focusName(popup.window), "msfgMain");
        const std::optional<int> row = popup.window.session().pendingRow();
        ASSERT_TRUE(row);
        EXPECT_EQ(popup.window.session().rows().lineAt(*row)->kind, std::optional(pekova::Kind{Side::Expense, 2}));
        press(popup.window, Qt::Key_F6);
        EXPECT_EQ(popup.window.session().pendingRow(), row);
        // The grid's key waits while the line is new.
        press(popup.window, Qt::Key_F5);
        EXPECT_EQ(refreshes, 0);
        // The editor's asks about the line without a date; kept, the line stays, nothing is read and the report is
        // told all the same.
        popup.select(*row, Details);
        type(popup.window, "בול");
        prompts.expect("בשורה החדשה אין תאריך", Answer::No);
        press(popup.window, Qt::Key_F5);
        EXPECT_EQ(popup.window.session().pendingRow(), row);
        EXPECT_EQ(popup.window.session().rows().lineAt(*row)->detail, "בול");
        EXPECT_EQ(file.count(), 6);
        EXPECT_EQ(refreshes, 1);
        // With its date, the line is stored and the lines read again.
        popup.enter(*row, Date, "140324");
        press(popup.window, Qt::Key_F5);
        EXPECT_EQ(popup.window.session().pendingRow(), std::nullopt);
        EXPECT_EQ(file.count(), 7);
        EXPECT_EQ(refreshes, 2);
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, F2PutsTheColumnsLastEntryIntoTheCellWhichLeavingItStores)
{
    const auto rent = [&] {
        return file.rows("SELECT [out], TypeNum FROM pekova WHERE detail = 'שכירות' AND [date] = '2024-03-05'");
    };
    const QStringList before = rent();
    show(march, [&](Popup popup) {
        expectDialog("frmSelectType", [](QWidget& picker) { type(picker, "דלק\n"); });
        popup.select(2, Type);
        popup.enter(1, Out, "12\n");
        popup.select(0, Out);
        press(popup.grid(), Qt::Key_F2);
        EXPECT_EQ(popup.texts(Out).section(u'|', 0, 0), "12.00");
        EXPECT_EQ(rent(), before);
        press(popup.grid(), Qt::Key_Left);
        EXPECT_EQ(popup.window.session().cursor(), (Cell{0, Type}));
        press(popup.grid(), Qt::Key_F2);
        EXPECT_EQ(popup.texts(Type).section(u'|', 0, 0), "דלק");
        EXPECT_EQ(rent().front().section(u'|', 1), before.front().section(u'|', 1));
        press(popup.grid(), Qt::Key_Escape);
        popup.select(2, Details);
        popup.click("cmdCancel");
    });
    EXPECT_EQ(rent(), QStringList{"12|101001"});
}

TEST_F(ReportLinesTest, ConvertedAmountsAndThoseOfBudgetsAndSummariesAreNeverStored)
{
    addBudget(600);
    addSummary();
    const QStringList before = expenses();
    march.conversion = 2;
    show(march, [&](Popup popup) {
        ASSERT_EQ(popup.texts(Out), "2,400.00|161.00|700.00|90.00|1,200.00");
        const std::vector<std::tuple<int, LedgerColumn, QString>> refusals{
            {1, Out, "במצב המרה"}, {2, Date, "ערך זה בשורת סיכום"}, {4, Out, "יש לבצע זאת במסך הראשי"}};
        for (const auto& [row, column, message] : refusals) {
            prompts.expect(message);
            popup.enter(row, column, "1");
            // Copied from above, a budget's amount is refused as any converted amount is; a summary's date is taken.
            if (column == Date)
                continue;
            prompts.expect(row == 4 ? "במצב המרה" : message);
            press(popup.window, Qt::Key_Apostrophe, Qt::ControlModifier);
            // Escape gives the character that the shortcut swallows, so that the next one typed counts.
            press(popup.grid(), Qt::Key_Escape);
        }
        // Emptied by the Delete key, either is refused as it is left.
        for (const int row : {1, 2}) {
            popup.select(row, Out);
            press(popup.grid(), Qt::Key_Delete);
            prompts.expect(row == 1 ? "במצב המרה" : "ערך זה בשורת סיכום");
            popup.select(row, Comment);
        }
        prompts.expect("לא ניתן לראות פרטי שורת סיכום");
        doubleClickCell(popup.grid(), 2, toInt(Confirm));
        prompts.expect("לא ניתן לראות פרטי שורת תקציב");
        doubleClickCell(popup.grid(), 4, toInt(Out));
        prompts.expect("לא ניתן להוסיף שורה במצב המרה");
        press(popup.window, Qt::Key_Insert);
        popup.enter(0, Comment, "הערה\n");
        popup.click("cmdCancel");
    });
    EXPECT_EQ(expenses(), before);
}

TEST_F(ReportLinesTest, ACharacterTypedIntoACellOfASummaryLineThatNobodyEditsIsRefusedAsInItsOthers)
{
    addSummary();
    show(march, [&](Popup popup) {
        for (const LedgerColumn column : {Weekday, OrigDate, ModifDate}) {
            popup.select(1, column);
            type(popup.grid(), "5");
            prompts.expect("לא ניתן לשנות ערך זה בשורת סיכום");
            popup.select(2, column);
            type(popup.grid(), "5");
            EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
        }
        // The type column is the one that says nothing: no letter or digit typed there opens the picker.
        popup.window.session().moveTo({2, Type});
        type(popup.grid(), "x1");
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, TheRightArrowFromTheFirstLinesKindStopsInTheHiddenLinkColumnWhereTheKeysGoOnFrom)
{
    addSummary();
    show(ReportLines{.from = day("12/03/2024"), .to = day("12/03/2024"), .side = Side::Expense}, [&](Popup popup) {
        const LedgerSession& session = popup.window.session();
        ASSERT_EQ(popup.texts(Out), "350.00|45.00");
        const auto intoLink = [&] {
            popup.select(0, Kind);
            press(popup.grid(), Qt::Key_Right);
            EXPECT_EQ(session.cursor(), (Cell{0, Link}));
        };
        const std::pair<Qt::Key, Cell> onFromLink[] = {{Qt::Key_Right, {0, Link}},
                                                       {Qt::Key_Tab, {0, Date}},
                                                       {Qt::Key_Left, {0, Kind}},
                                                       {Qt::Key_Up, {0, Kind}},
                                                       {Qt::Key_Down, {1, Kind}}};
        for (const auto& [key, cell] : onFromLink) {
            intoLink();
            press(popup.grid(), key);
            EXPECT_EQ(session.cursor(), cell) << key;
        }
        // Nothing opens there; a summary line says why.
        intoLink();
        prompts.expect("לא ניתן לשנות ערך זה בשורת סיכום");
        type(popup.grid(), "5");
        EXPECT_FALSE(child(popup.window, "txtCell").isVisible());
        // Under another line the arrow goes on to the end of the line above.
        popup.select(1, Kind);
        press(popup.grid(), Qt::Key_Right);
        EXPECT_EQ(session.cursor(), (Cell{0, ModifDate}));
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, HomeAndEndKeepToTheRowWithCtrlTooAndTheAddKeysWaitForANewLineAsTheAddButtonDoes)
{
    show(march, [&](Popup popup) {
        LedgerSession& session = popup.window.session();
        const std::pair<Qt::Key, LedgerColumn> ends[] = {{Qt::Key_Home, Kind}, {Qt::Key_End, ModifDate}};
        for (const auto& [key, column] : ends) {
            popup.select(1, Details);
            press(popup.grid(), key, Qt::ControlModifier);
            EXPECT_EQ(session.cursor(), (Cell{1, column}));
        }
        press(popup.grid(), Qt::Key_J, Qt::ControlModifier);
        EXPECT_EQ(focusName(popup.window), "msfgMain");
        press(popup.grid(), Qt::Key_Insert);
        const auto pending = session.pendingRow();
        ASSERT_TRUE(pending);
        press(popup.grid(), Qt::Key_Insert);
        press(popup.grid(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(session.pendingRow(), pending);
        EXPECT_EQ(popup.grid().model()->rowCount(), 4);
        press(popup.grid(), Qt::Key_Escape);
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, F2InTheTypeOfALineWithoutTypeOrAmountsRepeatsTheLastIncomeTypeWhateverItsKind)
{
    file.addType(501001, "מכירות");
    const qint64 empty = file.add({.date = "20/03/2024", .detail = "אפס", .kind = "-2", .typeNum = -1});
    file.add({.date = "20/03/2024", .amount = 10, .detail = "מכירה", .kind = "+1"});
    file.add({.date = "20/03/2024", .amount = -10, .detail = "שכירות", .kind = "-2"});
    show(ReportLines{.style = Style::DayLines, .from = day("20/03/2024")}, [&](Popup popup) {
        ASSERT_EQ(popup.texts(Details), "אפס|שכירות|מכירה");
        for (const auto& [row, name] : {std::pair(2, "מכירות"), std::pair(1, "דלק")}) {
            expectDialog("frmSelectType", [name](QWidget& picker) { type(picker, name + u"\n"_s); });
            popup.select(row, Type);
        }
        popup.select(0, Comment);
        press(popup.grid(), Qt::Key_Right);
        press(popup.grid(), Qt::Key_F2);
        popup.select(0, Comment);
        popup.click("cmdCancel");
    });
    EXPECT_EQ(file.field<int>(empty, "TypeNum"), 501001);
}

TEST_F(ReportLinesTest, DeleteF2AndTheDateKeysFillASummaryLinesCellsAndLeavingThemStoresWhatTheLineTakes)
{
    addSummary();
    show(march, [&](Popup popup) {
        const auto summary = [&](LedgerColumn column) { return popup.texts(column).section(u'|', 2, 2); };
        popup.select(2, Details);
        press(popup.grid(), Qt::Key_Delete);
        EXPECT_EQ(summary(Details), "");
        const std::pair<LedgerColumn, QString> refused[] = {{Out, "ערך זה בשורת סיכום"}, {Date, "התאריך אינו חוקי"}};
        for (const auto& [column, message] : refused) {
            popup.select(2, column);
            press(popup.grid(), Qt::Key_Delete);
            EXPECT_EQ(summary(column), "");
            prompts.expect(message);
            popup.select(2, Comment);
        }
        EXPECT_EQ(summary(Out), "350.00");
        EXPECT_EQ(summary(Date), "12/03/2024");

        // F2 puts the column's last entry there, which leaving the cell stores, or refuses, as it would a typed one.
        popup.enter(1, Out, "12\n");
        popup.select(2, Out);
        press(popup.grid(), Qt::Key_F2);
        EXPECT_EQ(summary(Out), "12.00");
        prompts.expect("ערך זה בשורת סיכום");
        popup.select(2, Comment);
        popup.enter(1, Date, "13/03/24\n");
        popup.select(2, Date);
        press(popup.grid(), Qt::Key_F2);
        EXPECT_EQ(summary(Date), "13/03/2024");
        popup.select(2, Comment);

        // The date keys and a paste fill it as on any line, and the date is stored as one typed in the cell.
        popup.select(2, Date);
        press(popup.grid(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(summary(Date), "12/03/2024");
        QGuiApplication::clipboard()->setText(u"14/03/2024"_s);
        press(popup.grid(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(summary(Date), "14/03/2024");
        popup.select(2, Comment);
        popup.click("cmdCancel");
    });
    EXPECT_EQ(file.rows("SELECT [date], detail, [out] FROM pekova WHERE is_summary = 1"),
              QStringList{"2024-03-14| |350"});
    EXPECT_EQ(file.rows("SELECT DISTINCT [date] FROM pekova_summary_details"), QStringList{"2024-03-14"});
}

TEST_F(ReportLinesTest, WhileANewDateOrAmountIsAskedAboutItsCellShowsIt)
{
    file.add({.date = "20/02/2024", .amount = -9, .kind = "-2", .more = {{"refdate", "2024-02-01"}}});
    show(ReportLines{.from = day("01/02/2024"), .to = day("31/03/2024"), .side = Side::Expense}, [&](Popup popup) {
        const auto cell = [&](int row, LedgerColumn column) { return cellText(popup.grid(), row, toInt(column)); };
        const std::tuple<int, LedgerColumn, QString, QString, QString> cases[] = {
            {1, Date, "200224\n", "20/02/2024", "05/03/2024"},
            {0, Out, "12\n", "12", "9.00"},
            {0, RefDate, "040224\n", "04/02/2024", "01/02/2024"},
        };
        for (const auto& [row, column, typed, asked, after] : cases) {
            prompts.expect("מתאריך האיפוס", Answer::No, [&] { EXPECT_EQ(cell(row, column), asked); });
            popup.enter(row, column, typed);
            EXPECT_EQ(cell(row, column), after);
        }
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, ABudgetsAmountThatIsNotTypedAsksBeforeTheLineStopsBeingABudget)
{
    const qint64 budget = addBudget(600);
    show(march, [&](Popup popup) {
        ASSERT_EQ(cellText(popup.grid(), 3, toInt(Out)), "600.00");
        QGuiApplication::clipboard()->setText("50");
        const QString question = "פעולה זו תביא לביטול שורת התקציב ולהפיכתה לשורה רגילה";
        popup.select(3, In);
        prompts.expect(question, Answer::Cancel);
        press(popup.window, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(cellText(popup.grid(), 3, toInt(In)), "0.00");
        prompts.expect(question, Answer::Cancel);
        press(popup.window, Qt::Key_F12);
        type(popup.window, "\b\b\b\b70\n");
        EXPECT_EQ(file.field(budget, "IndTzefi"), "1");
        popup.select(3, In);
        prompts.expect(question);
        press(popup.window, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(popup.texts(In).split(u'|').at(3), "50.00");
        popup.click("cmdCancel");
    });
    EXPECT_EQ(file.rows(u"SELECT [in], [out], IndTzefi, TzefiID IS NULL FROM pekova WHERE id = %1"_s.arg(budget)),
              QStringList{"50|0|0|1"});
}

TEST_F(ReportLinesTest, TheArrowsToThePreviousAndTheNextLineAreDisabledAtTheEnds)
{
    show(march, [](Popup popup) {
        const auto arrows = [&] {
            return std::pair(child(popup.window, "cmdGoToPrev").isEnabled(),
                             child(popup.window, "cmdGoToNext").isEnabled());
        };
        EXPECT_EQ(arrows(), std::pair(false, true));
        popup.click("cmdGoToNext");
        EXPECT_EQ(arrows(), std::pair(true, true));
        popup.click("cmdGoToLast");
        EXPECT_EQ(arrows(), std::pair(true, false));
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, ABudgetsDetailsOpenOverTheWindowWhichThenShowsTheirChange)
{
    addBudget(600);
    const PopupResult result = show(march, [](Popup popup) {
        popup.select(3, Details);
        expectDialog("frmBudgetLine", [](QWidget& dialog) {
            expectPopup([](Popup details) {
                clickCell(details.strip(1), 0, toInt(Out));
                type(details.window, "900\n");
                details.click("cmdOk");
            });
            click(dialog, "cmdDetails");
            click(dialog, "cmdCancel");
        });
        popup.click("uctlBudget");
        EXPECT_EQ(popup.texts(Out), "1,200.00|80.50|45.00|900.00");
        popup.click("cmdCancel");
    });
    EXPECT_TRUE(result.dataChanged);
}

TEST_F(ReportLinesTest, ADuplicateWaitsUntilTheCursorMovesOnAndEscapeDropsIt)
{
    const QStringList before = expenses();
    show(march, [](Popup popup) {
        choose(lineMenuOf(popup.grid(), 1, toInt(Details)), "mnuDuplicate");
        EXPECT_EQ(popup.window.session().pendingRow(), 2);
        // A right click moves nothing and opens no menu while it waits.
        rightClick(popup.grid(), 0, toInt(Details));
        EXPECT_FALSE(popup.window.findChild<QMenu*>("mnuContext"));
        EXPECT_EQ(popup.window.session().pendingRow(), 2);
        EXPECT_EQ(popup.window.session().cursor().row, 2);
        press(popup.grid(), Qt::Key_Escape);
        EXPECT_EQ(popup.texts(Out), "1,200.00|80.50|45.00");
        choose(lineMenuOf(popup.grid(), 1, toInt(Details)), "mnuDuplicate");
        popup.select(0, Details);
        EXPECT_EQ(popup.window.session().pendingRow(), std::nullopt);
        popup.click("cmdCancel");
    });
    EXPECT_EQ(expenses().size(), before.size() + 1);
    EXPECT_THAT(file.rows("SELECT id > 6, [out], origDate = [date] FROM pekova WHERE detail = 'דלק' ORDER BY id"),
                ElementsAre("0|80.5|1", "1|80.5|1"));
}

TEST_F(ReportLinesTest, TheMenuActsOnTheClickedLineAlone)
{
    file.exec("UPDATE pekova SET ownBackColor = 255");
    show(march, [](Popup popup) {
        clickSelector(popup.grid(), 0);
        choose(lineMenuOf(popup.grid(), 2, toInt(Details)), "mnuClearOwnColors");
        choose(lineMenuOf(popup.grid(), 1, toInt(Details)), "mnuDuplicate");
        EXPECT_EQ(popup.texts(Out), "1,200.00|80.50|80.50|45.00");
        popup.click("cmdCancel");
    });
    EXPECT_THAT(file.rows("SELECT [out] FROM pekova WHERE ownBackColor = -1"), ElementsAre("45"));
}

TEST_F(ReportLinesTest, TheStatusSaysWhereALineCameFromUnlessAPeriodReportAsked)
{
    file.addRow("HHHFiles", {{"AppTypeNum", 3}, {"FileNum", 2}, {"FileDesc", "ויזה כאל"}});
    file.addRow("ConstantLines", {{"ConstantLineNum", 4}, {"detail", "שכר דירה"}});
    file.exec("UPDATE pekova SET relate = 1, FileNum = 2, appTypeNum = 3 WHERE kind = '-10'");
    file.exec("UPDATE pekova SET ConstantLineNum = 4 WHERE [out] = 1200");
    for (const bool showsOrigin : {true, false}) {
        march.showsOrigin = showsOrigin;
        show(march, [&](Popup popup) {
            const auto statusOf = [&](int row) {
                popup.select(row, Details);
                return popup.text("lblMarked");
            };
            EXPECT_EQ(statusOf(0), showsOrigin ? "מקור השורה פעולה קבועה: שכר דירה" : "");
            EXPECT_EQ(statusOf(1), showsOrigin ? "מקור השורה: ויזה כאל" : "");
            EXPECT_EQ(statusOf(2), "");
            popup.click("cmdCancel");
        });
    }
}

TEST_F(ReportLinesTest, AFileThatAnotherHoldsIsOnlyShown)
{
    const auto holder = OpenFile::open(file.path(), prompts, {.mode = OpenFile::Mode::WriteOrRefuse});
    expectPopup([&](Popup popup) {
        EXPECT_EQ(popup.commands(), "Move Print SaveTo Help");
        EXPECT_FALSE(child<QAction>(lineMenuOf(popup.grid(), 0, toInt(Details)), "mnuRefresh").isEnabled());
        press(popup.window, Qt::Key_Escape);
        popup.enter(0, Out, "7");
        holder->file().exec("UPDATE pekova SET [out] = 46 WHERE [out] = 45");
        press(popup.window, Qt::Key_F5);
        EXPECT_EQ(popup.texts(Out), "1,200.00|80.50|45.00");
        popup.click("cmdCancel");
    });
    EXPECT_FALSE(openPopup(nullptr, services, file.path(), OpenFile::Mode::WriteIfFree, march).dataChanged);
}

TEST_F(ReportLinesTest, InAFileThatAnotherHoldsATypedCharacterOpensNoEditorAndIsToldOnlyWhatTheLineRefuses)
{
    addSummary();
    addBudget(600);
    file.add({.date = "06/03/2024", .amount = -7, .detail = historyBalanceDetail});
    const auto holder = OpenFile::open(file.path(), prompts, {.mode = OpenFile::Mode::WriteOrRefuse});
    const auto reader = OpenFile::open(file.path(), prompts, {.mode = OpenFile::Mode::WriteIfFree});
    const PopupContext onlyShown{services, reader->file(), file.path()};
    using Typed = std::tuple<QString, LedgerColumn, QString>;
    const std::pair<PopupQuery, std::vector<Typed>> cases[] = {
        {march,
         {{"ויזה", Date, "לא ניתן לשנות ערך זה בשורת סיכום"},
          {"ויזה", Comment, ""},
          {"תקציב דלק", Out, "לא ניתן לבצע שינוי סכום לשורת תקציב במסך זה"},
          {"תקציב דלק", Details, ""},
          {historyBalanceDetail, Details, ""},
          {"שכירות", Out, ""}}},
        // Nor is the question asked that a new date of these rows would bring.
        {SummaryLines{7}, {{"ויזה", Details, "לא ניתן לשנות פירוט בשורת סיכום"}, {"ויזה", Date, ""}}}};
    for (const auto& [query, typed] : cases) {
        expectPopup([&](Popup popup) {
            for (const auto& [detail, column, message] : typed) {
                popup.select(int(popup.texts(Details).split(u'|').indexOf(detail)), column);
                if (!message.isEmpty())
                    prompts.expect(message);
                type(popup.grid(), "5");
                EXPECT_FALSE(child(popup.window, "txtCell").isVisible() ||
                             child(popup.window, "txtCellMasked").isVisible())
                    << detail.toStdString() << toInt(column);
            }
            popup.click("cmdCancel");
        });
        openPopup(nullptr, onlyShown, query);
    }
}

TEST_F(ReportLinesTest, AMergedFileShowsEachLineByTheFactorOfItsAccountAndMeasuresBalancesByTheAverageCredit)
{
    file.exec("UPDATE pekova SET zee = iif(kind = '-10', '1', '0')");
    if (!file.hasColumn("pekova", "FileSource"))
        file.exec("ALTER TABLE pekova ADD FileSource");
    file.exec("UPDATE pekova SET FileSource = iif(kind = '-10', '/banks/car.qdlx', '/banks/home.qdlx')");
    file.exec("CREATE TABLE mergedBanks ([index], path, fileName, conv, credit, currency)");
    // Credits of 1,300 and of 300 by a factor of 4: an average of 1,250, where their total is 2,500.
    file.exec("INSERT INTO mergedBanks VALUES (0, '', '', 0, 1300, 'שקל'), (1, '', '', 4, 300, 'שקל')");
    for (const QString table : {"Credits0", "Credits1"})
        file.exec("CREATE TABLE " + table + " AS SELECT * FROM credits");
    march.isMerged = true;
    show(march, [](Popup popup) {
        EXPECT_EQ(popup.texts(Out), "1,200.00|322.00|45.00");
        QStringList zones;
        for (int row = 0; row < 3; ++row)
            zones << popup.grid().model()->index(row, toInt(Balance)).data(Qt::ForegroundRole).value<QColor>().name();
        // Balances of 1,200-, 1,522- and 1,567-.
        EXPECT_EQ(zones.join(u'|'), "#000000|#ff0000|#ff0000");
        // Every cell's tip names the file of its line, the kind's and the balance's too.
        QStringList tips;
        for (const LedgerColumn column : {Kind, Details, Balance})
            tips << popup.grid().model()->index(1, toInt(column)).data(Qt::ToolTipRole).toString();
        EXPECT_TRUE(tips[1].contains("car")) << tips[1].toStdString();
        EXPECT_EQ(tips.join(u'|'), QStringList({tips[1], tips[1], tips[1]}).join(u'|'));
        EXPECT_EQ(popup.text("LblFileName"), "הוצאות  מ: 01/03/2024 עד: 31/03/2024 - מומר למטבע : שקל");
        // The lines of a merged file are only shown, but they may be read again.
        EXPECT_EQ(popup.commands(), "Refresh Move Print SaveTo Help");
        popup.click("cmdCancel");
    });
    // A report that asks for the note tells it too, and so does a day's account.
    march.showsConversion = true;
    const ReportLines fifth{.style = Style::DayLines, .from = day("05/03/2024"), .isMerged = true};
    for (const auto& [query, label] :
         {std::pair(march, "הוצאות  מ: 01/03/2024 עד: 31/03/2024 - מומר למטבע : שקל - מומר למטבע : שקל"),
          std::pair(fifth, "  shop - תנועות לתאריך 05/03/2024 - מומר למטבע : שקל - מומר למטבע : שקל")}) {
        show(query, [&](Popup popup) {
            EXPECT_EQ(popup.text("LblFileName"), label);
            popup.click("cmdCancel");
        });
    }
}

TEST_F(ReportLinesTest, AMergedFilesSummaryIsNotBoldForItsRowsBudgets)
{
    addSummary(0, {{"LinkTzefiID", 5}});
    const auto summaryIsBold = [&] {
        bool isBold = false;
        show(march, [&](Popup popup) {
            const int summary = int(popup.texts(Out).split(u'|').indexOf(u"350.00"_s));
            EXPECT_GE(summary, 0);
            isBold = isCellBold(popup.window.session(), {summary, Out});
            popup.click("cmdCancel");
        });
        return isBold;
    };
    EXPECT_TRUE(summaryIsBold());

    file.exec("UPDATE pekova SET zee = '0'");
    if (!file.hasColumn("pekova", "FileSource"))
        file.exec("ALTER TABLE pekova ADD FileSource");
    file.exec("CREATE TABLE mergedBanks ([index], path, fileName, conv, credit, currency)");
    file.exec("INSERT INTO mergedBanks VALUES (0, '', '', 0, 0, 'שקל')");
    file.exec("CREATE TABLE Credits0 AS SELECT * FROM credits");
    march.isMerged = true;
    EXPECT_FALSE(summaryIsBold());
}

TEST_F(ReportLinesTest, SavesAndPrintsWhatItShows)
{
    const OpenedFiles opened;
    std::vector<PdfPage> pages;
    show(march, [&](Popup popup) {
        prompts.expect("ללא צבעי השורות", Answer::No);
        popup.click("uctlSaveTo");
        expectPrint(pages, "drilldown-print");
        press(popup.window, Qt::Key_P, Qt::ControlModifier);
        popup.click("cmdCancel");
    });
    const QStringList rows = workbookRows(QFileInfo(file.path()).path() + "/shop.xls");
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], "'הוצאות  מ: 01/03/2024 עד: 31/03/2024");
    EXPECT_TRUE(rows[3].startsWith("'2-|")) << rows[3].toStdString();
    EXPECT_THAT(rows[6].toStdString(), HasSubstr("|1325.5"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0].text.toStdString(), testing::AllOf(HasSubstr("1,326"), HasSubstr("31/03/2024")));
}

TEST_F(ReportLinesTest, ThreeDateColumnsTurnThePrintOnItsSide)
{
    for (int line = 0; line < 30; ++line)
        file.add({.date = "07/03/2024", .amount = -5, .detail = "חניה", .kind = "-2"});
    const OpenedFiles opened;
    const auto printed = [&](const ColumnSet& columns) {
        PrintColumns{PrintColumns::Source::Selection, columns}.save(settings);
        std::vector<PdfPage> pages;
        show(march, [&](Popup popup) {
            expectPrint(pages);
            popup.click("uctlPrint");
            popup.click("cmdCancel");
        });
        return u"%1 %2 %3"_s.arg(pages.size()).arg(pages.at(0).isLandscape).arg(pages.at(0).text.count("חניה"));
    };
    using enum LedgerColumn;
    const ColumnSet fixed{Kind, Date, Confirm, Details, In, Out, Balance};
    ColumnSet dates = fixed;
    dates.insert({Weekday, OrigDate, RefDate});
    EXPECT_EQ(printed(fixed), "1 0 30");
    // The first page has 25 rows: the two lines of the fifth, and then these.
    EXPECT_EQ(printed(dates), "2 1 23");
}

TEST_F(ReportLinesTest, MovesTheMarkedLinesToAFileThatLacksTheirKind)
{
    TestLedger target("other.qdlx");
    target.addResetLine("05/03/2024", 10);
    target.exec("DELETE FROM category WHERE id = '-2'");
    const auto move = [&](Popup popup, const std::function<void(QWidget&)>& map) {
        clickSelector(popup.grid(), 1);
        clickSelector(popup.grid(), 2, Qt::ControlModifier);
        expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
            expectFileChoice(target.path());
            click(dialog, "cmdBrowse");
            expectDialog("frmDifferentKinds", map);
            click(dialog, "cmdOk");
        });
        popup.click("uctlMove");
    };
    int refreshes = 0;
    context.refreshed = [&] { ++refreshes; };
    show(march, [&](Popup popup) {
        prompts.expect("תהליך הסינכרון בוטל");
        prompts.expect("תהליך העתקת / העברת השורות בוטל");
        move(popup, [](QWidget& dialog) { dialog.close(); });
        EXPECT_EQ(target.count(), 1);
        // Cancelled, the window reads its lines again, without their marks, and the report hears of it.
        EXPECT_EQ(popup.window.session().rows().markedCount(), 0);
        EXPECT_EQ(refreshes, 1);

        prompts.expect("ההתאמות ישמרו");
        prompts.expect("שורה אחת הועברה\nהסוג/סיווג הוחלף");
        move(popup, [&](QWidget& dialog) {
            clickCell(child<QTableView>(dialog, "MSHFlexGrid"), 0, 1);
            chooseItem(dialog, "cmbKind", "-0, " + Classification::load(target).kindName({Side::Expense, 0}));
            click(dialog, "CmdSave");
        });
        EXPECT_EQ(popup.text("lblTotalExpense"), "1,280.50");
        popup.click("cmdCancel");
    });
    EXPECT_THAT(target.rows("SELECT kind, [out], zee FROM pekova WHERE id > 1"), ElementsAre("-0|45| "));
}

TEST_F(ReportLinesTest, ACopyKeepsTheMarksThatAMoveClears)
{
    TestLedger target("other.qdlx");
    target.addResetLine("01/03/2024", 10);
    show(march, [&](Popup popup) {
        clickSelector(popup.grid(), 0);
        clickSelector(popup.grid(), 2, Qt::ControlModifier);
        const std::vector<std::tuple<QString, QString, int, QString>> cases{
            {"optCopy", "2 שורות הועתקו", 2, "1,200.00|80.50|45.00"}, {"optMove", "2 שורות הועברו", 0, "80.50"}};
        for (const auto& [option, message, marks, left] : cases) {
            expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
                expectFileChoice(target.path());
                click(dialog, "cmdBrowse");
                click(dialog, option);
                click(dialog, "cmdOk");
            });
            prompts.expect(message);
            popup.click("uctlMove");
            EXPECT_EQ(popup.window.session().rows().markedCount(), marks) << option.toStdString();
            EXPECT_EQ(popup.texts(Out), left);
        }
        popup.click("cmdCancel");
    });
    EXPECT_THAT(target.rows("SELECT [out] FROM pekova WHERE id > 1 ORDER BY id"),
                ElementsAre("1200", "45", "1200", "45"));
}

TEST_F(ReportLinesTest, TheCharacterTypedAfterADateShortcutIsSwallowedOnceUnlessAnotherKeyGaveOneFirst)
{
    show(march, [](Popup popup) {
        popup.select(0, Date);
        press(popup.grid(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(popup.texts(Date), "06/03/2024|05/03/2024|12/03/2024");
        type(popup.window, "7");
        EXPECT_EQ(focusName(popup.window), "msfgMain");
        type(popup.window, "7");
        EXPECT_EQ(focusName(popup.window), "txtCellMasked");
        press(*QApplication::focusWidget(), Qt::Key_Escape);
        // Enter gives a character of its own, which goes in place of the typed one.
        press(popup.grid(), Qt::Key_Semicolon, Qt::ControlModifier);
        press(popup.grid(), Qt::Key_Return);
        popup.select(1, Details);
        type(popup.window, "x");
        EXPECT_EQ(focusName(popup.window), "txtCell");
        press(*QApplication::focusWidget(), Qt::Key_Escape);
        // Copying gives a character too.
        popup.select(0, Date);
        press(popup.grid(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        popup.select(1, Details);
        press(popup.grid(), Qt::Key_C, Qt::ControlModifier);
        type(popup.window, "y");
        EXPECT_EQ(focusName(popup.window), "txtCell");
        press(*QApplication::focusWidget(), Qt::Key_Escape);
        popup.click("cmdCancel");
    });
}

TEST_F(ReportLinesTest, AShortcutRefusedWithoutAMessageLeavesATraceLine)
{
    const QString log = folders::logs() + "/PekovaLog__1.txt";
    QFile::remove(log);
    openLogFile({});
    const auto traced = [&] { return decodeText(readFile(log)).count("*** handleMsfgMainKeyDown: ignoring\r\n"); };
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
    };
    const Key undo{"undo", Qt::Key_Z}, paste{"paste", Qt::Key_V}, copyAbove{"copy from above", Qt::Key_Apostrophe},
        today{"today", Qt::Key_Semicolon}, later{"a day later", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier},
        earlier{"a day earlier", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier},
        insert{"Insert", Qt::Key_Insert, {}}, addLine{"Ctrl+N", Qt::Key_N}, goTo{"Ctrl+G", Qt::Key_G},
        print{"Ctrl+P", Qt::Key_P}, escape{"Escape", Qt::Key_Escape, {}};
    // Each key is refused where it stands, and leaves one line.
    const auto expectRefused = [&](Popup popup, const char* where, std::initializer_list<Key> keys) {
        for (const Key& key : keys) {
            const qsizetype before = traced();
            press(popup.grid(), key.key, key.modifiers);
            EXPECT_EQ(traced(), before + 1) << where << ": " << key.name;
        }
    };
    show(march, [&](Popup popup) {
        popup.select(0, Details);
        expectRefused(popup, "nothing done", {undo, copyAbove, escape});
        popup.select(0, Weekday);
        expectRefused(popup, "a column that no one changes", {paste});
        // A date key outside the dates is no refusal, and neither is F2 with nothing entered.
        const qsizetype before = traced();
        popup.select(0, Details);
        press(popup.grid(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        press(popup.grid(), Qt::Key_F2);
        EXPECT_EQ(traced(), before);
        press(popup.grid(), Qt::Key_Insert);
        ASSERT_TRUE(popup.window.session().pendingRow());
        expectRefused(popup, "a new line pending", {goTo, print, insert, addLine});
        EXPECT_FALSE(child(popup.window, "txtLineNum").hasFocus());
        EXPECT_EQ(traced(), before + 4);
        press(popup.grid(), Qt::Key_Escape);
        EXPECT_EQ(traced(), before + 4);
        popup.click("cmdCancel");
    });
    // Nor do the lines behind a summary, which have no add button, take one.
    addSummary();
    show(SummaryLines{7}, [&](Popup popup) {
        expectRefused(popup, "no add button", {insert, addLine});
        popup.click("cmdCancel");
    });
    {
        const auto holder = OpenFile::open(file.path(), prompts, {.mode = OpenFile::Mode::WriteOrRefuse});
        expectPopup([&](Popup popup) {
            popup.select(0, Date);
            expectRefused(popup, "a file that another holds",
                          {paste, undo, copyAbove, today, later, earlier, insert, addLine});
            popup.click("cmdCancel");
        });
        openPopup(nullptr, services, file.path(), OpenFile::Mode::WriteIfFree, march);
    }
    closeLogFile();
}

TEST_F(ReportLinesTest, ATargetWithASecondResetLineSaysSoInAPlainBoxAndTakesTheLines)
{
    TestLedger target("other.qdlx");
    target.addResetLine("01/03/2024", 10);
    target.addResetLine("02/03/2024", 0);
    show(march, [&](Popup popup) {
        clickSelector(popup.grid(), 0);
        expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
            expectFileChoice(target.path());
            click(dialog, "cmdBrowse");
            click(dialog, "optCopy");
            click(dialog, "cmdOk");
        });
        // No icon and no title at all, not even the usual one.
        prompts.expect("number of target ipus lines in DB is 2", Answer::Ok, [&] {
            EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
            EXPECT_EQ(prompts.lastTitle(), " ");
        });
        prompts.expect("שורה אחת הועתקה");
        popup.click("uctlMove");
        popup.click("cmdCancel");
    });
    EXPECT_THAT(target.rows("SELECT [out] FROM pekova WHERE id > 2"), ElementsAre("1200"));
}

TEST_F(ReportLinesTest, LinesOfAFileThatAnotherHoldsCanOnlyBeCopiedOut)
{
    TestLedger target("other.qdlx");
    target.addResetLine("01/03/2024", 10);
    const QStringList before = file.rows("SELECT * FROM pekova");
    const auto holder = OpenFile::open(file.path(), prompts, {.mode = OpenFile::Mode::WriteOrRefuse});
    expectPopup([&](Popup popup) {
        EXPECT_TRUE(child(popup.window, "uctlMove").isEnabled());
        clickSelector(popup.grid(), 0);
        expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
            EXPECT_FALSE(child(dialog, "optMove").isEnabled());
            EXPECT_TRUE(child<QRadioButton>(dialog, "optCopy").isChecked());
            expectFileChoice(target.path());
            click(dialog, "cmdBrowse");
            click(dialog, "cmdOk");
        });
        prompts.expect("שורה אחת הועתקה");
        popup.click("uctlMove");
        EXPECT_EQ(popup.texts(Out), "1,200.00|80.50|45.00");
        popup.click("cmdCancel");
    });
    openPopup(nullptr, services, file.path(), OpenFile::Mode::WriteIfFree, march);
    EXPECT_THAT(target.rows("SELECT [out] FROM pekova WHERE id > 1"), ElementsAre("1200"));
    EXPECT_EQ(file.rows("SELECT * FROM pekova"), before);
}

TEST_F(ReportLinesTest, LinesShownConvertedArriveWithTheAmountsThatTheFileHolds)
{
    TestLedger target("other.qdlx");
    target.addResetLine("01/03/2024", 10);
    march.conversion = -4;
    show(march, [&](Popup popup) {
        ASSERT_EQ(popup.texts(Out), "300.00|20.13|11.25");
        clickSelector(popup.grid(), 0);
        expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
            expectFileChoice(target.path());
            click(dialog, "cmdBrowse");
            click(dialog, "optCopy");
            click(dialog, "cmdOk");
        });
        prompts.expect("שורה אחת הועתקה");
        popup.click("uctlMove");
        popup.click("cmdCancel");
    });
    EXPECT_THAT(target.rows("SELECT [in], [out] FROM pekova WHERE id > 1"), ElementsAre("0|1200"));
}

} // namespace
} // namespace pekova::test
