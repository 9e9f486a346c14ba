#include "core/Texts.h"
#include "files/Instances.h"
#include "ledger/LedgerSession.h"
#include "ledger/LedgerSheet.h"
#include "ledger/ui/LedgerPrinting.h"
#include "mainwindow/CommandLine.h"
#include "platform/ChildProgram.h"
#include "platform/TextFile.h"
#include "printing/TablePdf.h"
#include "reports/ReportPage.h"
#include "reports/ReportSheet.h"
#include "reports/period/PeriodReport.h"
#include "support/TestLedger.h"
#include "support/TestServices.h"
#include "workbook/ArrayFile.h"
#include "workbook/SheetReader.h"
#include "workbook/XlsWriter.h"
#include "workbook/XlsxWriter.h"

#include <QTextDocumentFragment>

namespace pekova::test {
namespace {

/// Texts that a page, a workbook or a shell would take for something else.
const QString hostileTexts[] = {
    u"<b>מודגש</b> & <script>alert(1)</script> &amp;"_s,
    u"\"מרכאות\" 'גרש' שכ\"ד <!--"_s,
    u"=1+1"_s,
    u"=HYPERLINK(\"http://x\",\"y\")"_s,
    u"+972-3 @SUM(A1)"_s,
    u"$(touch x); rm -rf ~ | `id` > y & %1 \\"_s,
};

// The program writes the apostrophes of names and details as back quotes, and these compare past that.
bool shows(const QString& seen, const QString& text)
{
    return fixQuotes(seen).contains(fixQuotes(text));
}
bool isShownAs(const QString& seen, const QString& text)
{
    return fixQuotes(seen) == fixQuotes(text);
}

/// What a reader of the page sees.
QString seenOn(const QString& page)
{
    return QTextDocumentFragment::fromHtml(page).toPlainText();
}

/// A text cell that holds the text, not a formula nor what the text would mean as one.
bool hasTextCell(const CellRows& rows, const QString& text)
{
    return std::ranges::any_of(rows, [&](const auto& cells) {
        return std::ranges::any_of(cells, [&](const SheetCell& cell) {
            const auto* value = std::get_if<QString>(&cell.value);
            return !cell.formula && value && isShownAs(*value, text);
        });
    });
}

class PlainTextTest : public ServicesTest {
protected:
    /// The text is the file's name, the kind's, the type's and a line's details.
    void fill(TestLedger& file, const QString& text)
    {
        file.addKind("-1", text);
        file.addType(180001, text);
        file.add({.date = "01/03/2024", .amount = 1000, .detail = "פתיחה", .kind = "+1"});
        file.add({.date = "10/03/2024", .amount = -500, .detail = text, .kind = "-1", .typeNum = 180001});
    }
};

TEST_F(PlainTextTest, ATextStaysTextInEveryPagePrintWorkbookAndCommand)
{
    int number = 0;
    for (const QString& text : hostileTexts) {
        SCOPED_TRACE(text.toStdString());
        // A file's name holds no separator.
        const QString name = QString(text).replace(u'/', u'_');
        TestLedger file(u"%1 %2.qdlx"_s.arg(++number).arg(name));
        fill(file, text);

        const PeriodReport report({file, file.path()}, settings,
                                  {PeriodType::Month, {day("01/03/2024"), day("31/03/2024")}});
        for (const Breakdown breakdown : {Breakdown::Kinds, Breakdown::Types}) {
            const ReportTable table = report.table(breakdown, report.sums().usedItems(breakdown));
            const QString page = seenOn(reportPage(table));
            EXPECT_TRUE(shows(page, text));
            EXPECT_TRUE(shows(page, QFileInfo(file.path()).completeBaseName()));
            EXPECT_TRUE(shows(seenOn(reportPrintPage(table, {})), text));
            const Sheet sheet = buildSheet(
                reportSheet(table, report.basis().sheetOptions(ExportKind::PeriodReport, breakdown)), clock.today());
            EXPECT_TRUE(hasTextCell(sheet.rows, text));
        }

        LedgerSession session(services, file, {}, [&] { return readLedger(file); });
        session.reload();
        // The print paints its texts, and they are what it was given.
        const PrintTable print = ledgerTable(session, {.filePath = file.path(), .caption = text}, {});
        EXPECT_EQ(print.title, QFileInfo(file.path()).completeBaseName());
        EXPECT_TRUE(shows(print.subTitle, text));
        EXPECT_TRUE(std::ranges::any_of(print.rows, [&](const PrintRow& row) {
            return std::ranges::any_of(row.cells,
                                       [&](const PrintCell& cell) { return isShownAs(cell.text.trimmed(), text); });
        }));
        EXPECT_TRUE(tablePdf(print).has_value());

        const ExportJob job = ledgerSheet(session, {.filePath = file.path(), .title = text}, false);
        writeArrayFile(inHome("ExcelArray.dat"), job);
        for (const ExportJob& road : {job, readArrayFile(inHome("ExcelArray.dat"), job.kind)}) {
            const Sheet sheet = buildSheet(road, clock.today());
            replaceFile(inHome("a.xls"), xlsFile(sheet));
            replaceFile(inHome("a.xlsx"), xlsxFile(sheet));
            for (const char* workbook : {"a.xls", "a.xlsx"}) {
                const CellRows rows = readFirstSheet(inHome(workbook)).rows;
                EXPECT_TRUE(hasTextCell(rows, text)) << workbook;
                EXPECT_TRUE(shows(rows.front().front().text(), text)) << workbook;
            }
        }

        const QStringList arguments = ledgerArguments(file.path());
        EXPECT_EQ(processCommandLine(arguments.join(u' ')).filePath, file.path());
        const auto echoed = ChildProgram{u"/usr/bin/printf"_s, {u"%s"_s, text}}.runAndWait();
        EXPECT_EQ(QString::fromUtf8(echoed.output), text);
    }
}

} // namespace
} // namespace pekova::test
