#include "support/Reports.h"
#include "core/Password.h"
#include "mainwindow/ui/ReportProcess.h"
#include "platform/Folders.h"
#include "platform/Mailbox.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "printing/PrintOptions.h"
#include "reports/ReportSheet.h"
#include "support/MainWindowTest.h"
#include "support/NoSpreadsheetProgram.h"
#include "support/OpenedFiles.h"
#include "support/PdfText.h"
#include "support/Popups.h"
#include "support/Workbooks.h"
#include "workbook/ui/SheetExport.h"

#include <QImage>
#include <QProcess>

#include <gmock/gmock.h>

namespace pekova::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

const QVariantMap resetMark{{"zee", "ZZZZZZZZZZ"}};
const QString reselectQuestion = "האם לאפס את בחירת הסיווגים והסוגים?";

class ReportsTest : public MainWindowTest {
protected:
    ReportsTest()
    {
        file.addKind("+1", "מכירות");
        file.addKind("-1", "שכירות");
        file.addKind("-2", "שכר");
    }

    void addSpring()
    {
        file.add({.date = "05/03/2024", .amount = 10000, .kind = "+1"});
        file.add({.date = "10/03/2024", .amount = -2000, .kind = "-1", .more = resetMark});
        file.add({.date = "11/03/2024", .amount = -500, .kind = "-1"});
        file.add({.date = "10/04/2024", .amount = -3000, .kind = "-2"});
        file.add({.date = "02/05/2024", .amount = 4000, .kind = "+1"});
    }

    void addSuppliers()
    {
        file.addResetLine("29/02/2024", 1000);
        file.add({"05/03/2024", -1000, "אלפא", "-1"});
        file.add({"20/03/2024", -250, "אלפא", "-2"});
        file.add({"10/04/2024", -600, "בטא", "-1"});
        file.add({"12/04/2024", 3000, "גמא", "+1"});
    }

    void addWinter()
    {
        file.exec("UPDATE defaults SET Credit = 1000");
        file.addCategory(190000, "תפעול");
        file.addType(190001, "מבנה");
        file.addType(190002, "עובדים");
        file.addResetLine("31/12/2023", 500);
        file.add({"10/01/2024", -1000, " ", "-1", 190001});
        file.add({"15/01/2024", 2000, " ", "+1"});
        file.add({"10/02/2024", -1500, " ", "-1", 190001});
        file.add({"15/02/2024", 1000, " ", "+1"});
        file.add({"29/02/2024", -2500, " ", "-2", 190002});
    }

    void run(const QString& command, const QString& name, const std::function<void(Report)>& script)
    {
        if (!window) {
            open();
            pressRibbon("tab_reports");
        }
        expectReport(name, script);
        pressRibbon(command);
    }
    void monthly(const std::function<void(Report)>& script) { run("chkMonthReport", "frmPeriodReportMain", script); }
    void suppliers(const std::function<void(Report)>& script, const QString& command = "chkSuppliersReport")
    {
        run(command, "frmSuppliersCustomersReportMain", script);
    }
    void compare(const std::function<void(Report)>& script) { run("chkComparison", "frmCompare", script); }

    static void expectLines(const QString& expenses)
    {
        expectPopup([expenses](Popup popup) {
            EXPECT_EQ(popup.texts(Column::Out), expenses);
            popup.click("cmdCancel");
        });
    }
    static void expectEdit(const QString& expenses, int row, const QString& amount)
    {
        expectPopup([=](Popup popup) {
            EXPECT_EQ(popup.texts(Column::Out), expenses);
            popup.enter(row, Column::Out, amount + '\n');
            popup.click("cmdCancel");
        });
    }

    /// Of the first sheet of the last print: the fills of the rows make most of them, and the coloured figures few.
    static int colouredPixels()
    {
        const QString picture = inHome("sheet");
        EXPECT_EQ(QProcess::execute("pdftoppm", {"-png", "-r", "40", "-singlefile", inHome("printed.pdf"), picture}),
                  0);
        const QImage sheet(picture + ".png");
        int count = 0;
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x)
                count += QColor(sheet.pixel(x, y)).hsvSaturation() > 60;
        }
        return count;
    }

    OpenedFiles opened;
};

TEST_F(ReportsTest, InAFileWithACurrencyATickWritesTheReportAgainFromItsStartElseItsTotalsAreNoLinksUntilThen)
{
    addWinter();
    file.addCategory(180000, "שונות");
    file.addType(180001, "שונה");
    file.add({"20/01/2024", -5, " ", "-1", 180001});
    for (int number = 10; number < 60; ++number) {
        file.addKind(u"-%1"_s.arg(number), u"הוצאה %1"_s.arg(number));
        file.addType(190000 + number, u"סוג %1"_s.arg(number));
        file.add({"20/01/2024", -10.0 * number, " ", u"-%1"_s.arg(number), 190000 + number});
    }
    for (const bool hasCurrency : {false, true}) {
        file.exec(hasCurrency ? "UPDATE defaults SET Currency = 'דולר'" : "UPDATE defaults SET Currency = NULL");
        monthly([&](Report report) {
            report.window.resize(1000, 500);
            const auto scrolledTo = [&](int y) {
                evaluate(report.page(), u"scrollTo(0, %1)"_s.arg(y));
                return [&] { return evaluate(report.page(), "scrollY").toInt(); };
            };
            // A total that a tick changed in place is plain text until the page is written again.
            const auto linksTotals = [&] {
                return !pageTexts(report.page(), ".side td[data-click], .category td[data-click]").isEmpty();
            };
            const auto kinds = scrolledTo(300);
            report.tick("-10");
            EXPECT_EQ(kinds(), hasCurrency ? 0 : 300);
            EXPECT_EQ(linksTotals(), hasCurrency);
            report.click("optKindsOrTypes0");
            EXPECT_TRUE(linksTotals());
            const auto types = scrolledTo(200);
            report.tick("ctg180000", 0);
            EXPECT_EQ(types(), 200);
            EXPECT_FALSE(linksTotals());
            report.click("optKindsOrTypes1");
            EXPECT_EQ(linksTotals(), hasCurrency);
            prompts.expect(reselectQuestion, Answer::No);
            report.click("cmdShow");
            EXPECT_TRUE(linksTotals());
        });
    }
}

