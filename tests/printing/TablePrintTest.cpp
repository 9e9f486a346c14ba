#include "printing/ListPrint.h"
#include "printing/PrintOptions.h"
#include "printing/TablePdf.h"
#include "support/PdfText.h"
#include "support/TestServices.h"

#include "platform/TextFile.h"
#include "support/Windows.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>

namespace pekova::test {
namespace {

using testing::ElementsAre;

class TablePrintTest : public ServicesTest {
protected:
    TablePrintTest() { model.setHorizontalHeaderLabels({"מזהה", "פרטים", "הכנסה", "הוצאה", "פעיל"}); }

    void addRows(int count, const QString& details = "שכירות")
    {
        for (int i = 0; i < count; ++i) {
            model.appendRow({new QStandardItem("hidden"), new QStandardItem(details), new QStandardItem("0.00"),
                             new QStandardItem("1234.5"), new QStandardItem});
        }
    }

    PrintTable table() const { return listTable(model, list, services, {}); }

    std::vector<size_t> rowsPerPage() const
    {
        std::vector<size_t> rows;
        for (const TablePage& page : paginate(table()))
            rows.push_back(page.rowLines.size());
        return rows;
    }

    QStandardItemModel model;
    ListPrint list{
        .filePath = "/data/עסק.qdlx",
        .title = "רשימת פעולות קבועות",
        .columns = {{1, 60}, {2, 14, ListColumn::Content::Income}, {3, 14, ListColumn::Content::Expense}, {4, 11}}};
};

TEST_F(TablePrintTest, EveryPageHasTheWholeHeaderAndTheFooter)
{
    addRows(40);
    const auto pages = readPdf(tablePdf(table()).value());
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_FALSE(pages[0].isLandscape);
    EXPECT_EQ(pages[0].text.count("1,234.50"), 36);
    EXPECT_EQ(pages[1].text.count("1,234.50"), 4);
    for (const PdfPage& page : pages) {
        for (const char* text :
             {"15/01/2026", "10:30:00", "עסק", "רשימת פעולות קבועות", "הכנסה", "מתוך", "תוכנת פקובה מזומנים"})
            EXPECT_TRUE(page.text.contains(text)) << text << " in " << page.text.toStdString();
        EXPECT_FALSE(page.text.contains("0.00") || page.text.contains("hidden"));
    }
}

TEST_F(TablePrintTest, TheFooterHasThePageCountAtTheLeftAndTheProgramsNameInTheMiddle)
{
    addRows(1);
    const QString path = inHome("footer.pdf");
    replaceFile(path, tablePdf(table()).value());
    QProcess words;
    words.start("pdftotext", {"-bbox", path, "-"});
    ASSERT_TRUE(words.waitForFinished());
    const QString boxes = QString::fromUtf8(words.readAllStandardOutput());
    // The reader gives each Hebrew letter a box of its own, and the footer comes last: the last letters of "דף" and of
    // "מזומנים" there stand for their words.
    const auto leftOf = [&](const QString& word) {
        QString left;
        for (const auto& found :
             QRegularExpression(uR"re(xMin="([\d.]+)"[^>]*>)re"_s + word + u"<"_s).globalMatch(boxes))
            left = found.captured(1);
        EXPECT_FALSE(left.isEmpty()) << word.toStdString();
        return left.toDouble();
    };
    const double pageWidth = QRegularExpression(uR"re(<page width="([\d.]+)")re"_s).match(boxes).captured(1).toDouble();
    EXPECT_LT(leftOf(u"ף"_s), pageWidth / 3);
    // The name's last letter stands left of the middle, where its first letter stands right of it.
    EXPECT_GT(leftOf(u"ם"_s), pageWidth / 3);
    EXPECT_LT(leftOf(u"ם"_s), pageWidth / 2);
}

TEST_F(TablePrintTest, TheMarginsAreEqualOnAllSidesAndTheFooterStandsInTheBottomOne)
{
    addRows(1);
    for (const auto& [margins, inches] :
         {std::pair{PageSetup::Margins::Narrow, 0.2}, std::pair{PageSetup::Margins::Normal, 0.78}}) {
        PrintTable narrow = table();
        narrow.setup.margins = margins;
        EXPECT_EQ(narrow.setup.layout().margins(QPageLayout::Inch), QMarginsF(inches, inches, inches, inches));

        const QString path = inHome("margins.pdf");
        replaceFile(path, tablePdf(narrow).value());
        QProcess words;
        words.start("pdftotext", {"-bbox", path, "-"});
        ASSERT_TRUE(words.waitForFinished());
        const QString boxes = QString::fromUtf8(words.readAllStandardOutput());
        const double pageHeight =
            QRegularExpression(uR"re(<page width="[\d.]+" height="([\d.]+)")re"_s).match(boxes).captured(1).toDouble();
        // The last box is the footer's last letter; in points, 72 to the inch.
        double top = 0;
        double bottom = 0;
        for (const auto& found :
             QRegularExpression(uR"re(yMin="([\d.]+)" [^>]*yMax="([\d.]+)")re"_s).globalMatch(boxes)) {
            top = found.captured(1).toDouble();
            bottom = found.captured(2).toDouble();
        }
        EXPECT_GT(top, pageHeight - inches * 72) << inches;
        EXPECT_LT(bottom, pageHeight) << inches;
    }
}

TEST_F(TablePrintTest, TheHeaderLinesStandAnEmptyLineApartAboveTheColumnTitles)
{
    addRows(1);
    const QString path = inHome("date.pdf");
    replaceFile(path, tablePdf(table()).value());
    QProcess words;
    words.start("pdftotext", {"-bbox", path, "-"});
    ASSERT_TRUE(words.waitForFinished());
    const QString boxes = QString::fromUtf8(words.readAllStandardOutput());
    // In points, 72 to the inch and 0.75 to the pixel, from the sheet's top.
    const auto middleOf = [&](const QString& word) {
        const auto found =
            QRegularExpression(uR"re(yMin="([\d.]+)" [^>]*yMax="([\d.]+)">)re"_s + word + u"<"_s).match(boxes);
        EXPECT_TRUE(found.hasMatch()) << word.toStdString();
        return (found.captured(1).toDouble() + found.captured(2).toDouble()) / 2;
    };
    // The date is centred in the first line, 18 pixels high, below the top margin.
    const double top = 0.78 * 72;
    EXPECT_NEAR(middleOf("15/01/2026"), top + 9 * 0.75, 1);
    // Then the title and the sub-title, each at least a line high, and the time stamp, each after an empty line of
    // 18 pixels; one more stands before the column titles, which are a row high.
    EXPECT_GE(middleOf("10:30:00") - middleOf("15/01/2026"), (9 + 18 + 18 + 18 + 18 + 18 + 9) * 0.75);
    EXPECT_NEAR(middleOf("1,234.50") - middleOf("10:30:00"), (9 + 18 + 21 + 10.5) * 0.75, 1);
}

TEST_F(TablePrintTest, PagesBreakByTheLinesThatRowsAndTitleNeed)
{
    EXPECT_THAT(rowsPerPage(), ElementsAre());
    EXPECT_EQ(readPdf(tablePdf(table()).value()).size(), 1U);

    addRows(35);
    addRows(1, QString("שכירות ").repeated(15));
    addRows(35);
    EXPECT_THAT(rowsPerPage(), ElementsAre(35, 35, 1));

    list.filePath = QString(74, u'a') + ".qdlx";
    EXPECT_THAT(rowsPerPage(), ElementsAre(35, 34, 2));

    list.hiddenRows = {35};
    list.width = ListPrint::Width::LongSide;
    EXPECT_THAT(rowsPerPage(), ElementsAre(21, 21, 21, 7));
    EXPECT_TRUE(readPdf(tablePdf(table()).value()).at(0).isLandscape);
}

TEST_F(TablePrintTest, ARowTallerThanAPageStandsAloneAndIsNotCut)
{
    addRows(1, QString("שכירות ").repeated(900) + "סוף");
    addRows(1);
    const auto pages = readPdf(tablePdf(table()).value());
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(pages[0].text.count("שכירות"), 900);
    EXPECT_TRUE(pages[0].text.contains("סוף"));
}

TEST_F(TablePrintTest, CellsKeepTheirColoursAndTicksAsAsked)
{
    addRows(1);
    model.item(0, 1)->setForeground(Qt::blue);
    model.item(0, 1)->setBackground(Qt::yellow);
    model.item(0, 4)->setCheckState(Qt::Checked);
    const auto cell = [&](size_t column) { return table().rows.at(0).cells.at(column); };
    EXPECT_EQ(cell(0).foreground, QColor(Qt::black));
    EXPECT_EQ(cell(1).foreground, QColor(0, 170, 0));
    EXPECT_EQ(cell(2).foreground, QColor(255, 0, 0));
    EXPECT_EQ(cell(3).text, "V");

    list.useCellColors = true;
    EXPECT_EQ(cell(0).foreground, QColor(Qt::blue));
    EXPECT_EQ(cell(0).background, QColor(Qt::yellow));
    PrintOptions{.mustPrintBGColors = false}.save(settings);
    EXPECT_FALSE(cell(0).background.isValid());
}

TEST_F(TablePrintTest, ACancelledPrintGivesNothing)
{
    addRows(100);
    EXPECT_FALSE(tablePdf(table(), [](int page, int) { return page < 2; }));
}

} // namespace
} // namespace pekova::test
