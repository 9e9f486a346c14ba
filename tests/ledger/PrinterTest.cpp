#include "charts/BarChart.h"
#include "core/Html.h"
#include "ledger/LedgerSession.h"
#include "ledger/ui/LedgerPrinting.h"
#include "ledger/ui/NavigationStrip.h"
#include "platform/Failure.h"
#include "platform/TextFile.h"
#include "printing/PrintJob.h"
#include "printing/ui/Printing.h"
#include "support/PdfText.h"
#include "support/PrintServer.h"
#include "support/TestLedger.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>

namespace pekova::test {
namespace {

/// Every font that the document uses, and whether it is embedded.
std::map<QString, bool> fontsOf(const QByteArray& pdf)
{
    replaceFile(inHome("fonts.pdf"), pdf);
    QProcess fonts;
    fonts.start("pdffonts", {inHome("fonts.pdf")});
    EXPECT_TRUE(fonts.waitForFinished());
    std::map<QString, bool> embedded;
    // Below two lines of heads: name, type and encoding, then "emb", "sub", "uni" and the object's number and version.
    for (const QString& line : QString::fromUtf8(fonts.readAllStandardOutput()).split('\n').mid(2)) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.size() >= 6)
            embedded[words.first()] = words[words.size() - 5] == "yes";
    }
    return embedded;
}

/// Pages printed to the queue of a print server of the test's own, through the preview and the printer's dialog.
class PrinterTest : public ServicesTest {
protected:
    void SetUp() override
    {
        if (!server.failure().isEmpty())
            GTEST_SKIP() << server.failure().toStdString();
        showWindow(window);
    }

    /// The preview's print button opens the printer's dialog, where the choices are made before it is accepted.
    void expectPrinted(std::function<void(QWidget& dialog)> choose = [](QWidget&) {})
    {
        expectDialog("frmPrintPreview", [](QWidget& preview) {
            click(preview, "cmdPrint");
            click(preview, "cmdClose");
        });
        expectDialog("dlgPrint", [choose](QWidget& dialog) {
            EXPECT_EQ(child<QComboBox>(dialog, "printers").currentText(), "pekova-pdf");
            choose(dialog);
            screenshot(dialog, "print-dialog");
            static_cast<QDialog&>(dialog).accept();
        });
    }

    /// The job that reached the queue: its document holds the text, in fonts that came with it.
    PrintServer::Job expectJob(const QString& title, const QString& text)
    {
        PrintServer::Job job = server.lastJob();
        EXPECT_EQ(job.title, title);
        const std::vector<PdfPage> pages = readPdf(job.document);
        EXPECT_TRUE(!pages.empty() && pages.front().text.contains(text)) << title.toStdString();
        const auto fonts = fontsOf(job.document);
        EXPECT_FALSE(fonts.empty());
        for (const auto& [font, isEmbedded] : fonts)
            EXPECT_TRUE(isEmbedded) << font.toStdString();
        return job;
    }

    // First, so that nothing asks another server.
    PrintServer server;
    QTableWidget window;
};