TEST_F(ReportsTest, TheMonthlySummaryFollowsItsTicksOnThePageInPrintAndInTheWorkbook)
{
    addSpring();
    monthly([&](Report report) {
        EXPECT_EQ(report.title(), "shop - סיכום חודשי לפי סיווגים ל: 11/03/2024-31/05/2024 (תאריך ערך)");
        EXPECT_EQ(report.headings(), "סך הכל|3/2024|4/2024|5/2024");
        EXPECT_EQ(report.row(".opening"), "יתרה התחלתית|10/03/2024|8,000|7,500|4,500");
        EXPECT_EQ(report.row(".cumulative"), "יתרה מצטברת||7,500|4,500|8,500");
        EXPECT_EQ(report.list().tickedIds(), (QSet<QString>{"+1", "-1", "-2"}));
        // Compact, as at the page's zoom of 1.1: headings of 22 px, rows of 17 px, text of 8 pt, sums 67 px wide and
        // the names, the corner above them too, 10 px wider than the widest kind in Arial of 10 pt, and never narrower
        // than that beside the credit gap's label (113 px); a title of 12 pt, 30 px above.
        EXPECT_EQ(evaluate(report.page(),
                           "['thead th:nth-child(2)', '.item td', '.side td:last-child'].map(selector => {"
                           " const cell = document.querySelector(selector);"
                           " const box = cell.getBoundingClientRect();"
                           " return box.width.toFixed(1) + 'x' + box.height.toFixed(1) + ' ' +"
                           " getComputedStyle(cell).fontSize; }).join('|') + '|' +"
                           " [...document.querySelectorAll('thead th:first-child, tbody th')]"
                           ".map(cell => cell.getBoundingClientRect().width.toFixed(1))"
                           ".filter((width, at, all) => all.indexOf(width) == at).join() + '|' +"
                           " getComputedStyle(document.querySelector('.tblTitle')).fontSize + ' ' +"
                           " (document.querySelector('.toptbl').getBoundingClientRect().top -"
                           " document.querySelector('.tblTitle > :last-child').getBoundingClientRect().bottom)")
                      .toString(),
                  "73.7x24.2 11.73px|73.7x18.7 11.73px|73.7x18.7 11.73px|135.3|16px 30");
        report.picture("report-period");
        // The shades alternate over the shown kinds, from the expenses on into the incomes.
        const auto shades = [&] {
            return evaluate(report.page(), "[...document.querySelectorAll('tr.item')].map(row => "
                                           "getComputedStyle(row.cells[1]).backgroundColor).join(' ')")
                .toString();
        };
        EXPECT_EQ(shades(), "rgb(255, 230, 230) rgb(255, 206, 206) rgb(230, 255, 230)");

        report.tick("-2");
        // Each kind's colour, then a fixed blank, then its name.
        EXPECT_THAT(report.rows(".item"),
                    ElementsAre(u"\u00a0שכירות|500|500|0|0"_s, u"\u00a0מכירות|4,000|0|0|4,000"_s));
        EXPECT_EQ(shades(), "rgb(255, 230, 230) rgb(208, 255, 206)");
        EXPECT_EQ(report.row(".cumulative"), "יתרה מצטברת||7,500|7,500|11,500");
        report.click("chkShowCredit");
        EXPECT_THAT(report.rows(".credit, .gap"), ElementsAre());

        expectLines("500.00");
        report.clickSum("8888", 0);

        report.click("cmdExport");
        ASSERT_FALSE(opened.paths.isEmpty());
        EXPECT_TRUE(opened.paths[0].endsWith("/פקובה חודשי לפי סיווגים.xls"));
        const QStringList sheet = workbookRows(opened.paths[0]);
        EXPECT_EQ(sheet.last(), "'יתרה מצטברת||7500|7500|11500");
        EXPECT_THAT(sheet.filter("שכר"), ElementsAre());

        std::vector<PdfPage> pages;
        expectPrint(pages, "report-print");
        report.click("cmdPrintPreview");
        ASSERT_EQ(pages.size(), 2);
        EXPECT_TRUE(pages[0].isLandscape && pages[0].text.contains("11,500"));
        const int withBackgrounds = colouredPixels();

        EXPECT_EQ(child<QPushButton>(report.window, "chkPrintBGColors").text(), "אל תדפיס צבעי רקע");
        report.click("chkPrintBGColors");
        expectPrint(pages);
        report.click("cmdPrintPreview");
        EXPECT_TRUE(pages.at(0).text.contains("11,500"));
        EXPECT_GT(withBackgrounds, 4 * colouredPixels());

        // Without the charts the print is the report alone, with no page of pictures left from another print.
        PrintOptions{.mustPrintCharts = false}.save(settings);
        expectPrint(pages);
        report.click("cmdPrintPreview");
        EXPECT_EQ(pages.size(), 1);
    });
}

TEST_F(ReportsTest, TheTotalsOfASideOrACategoryTheCreditLineAndABalanceBeyondItHaveTheirOwnColours)
{
    addWinter();
    monthly([&](Report report) {
        const auto style = [&](const QString& selector, const char* property) {
            return evaluate(report.page(),
                            u"getComputedStyle(document.querySelector('%1')).%2"_s.arg(selector, property))
                .toString();
        };
        EXPECT_EQ(report.row(".cumulative"), "יתרה מצטברת||1,500|1,500-");
        const std::vector<std::tuple<QString, const char*, QString>> cases{
            {".side.expenses td:last-child", "backgroundColor", "rgb(255, 0, 0)"},
            {".side.incomes td:last-child", "backgroundColor", "rgb(0, 128, 0)"},
            {".side td:last-child", "color", "rgb(255, 255, 255)"},
            {".credit td:last-child", "color", "rgb(255, 0, 255)"},
            {".cumulative td:last-child", "color", "rgb(255, 0, 0)"},
            {".cumulative td:nth-child(3)", "color", "rgb(0, 128, 0)"},
            {".item th", "backgroundColor", "rgb(255, 255, 255)"},
            {".item td:last-child", "color", "rgb(0, 0, 0)"}};
        for (const auto& [selector, property, expected] : cases)
            EXPECT_EQ(style(selector, property), expected) << selector.toStdString();

        // The list shades its sides, categories and items as the page does.
        const auto shade = [&](int breakdown, const QString& id) {
            return report.list(breakdown).indexOf(id).data(Qt::BackgroundRole).value<QBrush>().color().name();
        };
        EXPECT_EQ(shade(1, "chkExpenses") + shade(1, "-1") + shade(1, "chkIncomes") + shade(1, "+1"),
                  "#ff0000#ffcece#00ff00#d0ffd0");

        report.click("optKindsOrTypes0");
        EXPECT_EQ(style(".category.expenses td:last-child", "backgroundColor"), "rgb(255, 161, 161)");
        EXPECT_EQ(style(".category.expenses td:last-child", "color"), "rgb(0, 0, 0)");
        EXPECT_EQ(shade(0, "ctg190000") + shade(0, "190001"), "#ffa1a1#ffcece");
        report.picture("report-period-types");
    });
}

