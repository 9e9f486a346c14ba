#include "charts/BarChart.h"
#include "core/Html.h"
#include "platform/Failure.h"
#include "platform/TextFile.h"
#include "printing/PdfPages.h"
#include "printing/ui/AnalyzeBalanceDialog.h"
#include "printing/ui/PrintDialog.h"
#include "printing/ui/PrintPreview.h"
#include "printing/ui/Printing.h"
#include "printing/ui/PrintingConfigurationDialog.h"
#include "support/PdfText.h"
#include "support/Windows.h"

#include <QListWidget>
#include <QPrinter>
#include <QTableWidget>

namespace pekova::test {
namespace {

class PrintingWindowsTest : public ServicesTest {
protected:
    PrintingWindowsTest() { showWindow(window); }

    PrintTable tableOf(size_t rows) const
    {
        return {.setup = {.orientation = QPageLayout::Portrait},
                .printedAt = clock.now(),
                .title = "עסק",
                .columns = {{"פרטים", 4000}},
                .rows = std::vector<PrintRow>(rows, {{{"שכירות"}}})};
    }

    QTableWidget window;
    std::vector<PdfPage> pages;
};

TEST_F(PrintingWindowsTest, AListPrintsTheRowsThatItsGridShows)
{
    window.setColumnCount(1);
    window.setRowCount(2);
    window.setItem(0, 0, new QTableWidgetItem("ארנונה"));
    window.setItem(1, 0, new QTableWidgetItem("חשמל"));
    window.hideRow(0);

    expectPrint(pages);
    printList(window, services, {.filePath = "a.qdlx", .title = "רשימת סוגים", .columns = {{0, 50}}});
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(pages[0].text.contains("חשמל"));
    EXPECT_FALSE(pages[0].text.contains("ארנונה"));
}

TEST_F(PrintingWindowsTest, ThePreviewTurnsPagesAndReportsAFileThatCannotBeWritten)
{
    expectDialog("frmPrintPreview", [&](QWidget& preview) {
        EXPECT_EQ(textOf(preview, "lblPage"), "דף 1 מתוך 3");
        click(preview, "cmdNextPage");
        EXPECT_EQ(textOf(preview, "lblPage"), "דף 2 מתוך 3");

        expectFileChoice("/proc/print.pdf");
        prompts.expect("print.pdf");
        click(preview, "cmdSavePdf");
        press(preview, Qt::Key_Escape);
    });
    printTable(&window, services, tableOf(100));
}

TEST_F(PrintingWindowsTest, APdfCanBeSavedWithoutThePreview)
{
    expectFileChoice(inHome("ledger"));
    printTable(&window, services, tableOf(42), PrintTarget::PdfFile);
    EXPECT_EQ(readPdf(readFile(inHome("ledger.pdf"))).size(), 2U);
}

TEST_F(PrintingWindowsTest, EscapeCancelsALongPrintThatShowsTheHourglassUntilItEnds)
{
    QTimer::singleShot(0, &window, [&] {
        const QCursor* pointer = QApplication::overrideCursor();
        EXPECT_TRUE(pointer && pointer->shape() == Qt::WaitCursor);
        press(window, Qt::Key_Escape);
    });
    prompts.expect("פעולת ההדפסה בוטלה");
    printTable(&window, services, tableOf(50000));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintingWindowsTest, APrintToAFileKeepsThePagesOfItsRangeInItsOrderAndItsFailureIsThrown)
{
    const auto pdf = paintPdf({}, 3, [](QPainter& painter, const QRectF& area, int page) {
        painter.drawText(area, QString("שכירות %1").arg(page + 1));
    });
    PrintPreview preview(&window, services, pdf.value(), "עסק");
    QPrinter printer;
    printer.setOutputFileName(inHome("spooled.pdf"));
    preview.printTo(printer);
    EXPECT_FALSE(readFile(inHome("spooled.pdf")).contains("/Subtype /Image"));
    EXPECT_EQ(readPdf(readFile(inHome("spooled.pdf"))).size(), 3U);

    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    preview.printTo(printer);
    pages = readPdf(readFile(inHome("spooled.pdf")));
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_TRUE(pages[0].text.contains("שכירות 2"));
    EXPECT_TRUE(pages[1].text.contains("שכירות 3"));

    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageOrder(QPrinter::LastPageFirst);
    preview.printTo(printer);
    pages = readPdf(readFile(inHome("spooled.pdf")));
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_TRUE(pages[0].text.contains("שכירות 3"));
    EXPECT_TRUE(pages[2].text.contains("שכירות 1"));

    printer.setOutputFileName(inHome("missing/spooled.pdf"));
    EXPECT_THROW(preview.printTo(printer), Failure);
}

TEST_F(PrintingWindowsTest, AChartPrintsInLandscapeUnderItsTitle)
{
    BarChart chart;
    chart.pairs = {{"1/2024", {1000, 400}}};
    expectPrint(pages, "print-picture");
    printPicture(&window, services, "סיכום יתרה יומי", chart.toImage({900, 500}));
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(pages[0].isLandscape);
    EXPECT_TRUE(pages[0].text.contains("סיכום יתרה יומי"));
}

TEST_F(PrintingWindowsTest, AReportPageKeepsItsTextAndRepeatsItsHeadAboveOurFooter)
{
    BarChart chart;
    chart.pairs = {{"1/2024", {1000, 400}}};
    Html html;
    html.single("img", {{"src", chart.toDataUrl({420, 204})}, {"width", "420"}});
    html.open("table").open("thead").open("tr").element("th", "סיווג").close().close();
    for (int row = 0; row < 60; ++row)
        html.open("tr").element("td", "שכירות").close();
    html.close();

    expectPrint(pages, "print-page");
    printPage(&window, services, html.page({.title = "דוח"}), landscapeSetup(settings));
    ASSERT_GE(pages.size(), 2U);
    qsizetype rows = 0;
    for (const PdfPage& page : pages) {
        EXPECT_TRUE(page.isLandscape);
        EXPECT_TRUE(page.text.contains("סיווג"));
        EXPECT_TRUE(page.text.contains("תוכנת פקובה מזומנים"));
        rows += page.text.count("שכירות");
    }
    EXPECT_EQ(rows, 60);
    EXPECT_THROW(addFooters("not a document", {}), Failure);
}

TEST_F(PrintingWindowsTest, TheOptionsAreStoredOnlyByOk)
{
    for (const char* button : {"cmdCancel", "cmdOK"}) {
        EXPECT_TRUE(settings.entries("print").empty());
        expectDialog("frmPrintingConfiguration", [&](QWidget& dialog) {
            screenshot(dialog, "printing-options");
            click(dialog, "chkPrintToPdf");
            click(dialog, "chkPrintBGColors");
            click(dialog, button);
        });
        PrintingConfigurationDialog(&window, services).run();
    }
    const IniFile::Entries stored{
        {"Win7Print", "0"}, {"PrintToPdf", "1"}, {"mustPrintCharts", "1"}, {"mustPrintBGColors", "0"}};
    EXPECT_EQ(settings.entries("print"), stored);
}

TEST_F(PrintingWindowsTest, TheBalanceAnalysisStepsThroughItsSample)
{
    expectDialog("frmAnalyzeBalance", [&](QWidget& dialog) {
        auto& lines = child<QTableWidget>(dialog, "flxTransactions");
        EXPECT_EQ(cellText(lines, 0, 1), "16/01/2026");
        const QString postponable =
            "להלן תנועות הוצאות המוגדרות כצפי בפקובה ואינן סופיות (כגון חשבוניות לתשלום \n"
            "שטרם שולמו).\nבדוק אילו מן התנועות אפשר לדחות כדי להקטין את גודל החריגה בתקופה הקרובה.\n";
        EXPECT_EQ(textOf(dialog, "txt2"), postponable);
        EXPECT_EQ(textOf(dialog, "txt3"), postponable);
        EXPECT_TRUE(textOf(dialog, "txt1")
                        .endsWith(" 60 הימים \nהקרובים ומצאה חריגה ממסגרת האשראי בחשבון שמגיעה עד \n"
                                  "61,240 ₪ בתאריך 18/02/2018.\n"));
        screenshot(dialog, "analyze-1");
        clickCaption(dialog, "<< הבא");
        EXPECT_EQ(cellText(lines, 3, 3), "הוד טבע");
        click(dialog, "uctlNext");

        auto& sources = child<QTableWidget>(dialog, "flxMimun");
        clickCell(sources, 0, 1);
        clickCell(sources, 1, 0);
        EXPECT_EQ(sources.item(0, 0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(sources.item(1, 0)->checkState(), Qt::Checked);
        clickAt(*sources.viewport(), sources.visualRect(sources.model()->index(2, 0)).center(), Qt::RightButton);
        EXPECT_EQ(sources.item(2, 0)->checkState(), Qt::Unchecked);
        // 1000, 3000, 3000 and 2300 twips.
        EXPECT_EQ(
            QList({sources.columnWidth(0), sources.columnWidth(1), sources.columnWidth(2), sources.columnWidth(3)}),
            QList({67, 200, 200, 153}));
        screenshot(dialog, "analyze-3");
        clickCaption(dialog, "פנה לקבלת מימון");

        chooseItem(dialog, "cmbPayments", "12");
        click(dialog, "uctlNext");
        ASSERT_TRUE(waitUntil([&] { return child(dialog, "picApprove").isVisible(); }));
        EXPECT_TRUE(textOf(dialog, "txt3").contains("אושרה ב - 12 תשלומים."));
        screenshot(dialog, "analyze-5");
        clickCaption(dialog, "עדכן וסיים");
    });
    AnalyzeBalanceDialog(&window, clock.today()).run();
}

TEST_F(PrintingWindowsTest, ThePrinterChooserListsEveryPrinterAndStartsAtTheCurrentOne)
{
    const QStringList printers{"לייזר", "משרד", "קבלות"};
    struct Case {
        QString current;
        QString marked;
        QString click;
        bool prints;
        std::optional<QString> chosen;
    };
    for (const Case& each : {Case{"משרד", "משרד (Default)", {}, true, "משרד"},
                             {"משרד", "משרד (Default)", "קבלות", true, "קבלות"},
                             {"אחרת", "קבלות", "לייזר", false, std::nullopt}}) {
        expectDialog("frmPrint", [&](QWidget& chooser) {
            auto& list = child<QListWidget>(chooser, "List1");
            EXPECT_EQ(list.count(), 3);
            EXPECT_EQ(list.currentItem()->text(), each.marked);
            if (!each.click.isEmpty())
                chooseItem(chooser, "List1", each.click);
            click(chooser, each.prints ? "Command1" : "Command2");
        });
        EXPECT_EQ(PrintDialog::choose(&window, printers, each.current), each.chosen) << each.current.toStdString();
    }
    expectDialog("frmPrint", [](QWidget& chooser) { press(chooser, Qt::Key_Return); });
    EXPECT_EQ(PrintDialog::choose(&window, {}, {}), QString());
}

} // namespace
} // namespace pekova::test