TEST_F(PrinterTest, AFourPageLedgerReachesTheQueueAsTextInItsOwnFonts)
{
    TestLedger file;
    file.addType(100101, "שוטף");
    for (int line = 0; line < 150; ++line)
        file.add({.date = "10/03/2024", .amount = -100.0 - line, .detail = "שכירות", .typeNum = 100101});
    LedgerSession session{services, file, {}, [&] { return readLedger(file); }};
    session.reload();

    expectPrinted();
    NavigationStrip strip;
    printLedger(&window, session, strip, {.filePath = file.path(), .caption = "פקובה"});
    const PrintServer::Job job = expectJob("bank", "שכירות");
    EXPECT_EQ(readPdf(job.document).size(), 4U);
    EXPECT_LT(job.document.size(), 300'000);
    EXPECT_FALSE(job.document.contains("/Subtype /Image"));
    EXPECT_EQ(job.copies, 1);
    EXPECT_EQ(job.sides, "one-sided");
}

TEST_F(PrinterTest, TheDialogsRangeOrderCopiesAndSidesReachTheQueue)
{
    window.setColumnCount(1);
    window.setRowCount(250);
    for (int row = 0; row < 250; ++row)
        window.setItem(row, 0, new QTableWidgetItem(QString("חשמל %1").arg(row + 1)));

    expectPrinted([](QWidget& dialog) {
        // On the dialog's page of options, which it shows only when asked.
        child<QRadioButton>(dialog, "printRange").setChecked(true);
        child<QSpinBox>(dialog, "from").setValue(2);
        child<QSpinBox>(dialog, "to").setValue(4);
        // The server's own choice: of those, the odd ones.
        child<QComboBox>(dialog, "pageSetCombo").setCurrentIndex(2);
        child<QSpinBox>(dialog, "copies").setValue(2);
        child<QRadioButton>(dialog, "duplexLong").setChecked(true);
        child<QCheckBox>(dialog, "reverse").setChecked(true);
    });
    printList(window, services, {.filePath = "a.qdlx", .title = "רשימת סוגים", .columns = {{0, 50}}});
    const PrintServer::Job job = expectJob("a", "חשמל");
    const std::vector<PdfPage> pages = readPdf(job.document);
    // Pages 4, 3 and 2 of the seven were sent, and of those the server kept the first and the third.
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_TRUE(pages[0].text.contains(QRegularExpression("דף 4 ?מתוך 7"))) << pages[0].text.toStdString();
    EXPECT_TRUE(pages[1].text.contains(QRegularExpression("דף 2 ?מתוך 7"))) << pages[1].text.toStdString();
    EXPECT_EQ(job.pageSet, "odd");
    EXPECT_EQ(job.copies, 2);
    EXPECT_EQ(job.sides, "two-sided-long-edge");
}

TEST_F(PrinterTest, AChartAndAReportPageReachTheQueueAsTextToo)
{
    BarChart chart;
    chart.pairs = {{"1/2024", {1000, 400}}};
    expectPrinted();
    printPicture(&window, services, "סיכום יתרה יומי", chart.toImage({900, 500}));
    expectJob("סיכום יתרה יומי", "סיכום יתרה יומי");

    Html html;
    html.open("table").open("thead").open("tr").element("th", "סיווג").close().close();
    for (int row = 0; row < 60; ++row)
        html.open("tr").element("td", "שכירות").close();
    html.close();
    expectPrinted();
    printPage(&window, services, html.page({.title = "דוח"}), landscapeSetup(settings));
    EXPECT_GE(readPdf(expectJob("דוח", "סיווג").document).size(), 2U);
}

TEST_F(PrinterTest, AQueueThatIsMissingOrRejectsJobsRefusesTheJobAndSaysWhyInHebrew)
{
    const auto refusal = [](const QString& queue) {
        return testing::ThrowsMessage<Failure>(testing::AllOf(
            testing::StartsWith("ההדפסה נכשלה. " + queue.toStdString()), testing::HasSubstr("ונסה שוב.")));
    };
    EXPECT_THAT([] { sendToPrinter("%PDF-1.4", {.printer = "missing", .title = "עסק"}); },
                refusal("המדפסת לא נמצאה בשרת ההדפסה."));

    QProcess reject;
    reject.start(QStandardPaths::findExecutable("cupsreject", {"/usr/sbin", "/usr/bin"}), {server.queue()});
    ASSERT_TRUE(reject.waitForFinished(20000) && reject.exitCode() == 0);
    EXPECT_THAT([&] { sendToPrinter("%PDF-1.4", {.printer = server.queue(), .title = "עסק"}); },
                refusal("המדפסת אינה מקבלת עבודות הדפסה כעת."));
    EXPECT_TRUE(server.lastJob().document.isEmpty());
}

} // namespace
} // namespace pekova::test