TEST_F(ReportsTest, AnOpeningBalanceIsMeasuredByTheCreditLineOfItsOwnDayBeforeAndAfterATick)
{
    // Without a currency, a tick changes the page in place.
    file.exec("UPDATE defaults SET Credit = 1000, Currency = NULL");
    file.exec("INSERT INTO credits (credit, startDate, endDate) VALUES (3000, '2024-03-01', '2024-04-14')");
    file.addResetLine("29/02/2024", 0);
    file.add({.date = "10/03/2024", .amount = -2000, .kind = "-1"});
    file.add({.date = "10/04/2024", .amount = -100, .kind = "-2"});
    file.add({.date = "02/05/2024", .amount = 50, .kind = "+1"});
    monthly([&](Report report) {
        const auto balances = [&](const QString& row) {
            return evaluate(report.page(),
                            u"[...document.querySelectorAll('tr.%1 td')].slice(1)"
                            ".map(cell => cell.textContent + ' ' + cell.className).join(' | ')"_s.arg(row))
                .toString();
        };
        // April opens with March's closing balance, within the line that lasts until the middle of April.
        const QString openings = "0 nonnegbalancetd | 2,000- betweenCreditsBalanceTD | 2,100- overnegbalancetd";
        EXPECT_EQ(balances("opening"), openings);
        report.tick("-2");
        EXPECT_EQ(balances("opening"), QString(openings).replace("2,100-", "2,000-"));
        EXPECT_EQ(balances("cumulative"),
                  "2,000- betweenCreditsBalanceTD | 2,000- overnegbalancetd | 1,950- overnegbalancetd");
    });
}

TEST_F(ReportsTest, TheTestBoxShowsTheRangeInTheBoxesAndThenRunsItAsTheFirstRunDoes)
{
    addSpring();
    monthly([&](Report report) {
        report.tick("-2");
        report.setRange("010424", "310524");
        prompts.expect(reselectQuestion, Answer::No);
        report.click("chkTest");
        EXPECT_EQ(report.headings(), "סך הכל|4/2024|5/2024");
        // The ticks are those of the kinds with a sum in the range, whatever the answer was.
        EXPECT_EQ(report.list().tickedIds(), (QSet<QString>{"+1", "-2"}));
        EXPECT_THAT(report.rows(".item"), ElementsAre(u"\u00a0שכר|3,000|3,000|0"_s, u"\u00a0מכירות|4,000|0|4,000"_s));
    });
}

TEST_F(ReportsTest, ASuppliersRunOverADateColumnWithoutDatesEndsAndKeepsTheReportOnShow)
{
    addSuppliers();
    file.exec("UPDATE pekova SET origDate = NULL");
    suppliers([&](Report report) {
        const QStringList shown = report.rows();
        report.click("chkCreated");
        prompts.expect("לא נמצאו תנועות לפי קריטריוני החיפוש");
        report.click("cmdShow");
        EXPECT_EQ(report.rows(), shown);
        EXPECT_EQ(report.title(), "shop - סיכום חודשי לפי ספקים ל: 01/03/2024-30/04/2024 (תאריך ערך)");
    });
}

TEST_F(ReportsTest, TheSuppliersTestBoxRunsTheReportAsTheFirstRunDoes)
{
    addSuppliers();
    suppliers([&](Report report) {
        report.tick("-1");
        EXPECT_THAT(report.rows(), ElementsAre("אלפא|250|250|0", "סך הכל הוצאות|250|250|0"));
        report.click("chkTest");
        EXPECT_EQ(report.list().tickedIds(), (QSet<QString>{"-1", "-2"}));
        EXPECT_EQ(report.row(".side"), "סך הכל הוצאות|1,850|1,250|600");
    });
}

TEST_F(ReportsTest, TheMouseOnEitherOfTheSuppliersChartsTakesTheTaskPaneBackAboveThem)
{
    addSuppliers();
    suppliers([&](Report report) {
        const QWidget& graphs = child(report.window, "frameGraphpane");
        report.click("chkShowGraphs");
        letEventsRun(400);
        const auto sendMove = [](QWidget& widget, QEvent::Type type) {
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(&widget, type == QEvent::Enter ? static_cast<QEvent*>(&enter) : &move);
        };
        for (const char* chart : {"picChart0", "picChart1"}) {
            sendMove(child(report.window, "cmdExport"), QEvent::Enter);
            letEventsRun(100);
            EXPECT_LT(graphs.width(), report.window.width());
            sendMove(child(report.window, chart), QEvent::MouseMove);
            letEventsRun(100);
            EXPECT_EQ(graphs.width(), report.window.width()) << chart;
        }
    });
}

/// Stretches the task pane over the open graphs, closes them and opens them again by the task pane's button.
void reopenGraphsUnderAStretchedTaskPane(Report report)
{
    const QWidget& graphs = child(report.window, "frameGraphpane");
    report.click("chkShowGraphs");
    letEventsRun(400);
    QWidget& lower = child(report.window, "cmdExport");
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), lower.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&lower, &enter);
    letEventsRun(100);
    ASSERT_LT(graphs.width(), report.window.width());
    report.click("chkShowGraphs");
    letEventsRun(400);
    report.click("chkShowGraphs");
    letEventsRun(400);
    EXPECT_EQ(graphs.width(), report.window.width());
}

TEST_F(ReportsTest, ReopeningTheComparisonGraphsTakesTheTaskPaneBackAboveThem)
{
    addWinter();
    compare(reopenGraphsUnderAStretchedTaskPane);
}

TEST_F(ReportsTest, ReopeningTheSuppliersGraphsTakesTheTaskPaneBackAboveThem)
{
    addSuppliers();
    suppliers(reopenGraphsUnderAStretchedTaskPane);
}

TEST_F(ReportsTest, ARunAfterAChangeInTheDrillDownHasTheChartsGrowAgain)
{
    addSuppliers();
    suppliers([&](Report report) {
        report.click("chkShowGraphs");
        letEventsRun(800);
        QWidget& bars = child(report.window, "picChart0");
        expectEdit("1,000.00|250.00", 1, "400");
        report.clickSum("d0", 1);
        EXPECT_EQ(report.row(".side"), "סך הכל הוצאות|2,000|1,400|600");
        // Still growing: the bars have not reached their heights yet.
        const QImage growing = bars.grab().toImage();
        letEventsRun(800);
        EXPECT_NE(bars.grab().toImage(), growing);
    });
}

TEST_F(ReportsTest, TheMouseOnEitherChartTakesTheTaskPaneBackAboveTheGraphs)
{
    addWinter();
    monthly([&](Report report) {
        const QWidget& graphs = child(report.window, "frameGraphpane");
        report.click("chkShowGraphs");
        letEventsRun(400);
        for (const char* chart : {"picChart0", "picChart1"}) {
            QWidget& lower = child(report.window, "cmdExport");
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), lower.mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(&lower, &enter);
            letEventsRun(100);
            ASSERT_EQ(graphs.width(), child(report.window, "wbReport").width());
            QWidget& over = child(report.window, chart);
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), over.mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&over, &move);
            letEventsRun(100);
            EXPECT_EQ(graphs.width(), report.window.width()) << chart;
        }
    });
}

TEST_F(ReportsTest, EachBreakdownComesBackWhereTheUserLeftItUntilAnotherRangeIsShown)
{
    addWinter();
    for (int number = 10; number < 30; ++number)
        file.addKind(u"-%1"_s.arg(number), u"הוצאה %1"_s.arg(number));
    monthly([&](Report report) {
        // All the kinds make the page longer than the window.
        for (const QString group : {"chkExpenses", "chkExpenses", "chkIncomes", "chkIncomes"})
            report.tick(group);
        const auto scrolled = [&] {
            letEventsRun(400);
            return evaluate(report.page(), "scrollY").toInt();
        };
        evaluate(report.page(), "scrollTo(0, 100)");
        const int kinds = scrolled();
        ASSERT_GT(kinds, 0);
        report.click("optKindsOrTypes0");
        EXPECT_EQ(scrolled(), 0);
        report.click("optKindsOrTypes1");
        EXPECT_EQ(scrolled(), kinds);

        prompts.expect(reselectQuestion, Answer::No);
        report.click("cmdShow");
        scrolled();
        report.click("optKindsOrTypes0");
        report.click("optKindsOrTypes1");
        EXPECT_EQ(scrolled(), 0);
    });
}

TEST_F(ReportsTest, TabInTheEndDateCompletesItsYearAndGoesBackToTheStartWithoutARun)
{
    addSpring();
    const auto tabOver = [](Report report) {
        const QString title = report.title();
        fill(report.window, "txtTo", "1203\t");
        EXPECT_EQ(textOf(report.window, "txtTo"), "12/03/2026");
        EXPECT_EQ(focusName(report.window), "txtFrom");
        EXPECT_EQ(report.title(), title);
        press(report.window, Qt::Key_Tab);
        EXPECT_EQ(focusName(report.window), "txtTo");
        press(report.window, Qt::Key_Backtab);
        press(report.window, Qt::Key_Backtab);
        EXPECT_NE(focusName(report.window), "txtTo");
    };
    monthly(tabOver);
    suppliers(tabOver);
    // In the comparison the end of each period leads to the start of the other, on Tab and on Enter over no date.
    compare([](Report report) {
        const QStringList rows = report.rows();
        fill(report.window, "txtTo0", "1203\t");
        EXPECT_EQ(textOf(report.window, "txtTo0"), "12/03/2026");
        EXPECT_EQ(focusName(report.window), "txtFrom1");
        press(report.window, Qt::Key_Tab);
        EXPECT_EQ(focusName(report.window), "txtTo1");
        press(report.window, Qt::Key_Tab);
        EXPECT_EQ(focusName(report.window), "txtFrom0");
        EXPECT_EQ(report.rows(), rows);
        fill(report.window, "txtTo0", "\n");
        EXPECT_EQ(focusName(report.window), "txtFrom1");
        fill(report.window, "txtTo1", "\n");
        EXPECT_EQ(focusName(report.window), "txtFrom0");
    });
}

TEST_F(ReportsTest, TheActionsStandLowestInTheTaskPaneOfEveryReport)
{
    addSpring();
    const auto expectActionsLowest = [](const Report& report, const QStringList& above) {
        const auto top = [&](const QString& name) {
            return child(report.window, name).mapTo(&report.window, QPoint()).y();
        };
        for (const QString& name : above)
            EXPECT_LT(top(name), top("cmdExport"))
                << report.window.objectName().toStdString() << ' ' << name.toStdString();
        EXPECT_LT(top("cmdExport"), top("chkShowGraphs"));
    };
    monthly([&](Report report) {
        expectActionsLowest(report, {"txtFrom", "cmdShow", "wbList1"});
        // The task pane stands 8 px in from the window's edge, its folded strip 10 px; the page ends 5 px short of
        // either.
        const auto expectGaps = [&](const char* pane, int fromEdge) {
            QTest::qWait(300);
            const QWidget& shown = child(report.window, pane);
            const QWidget& page = child(report.window, "wbReport");
            const int left = shown.mapTo(&report.window, QPoint()).x();
            EXPECT_EQ(report.window.width() - left - shown.width(), fromEdge) << pane;
            EXPECT_EQ(left - page.mapTo(&report.window, QPoint(page.width(), 0)).x(), 5) << pane;
        };
        expectGaps("frameTaskpane", 8);
        // Its arrow folds it; the strip opens it again by its button "<< הצג" or its arrow.
        EXPECT_EQ(report.window.findChild<QWidget*>("cmdHideTaskPane"), nullptr);
        report.click("picHideTaskpane");
        expectGaps("frameMinimizedTaskpane", 10);
        EXPECT_EQ(textOf(report.window, "cmdShowTaskpane"), "<< הצג");
        report.click("cmdShowTaskpane");
        expectGaps("frameTaskpane", 8);
    });
    suppliers([&](Report report) { expectActionsLowest(report, {"txtFrom", "cmdShow"}); });
    compare([&](Report report) { expectActionsLowest(report, {"txtFrom0", "txtFrom1", "cmdShow"}); });
}

TEST_F(ReportsTest, AWideReportKeepsItsNamesInViewAndIsAPageWhereWorkbooksCannotBeOpened)
{
    const NoSpreadsheetProgram desktop;
    addSpring();
    openLogFile({});
    run("chkDayReport", "frmPeriodReportMain", [&](Report report) {
        closeLogFile();
        EXPECT_TRUE(decodeText(readFile(folders::logs() + "/PekovaLog__1.txt"))
                        .contains("*** makePeriodReport: periodType=d\r\n"));
        EXPECT_TRUE(report.headings().endsWith("|1/5/24|2/5/24"));
        EXPECT_TRUE(evaluate(report.page(),
                             "document.querySelector('.item td:last-child').scrollIntoView(); "
                             "document.querySelector('.item td').getBoundingClientRect().left > innerWidth && "
                             "document.querySelector('.item th').getBoundingClientRect().left < innerWidth")
                        .toBool());
        // The page takes the workbook's place, without a word, where the user finds it another day and not in a
        // folder that logging out empties.
        report.click("cmdExport");
        EXPECT_FALSE(QFile::exists(folders::documents() + "/פקובה יומי לפי סיווגים.xls"));
        ASSERT_EQ(opened.paths.size(), 1);
        EXPECT_EQ(opened.paths[0],
                  folders::documents() + "/shop - סיכום יומי לפי סיווגים מ- 11.03.2024 עד 02.05.2024.htm");
        QFile copy(opened.paths[0]);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_TRUE(copy.readAll().contains("8,500"));
    });
}

TEST_F(ReportsTest, AReportOfMoreDaysThanAnXlsHasColumnsIsExportedWholeAsXlsx)
{
    addSpring();
    file.add({.date = "31/12/2024", .amount = 700, .kind = "+1"});
    run("chkDayReport", "frmPeriodReportMain", [&](Report report) {
        report.setRange("110324", "311224");
        prompts.expect(reselectQuestion, Answer::No);
        report.click("cmdShow");
        report.click("cmdExport");
        ASSERT_FALSE(opened.paths.isEmpty());
        EXPECT_TRUE(opened.paths[0].endsWith(".xlsx"));
        const QStringList balances = workbookRows(opened.paths[0]).filter("יתרה מצטברת");
        ASSERT_EQ(balances.size(), 1);
        EXPECT_GT(balances[0].count(u'|'), 256);
        EXPECT_TRUE(balances[0].endsWith("|8500|9200"));
    });
}

TEST_F(ReportsTest, AnEarlierStartSplitsTheMonthAndASumDrillsDownByThePageOnShow)
{
    addSpring();
    monthly([&](Report report) {
        fill(report.window, "txtFrom", "010324");
        prompts.expect(reselectQuestion, Answer::No);
        report.click("cmdShow");
        EXPECT_EQ(report.headings(), "סך הכל|3/2024 עד איפוס|3/2024 אחרי איפוס|4/2024|5/2024");

        report.setRange("010524", "010424");
        prompts.expect("תאריך הסיום מאוחר מתאריך ההתחלה");
        type(report.window, "\n");
        EXPECT_FALSE(prompts.lastReadsLeftToRight());
        // The report that the change brings goes by the date pressed meanwhile, and asks for a reference date's
        // stand-in.
        report.click("chkConfirmDate");
        expectEdit("500.00", 0, "700");
        expectDialog("frmReportDateModeSelection", [](QWidget& dialog) {
            click(dialog, "chkdate");
            click(dialog, "cmdOk");
        });
        report.clickSum("-1", 2);
        EXPECT_TRUE(report.title().endsWith("(תאריך אסמכתא)"));
        EXPECT_EQ(report.row(".side.expenses"), "סך הכל הוצאות|5,700|2,000|700|3,000|0");
        EXPECT_THAT(report.rows(".cumulative"), ElementsAre());
    });
    EXPECT_TRUE(texts(Column::Out).contains("700.00"));
}

TEST_F(ReportsTest, AReportByReferenceDateAsksWhatStandsInForAMissingOne)
{
    addSpring();
    monthly([&](Report report) {
        const auto showWith = [&](const QString& option) {
            expectDialog("frmReportDateModeSelection", [&, option](QWidget& dialog) {
                click(dialog, "cmdOk");
                click(dialog, option);
                click(dialog, "cmdOk");
            });
            report.click("cmdShow");
        };
        const auto expectQuestions = [&] {
            prompts.expect(reselectQuestion, Answer::No);
            prompts.expect("יש לבחור אחת מהאפשרויות");
        };
        QPushButton& graphs = child<QPushButton>(report.window, "chkShowGraphs");
        report.click("chkShowGraphs");
        report.click("chkConfirmDate");
        expectQuestions();
        prompts.expect("הקובץ אינו מכיל תאריכי אסמכתא בכלל");
        showWith("chkIgnore");
        EXPECT_TRUE(report.title().endsWith("(תאריך ערך)"));

        file.exec("UPDATE pekova SET refDate = '2024-03-25' WHERE [out] = 3000");
        expectQuestions();
        showWith("chkdate");
        EXPECT_TRUE(report.title().endsWith("(תאריך אסמכתא)"));
        EXPECT_EQ(report.row(".side.expenses"), "סך הכל הוצאות|3,500|3,500|0|0");
        EXPECT_THAT(report.rows(".surplus, .cumulative, .credit, .gap"), ElementsAre());
        EXPECT_FALSE(graphs.isEnabled() || graphs.isChecked());
        // Nor does the pane's own handle open it then, once the pane has slid out and left it.
        letEventsRun(300);
        report.click("cmdShowGraphpane");
        letEventsRun(300);
        EXPECT_FALSE(graphs.isChecked() || child(report.window, "frameGraphpane").isVisible());

        // Back by value date, the balances, the credit rows and the open charts come back as they were.
        report.click("chkdate");
        prompts.expect(reselectQuestion, Answer::No);
        report.click("cmdShow");
        EXPECT_TRUE(report.title().endsWith("(תאריך ערך)"));
        EXPECT_EQ(report.rows(".surplus, .cumulative, .credit, .gap").size(), 4);
        EXPECT_TRUE(graphs.isEnabled() && graphs.isChecked());
    });
}

TEST_F(ReportsTest, TheDashboardShowsTenMonthsAndAZeroAddsALine)
{
    addSpring();
    open();
    pressRibbon("tab_reports", "chkDash");
    const Report dashboard{*window};
    EXPECT_EQ(dashboard.headings(), "סך הכל|3/2024|4/2024|5/2024|6/2024|7/2024|8/2024|9/2024|10/2024|11/2024|12/2024");
    EXPECT_THAT(pageTexts(dashboard.page(), ".swatch"), ElementsAre());
    // Rows of 17 px, headings of 22 px and text of 8 pt, at the page's zoom of 1.1; the thin rows before the credit
    // are of 7 px.
    EXPECT_EQ(evaluate(dashboard.page(), "['thead th', '.item th', '.item td', '.spacer td'].map(selector => {"
                                         " const cell = document.querySelector(selector);"
                                         " return cell.getBoundingClientRect().height.toFixed(1) + ' ' +"
                                         " getComputedStyle(cell).fontSize; }).join('|')")
                  .toString(),
              "24.2 11.73px|18.7 11.73px|18.7 11.73px|7.7 13px");
    // Only a fault of the page could send a code of another form: it is told, and leads nowhere.
    prompts.expect("error in split");
    emit dashboard.page().clicked("3 -1 0");

    expectDialog("frmAddLine", [&](QWidget& dialog) {
        fill(dialog, "txtDate", "150624");
        fill(dialog, "txtKind", "-1");
        fill(dialog, "txtOut", "100");
        prompts.expect("השורה התווספה");
        click(dialog, "cmdOk");
    });
    dashboard.clickSum("-1", 4);
    EXPECT_TRUE(dashboard.row(".cumulative").endsWith("|8,500|8,400|8,400|8,400|8,400|8,400|8,400|8,400"));
    // The ledger beside the page reads the line at once.
    EXPECT_TRUE(texts(Column::Date).contains("15/06/2024"));
    letEventsRun(300);
    screenshot(*window, "report-dashboard");

    pressRibbon("chkDash");
    EXPECT_TRUE(grid().isVisible());
}

TEST_F(ReportsTest, TheDashboardReadsTheLedgerAgainAfterEveryDrillDownEvenWithoutAChange)
{
    addSpring();
    open("0 0 normal");
    pressRibbon("tab_reports", "chkDash");
    const Report dashboard{*window};
    // The program that holds the file for writing adds a line meanwhile.
    file.add({.date = "20/03/2024", .amount = -70, .detail = "מונית", .kind = "-1"});
    expectPopup([](Popup popup) { popup.click("cmdCancel"); });
    dashboard.clickSum("-1", 1);
    EXPECT_TRUE(texts(Column::Details).contains("מונית"));
}

TEST_F(ReportsTest, TheDashboardKeepsAFilterThatBackToMainClearsBeforeItClosesTheDashboard)
{
    addSpring();
    open();
    LedgerSession& session = window->session();
    session.setView({.filter = [](const Line& line) { return line.kind == Kind::parse(u"-1"); }});
    const int filtered = session.rows().count();
    pressRibbon("tab_reports", "chkDash");
    EXPECT_TRUE(window->showsSummaryView());
    EXPECT_TRUE(session.rows().isFiltered());
    EXPECT_EQ(session.rows().count(), filtered);

    window->goBackToMainNow();
    EXPECT_FALSE(session.rows().isFiltered());
    EXPECT_GT(session.rows().count(), filtered);
    EXPECT_TRUE(window->showsSummaryView());

    window->goBackToMainNow();
    EXPECT_FALSE(window->showsSummaryView());
}

TEST_F(ReportsTest, SuppliersAreSummedByDetailAndEditedFromTheirSums)
{
    addSuppliers();
    int withBackgrounds = 0;
    suppliers([&](Report report) {
        EXPECT_EQ(report.title(), "shop - סיכום חודשי לפי ספקים ל: 01/03/2024-30/04/2024 (תאריך ערך)");
        const QStringList all{"אלפא|1,250|1,250|0", "בטא|600|0|600", "סך הכל הוצאות|1,850|1,250|600"};
        EXPECT_EQ(report.rows(), all);
        // The details are striped, from a light cyan.
        const auto shade = [&](int row) {
            return evaluate(
                       report.page(),
                       u"getComputedStyle(document.querySelectorAll('.item td')[%1]).backgroundColor"_s.arg(row * 3))
                .toString();
        };
        EXPECT_EQ(shade(0) + ' ' + shade(1), "rgb(204, 255, 255) rgb(255, 255, 255)");
        report.picture("report-suppliers");
        report.tick("-1");
        EXPECT_THAT(report.rows(), ElementsAre("אלפא|250|250|0", "סך הכל הוצאות|250|250|0"));
        report.tick("-1");
        EXPECT_EQ(report.rows(), all);
        // The button refuses a reversed range in a box that reads from left to right, unlike the monthly summary's.
        report.setRange("010424", "010324");
        prompts.expect("תאריך הסיום מאוחר מתאריך ההתחלה");
        report.click("cmdShow");
        EXPECT_TRUE(prompts.lastReadsLeftToRight());
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
        report.setRange("010324", "300424");
        // The credit button of a report by value dates closes the table with two thin rows, and no other does.
        EXPECT_EQ(report.rows(".spacer tr").size(), 2);
        report.click("chkShowCredit");
        EXPECT_EQ(textOf(report.window, "chkShowCredit"), "הצג מסגרת אשראי");
        EXPECT_TRUE(report.rows(".spacer tr").isEmpty());
        report.click("chkShowCredit");
        report.click("chkCreated");
        report.click("cmdShow");
        EXPECT_TRUE(report.rows(".spacer tr").isEmpty());
        EXPECT_EQ(report.rows(), all);
        report.click("chkdate");
        report.click("cmdShow");
        EXPECT_EQ(report.rows(".spacer tr").size(), 2);

        report.click("cmdExport");
        ASSERT_FALSE(opened.paths.isEmpty());
        EXPECT_TRUE(opened.paths[0].endsWith("/פקובה חודשי לפי סיווגים.xls"));
        EXPECT_THAT(workbookRows(opened.paths[0]).mid(2),
                    ElementsAre("'אלפא|1250|1250|0", "'בטא|600|0|600", "'סך הכל הוצאות|1850|1250|600"));
        std::vector<PdfPage> pages;
        expectPrint(pages, "report-suppliers-print");
        report.click("cmdPrintPreview");
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(pages[0].text.contains("1,850"));
        withBackgrounds = colouredPixels();

        expectEdit("1,000.00|250.00", 1, "400");
        report.clickSum("d0", 1);
        EXPECT_EQ(report.row(".side"), "סך הכל הוצאות|2,000|1,400|600");
        expectDialog("frmAddLine", [](QWidget& dialog) { dialog.close(); });
        report.clickSum("d1", 1);
    });
    // The user's options decide how the next report starts to print.
    PrintOptions{.mustPrintBGColors = false}.save(settings);
    suppliers(
        [&](Report report) {
            EXPECT_THAT(report.rows(), ElementsAre("גמא|3,000|0|3,000", "סך הכל הכנסות|3,000|0|3,000"));
            EXPECT_EQ(child<QPushButton>(report.window, "chkPrintBGColors").text(), "הדפס צבעי רקע");
            std::vector<PdfPage> pages;
            expectPrint(pages);
            report.click("cmdPrintPreview");
            EXPECT_GT(withBackgrounds, 4 * colouredPixels());
        },
        "chkCustomersReport");
}

TEST_F(ReportsTest, ASuppliersLongestDetailIsShownWhole)
{
    addSuppliers();
    file.add({"09/03/2024", -5, QString("ספק ותיק מאוד ").repeated(6), "-1"});
    suppliers([&](Report report) {
        EXPECT_TRUE(evaluate(report.page(), "[...document.querySelectorAll('.toptbl tbody th')]"
                                            ".every(name => name.scrollWidth <= name.clientWidth)")
                        .toBool());
    });
}

TEST_F(ReportsTest, EveryDetailHasARowOfItsOwnThatListsOnlyItsLines)
{
    addSuppliers();
    file.add({"07/03/2024", -70, "", "-1"});
    file.add({"08/03/2024", -30, "AEROSPACE", "-1"});
    file.add({"09/03/2024", -20, "aerospace", "-1"});
    file.add({"09/03/2024", -10, "B's <i>", "-1"});
    suppliers([&](Report report) {
        EXPECT_EQ(report.row(".side"), "סך הכל הוצאות|1,980|1,380|600");
        for (int row = 0; const char* amount : {"70.00", "30.00", "20.00", "10.00", "1,000.00|250.00"}) {
            expectLines(amount);
            report.clickSum(u"d%1"_s.arg(row++), 0);
        }
        // Only a fault of the page could send a code of another form: it is told, and leads nowhere.
        prompts.expect("error in split");
        emit report.page().clicked("d0 0 1");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
        EXPECT_EQ(prompts.lastTitle(), " ");
        emit report.page().clicked("");
    });
    compare([&](Report report) {
        prompts.expect("error in split");
        emit report.page().clicked("-1");
        EXPECT_EQ(prompts.lastTitle(), "");
    });
}

TEST_F(ReportsTest, ASmallRefundFromASupplierKeepsItsMinus)
{
    addSuppliers();
    // Money back on an expense kind.
    const auto refund = [&](const char* date, const char* kind, double amount) {
        file.add({.date = date, .detail = "דלתא", .kind = kind, .more = {{"out", -amount}}});
    };
    refund("15/04/2024", "-1", 0.3);
    refund("16/04/2024", "-2", 0.3);
    file.add({"17/04/2024", -0.1, "אפסילון", "-1"});
    suppliers([&](Report report) {
        EXPECT_THAT(report.rows(), IsSupersetOf({"דלתא|1-|0|1-", "אפסילון|0|0|0"}));
        report.tick("-2");
        EXPECT_THAT(report.rows(), IsSupersetOf({"דלתא|0-|0|0-"}));
    });
}

TEST_F(ReportsTest, TheComparisonsOpenChartsGrowAgainAtEveryLayout)
{
    addWinter();
    compare([&](Report report) {
        report.click("chkShowGraphs");
        letEventsRun(800);
        QWidget& chart = child(report.window, "picChart0");
        const auto growsAgain = [&](const std::function<void()>& layOut) {
            layOut();
            const QImage growing = chart.grab().toImage();
            letEventsRun(800);
            return chart.grab().toImage() != growing;
        };
        const QSize size = report.window.size();
        report.window.showNormal();
        EXPECT_TRUE(growsAgain([&] { report.window.resize(size.width() - 40, size.height() - 40); }));
        EXPECT_TRUE(growsAgain([&] { click(report.window, "picHideTaskpane"); }));
        EXPECT_TRUE(growsAgain([&] { click(report.window, "picShowTaskpane"); }));
    });
}

TEST_F(ReportsTest, TwoMonthsAreComparedByKindsAndByTypes)
{
    addWinter();
    compare([&](Report report) {
        EXPECT_EQ(textOf(report.window, "txtFrom1") + textOf(report.window, "txtTo1"), "01/01/202429/02/2024");
        // The logo closes the pane below the list, 52 pixels above the pane's bottom.
        const QWidget& logo = child(report.window, "picTaskpaneLogo");
        const QWidget& pane = child(report.window, "frameTaskpane");
        EXPECT_TRUE(logo.isVisible());
        EXPECT_EQ(pane.height() - logo.geometry().bottom() - 1, 52);
        // A window too short for the whole pane shows no part of the logo, until the pane is tall enough again.
        const QSize size = report.window.size();
        report.window.showNormal();
        report.window.resize(size.width(), 380);
        QTRY_VERIFY(!logo.isVisible());
        report.window.showMaximized();
        QTRY_VERIFY(logo.isVisible());
        fill(report.window, "txtFrom0", "010124\n310124\n010224\n290224\n");
        EXPECT_THAT(report.rows(),
                    ElementsAre("יתרה התחלתית|500|1,500||", "שכירות|1,000|1,500|500|50%", "שכר|0|2,500|2,500|",
                                "סך הכל הוצאות|1,000|4,000|3,000|300%", "מכירות|2,000|1,000|-1,000|-50%",
                                "סך הכל הכנסות|2,000|1,000|-1,000|-50%", "עודף/גרעון|1,000|-3,000|-4,000|",
                                "יתרה מצטברת|1,500|-1,500||"));
        EXPECT_EQ(pageTexts(report.page(), ".negdifftd").join(u'|'), "500|50%|2,500||-1,000|-50%|-4,000");
        EXPECT_EQ(pageText(report.page(), ".overnegbalancetd"), "-1,500");
        // Each period's amounts are shaded in the colour the chart's legend gives that period.
        EXPECT_EQ(evaluate(report.page(), "['2', '3'].map(n => getComputedStyle(document.querySelector("
                                          "'.item td:nth-child(' + n + ')')).backgroundColor).join(' ')")
                      .toString(),
                  "rgb(255, 255, 128) rgb(193, 193, 255)");
        // The difference column, heading and all, is framed in black; the percentage column is not.
        EXPECT_EQ(evaluate(report.page(), "[...document.querySelectorAll('.toptbl tr > :nth-child(4), .toptbl tr > "
                                          ":nth-child(5)')].map(e => { const s = getComputedStyle(e); return "
                                          "s.borderLeftColor + ' ' + s.borderRightWidth; }).filter((v, i, all) => "
                                          "all.indexOf(v) == i).join('|')")
                      .toString(),
                  "rgb(0, 0, 0) 1px|rgba(0, 0, 0, 0.06) 0px");
        report.picture("report-compare");

        report.tick("-2");
        report.click("cmdExport");
        ASSERT_FALSE(opened.paths.isEmpty());
        const QStringList sheet = workbookRows(opened.paths[0]);
        EXPECT_EQ(sheet.value(6), "'סך הכל הוצאות|1000|1500|500|0.5");
        EXPECT_EQ(sheet.value(10), "'יתרה מצטברת|1500|1000");

        // The printed copy follows the ticks as well, with both periods' lines and the charts below them.
        std::vector<PdfPage> pages;
        expectPrint(pages, "report-compare-print");
        report.click("cmdPrintPreview");
        ASSERT_EQ(pages.size(), 2) << "the charts start a page of their own";
        EXPECT_TRUE(pages[0].isLandscape);
        const QString printed = pages[0].text;
        EXPECT_TRUE(printed.contains("shop 01/02/2024-29/02/2024")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("1,000")) << printed.toStdString();
        EXPECT_FALSE(printed.contains("2,500")) << printed.toStdString();

        // Without any income the surplus is the expenses, negated, and the cumulative balances follow.
        report.tick("+1");
        EXPECT_THAT(report.rows(".surplus, .cumulative"),
                    ElementsAre("עודף/גרעון|-1,000|-1,500|-500|", "יתרה מצטברת|-500|0||"));
        EXPECT_THAT(report.rows(".side"), ElementsAre("סך הכל הוצאות|1,000|1,500|500|50%"));
        report.tick("+1");

        report.click("optKindsOrTypes0");
        EXPECT_EQ(report.row(".category.expenses"), "סך הכל תפעול|1,000|4,000|3,000|300%");
        report.picture("report-compare-types");
        expectLines("1,500.00");
        report.clickSum("190001", 1);

        report.click("cmdLikeOther0");
        report.click("cmdShow");
        EXPECT_EQ(report.row(".category.expenses"), "סך הכל תפעול|4,000|4,000|0|0%");

        // Periods beyond the lines are moved into them, a period that ended before the first line onto its day.
        fill(report.window, "txtFrom0", "011223\n151223\n");
        fill(report.window, "txtTo1", "310324");
        prompts.expect("תאריך ההתחלה הראשון יוזז קדימה אל היום הראשון בו יש תנועות: 31/12/2023");
        prompts.expect("תאריך הסיום השני יוזז אחורה אל היום האחרון בו יש תנועות: 29/02/2024");
        report.click("cmdShow");
        EXPECT_EQ(textOf(report.window, "txtFrom0") + textOf(report.window, "txtTo0"), "31/12/202331/12/2023");
        EXPECT_EQ(textOf(report.window, "txtTo1"), "29/02/2024");
        EXPECT_EQ(report.row(".opening") + report.row(".cumulative"), "יתרה התחלתית|0|1,500||יתרה מצטברת|500|-1,500||");
        // The pane folds by its arrow or its button, into a strip that opens it again by its own arrow or button.
        EXPECT_EQ(child(report.window, "picHideTaskpane").toolTip() + '|' +
                      child(report.window, "picShowTaskpane").toolTip(),
                  "הסתר >>|<< הצג");
        for (const char* hide : {"picHideTaskpane", "cmdHideTaskPane"}) {
            for (const char* show : {"picShowTaskpane", "cmdShowTaskpane"}) {
                report.click(hide);
                EXPECT_FALSE(child(report.window, "cmdShow").isVisible()) << hide;
                EXPECT_TRUE(child(report.window, "cmdShowTaskpane").isVisible());
                report.click(show);
                EXPECT_TRUE(child(report.window, "cmdShow").isVisible()) << show;
            }
        }
        EXPECT_EQ(textOf(report.window, "cmdHideTaskPane") + '|' + textOf(report.window, "cmdShowTaskpane"),
                  "הסתר >>|<< הצג");
        EXPECT_EQ(child(report.window, "cmdShowTaskpane").size(), QSize(51, 25));
        EXPECT_EQ(child(report.window, "picShowTaskpane").size(), QSize(15, 13));
    });
}

TEST_F(ReportsTest, ALineChangedFromTheComparisonShowsInTheLedgerBeneathAtOnce)
{
    addWinter();
    compare([&](Report report) {
        EXPECT_TRUE(texts(Column::Out).startsWith("0.00|1,000.00|0.00|1,500.00|")) << texts(Column::Out).toStdString();
        expectEdit("1,000.00|1,500.00", 0, "1200");
        report.clickSum("-1", 1);
        EXPECT_TRUE(texts(Column::Out).startsWith("0.00|1,200.00|0.00|1,500.00|")) << texts(Column::Out).toStdString();
    });
}

TEST_F(ReportsTest, AnotherFileIsComparedOnceItsPasswordIsGivenAndIsLockedMeanwhile)
{
    addWinter();
    TestLedger other("Y.qdlx");
    other.addKind("+9", "נוסף");
    other.addKind("-9", "נוסף");
    other.addResetLine("01/06/2024", 100);
    other.add({"05/06/2024", -40, " ", "-9"});
    setFilePassword(other, "secret");
    TestLedger third("Z.qdlx");
    setFilePassword(third, "other");
    const QString lock = QFileInfo(other.path()).dir().filePath("Y lock.txt");
    compare([&](Report report) {
        expectFileChoice(other.path());
        prompts.expectPassword(std::nullopt);
        report.click("cmdBrowse1");
        EXPECT_EQ(textOf(report.window, "TxtFileName1"), "shop");
        EXPECT_FALSE(QFile::exists(lock));

        expectFileChoice(other.path());
        prompts.expectPassword("secret");
        prompts.expect("ולכן תבוצע השוואה לפי רשימת הסיווגים הגדולה יותר");
        prompts.expect("הסוגים בשני הקבצים אינם זהים");
        report.click("cmdBrowse1");
        EXPECT_FALSE(child(report.window, "optKindsOrTypes0").isEnabled());
        EXPECT_TRUE(QFile::exists(lock));
        expectEdit("40.00", 0, "45");
        report.clickSum("-9", 1);
        EXPECT_TRUE(report.rows().contains("נוסף|0|45|45|"));

        // Another file in its place: the first is let go before the second asks for its password, which is refused.
        expectFileChoice(third.path());
        prompts.expectPassword(std::nullopt, [&] { EXPECT_FALSE(QFile::exists(lock)); });
        report.click("cmdBrowse1");
        EXPECT_EQ(textOf(report.window, "TxtFileName1"), "shop");
    });
    EXPECT_FALSE(QFile::exists(lock));
}

TEST_F(ReportsTest, AnotherFileWithTheSameListsKeepsWhatTheUserTicked)
{
    addWinter();
    TestLedger other("Y.qdlx");
    other.addKind("+1", "מכירות");
    other.addKind("-1", "שכירות");
    other.addKind("-2", "שכר");
    other.addCategory(190000, "תפעול");
    other.addType(190001, "מבנה");
    other.addType(190002, "עובדים");
    other.add({"10/01/2024", -700, " ", "-2", 190002});
    other.add({"12/01/2024", -300, " ", "-1", 190001});
    compare([&](Report report) {
        report.tick("-2");
        expectFileChoice(other.path());
        report.click("cmdBrowse1");
        EXPECT_FALSE(report.list().isTicked("-2"));
        EXPECT_THAT(report.rows(".item, .side.expenses"),
                    ElementsAre("שכירות|2,500|300|-2,200|-88%", "סך הכל הוצאות|2,500|300|-2,200|-88%",
                                "מכירות|3,000|0|-3,000|-100%"));
    });
}

TEST_F(ReportsTest, AComparisonStartedOnAFileOpensOverItsLedgerWhichStaysOnceItCloses)
{
    addSpring();
    bool compared = false;
    expectReport("frmCompare", [&](Report report) {
        compared = true;
        EXPECT_EQ(report.window.parentWidget(), window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(report.row(".cumulative"), "יתרה מצטברת|8,500|8,500||");
    });
    open("0 2 compare");
    ASSERT_TRUE(waitUntil([&] { return compared; }));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->session().rows().count(), 5);
}

TEST_F(ReportsTest, AReportInAProcessOfItsOwnAnswersItsCallerEvenWithoutAnyLine)
{
    Mailbox caller;
    QStringList answers;
    QObject::connect(&caller, &Mailbox::received, [&](const QString& text) { answers << text; });
    expectReport("frmPeriodReportMain", [](Report report) {
        EXPECT_TRUE(report.title().contains("סיכום שבועי"));
        EXPECT_THAT(report.rows(".item, .side"), ElementsAre());
    });
    runPeriodReportProcess(services, processCommandLine(u"0 0 periodRep w 01/03/2024 31/03/2024 %1 @%2"_s.arg(
                                         caller.handle(), file.path())));
    expectReport("frmCompare", [](Report report) { EXPECT_EQ(report.row(".cumulative"), "יתרה מצטברת|0|0||"); });
    runCompareProcess(services,
                      {.role = pekova::Role::Compare, .filePath = file.path(), .callerHandle = caller.handle()});
    caller.deliverPending();
    EXPECT_THAT(answers, ElementsAre("nochange", "pekova CLOSED"));
}

} // namespace
} // namespace pekova::test
