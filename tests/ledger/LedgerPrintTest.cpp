#include "ledger/CellText.h"
#include "ledger/LedgerSession.h"
#include "ledger/PrintColumns.h"
#include "ledger/ui/ColumnDialogs.h"
#include "ledger/ui/LedgerPrinting.h"
#include "ledger/ui/NavigationStrip.h"
#include "printing/PrintOptions.h"
#include "printing/TablePdf.h"
#include "support/PdfText.h"
#include "support/TestLedger.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace pekova::test {
namespace {

using Border = PrintRow::Border;
using testing::ElementsAre;

class LedgerPrintTest : public ServicesTest {
protected:
    void add(const char* date, double amount, const char* kind, QVariantMap more = {})
    {
        if (!more.contains("origDate"))
            more["origDate"] = day(date);
        file.add({.date = date, .amount = amount, .detail = "שכירות", .kind = kind, .typeNum = 100101, .more = more});
    }

    void showMarch()
    {
        file.addType(100101, "שוטף");
        file.set(file.addResetLine("05/03/2024", 0), "origDate", "2024-03-05");
        add("10/03/2024", 1000, "+1");
        add("12/03/2024", -2234.40, "-3");
        add("02/04/2024", -50, "-3");
        session.reload();
    }

    PrintTable table() const { return ledgerTable(session, print, {}); }

    static QString textOf(const PrintRow& row)
    {
        QStringList texts;
        for (const PrintCell& cell : row.cells)
            texts << cell.text.trimmed();
        return texts.join('|');
    }

    std::vector<Border> borders() const
    {
        std::vector<Border> all;
        for (const PrintRow& row : table().rows)
            all.push_back(row.border);
        return all;
    }

    TestLedger file;
    LedgerSession session{services, file, {}, [this] { return readLedger(file); }};
    LedgerPrint print{.filePath = "/data/עסק.qdlx", .caption = "פקובה"};
};

TEST_F(LedgerPrintTest, ARangePrintsItsLinesWithTheirTotalsAndDayBorders)
{
    showMarch();
    EXPECT_THAT(borders(), ElementsAre(Border::None, Border::Red, Border::Dashed, Border::Dashed));

    print.range = {day("06/03/2024"), day("31/03/2024")};
    const PrintTable march = table();
    ASSERT_THAT(borders(), ElementsAre(Border::None, Border::Dashed));
    EXPECT_EQ(textOf(march.rows[0]), "|1+|10/03/2024||שכירות|1,000.00||שוטף|1,000.00");
    EXPECT_EQ(textOf(march.rows[1]), "|3-|12/03/2024||שכירות||2,234.40|שוטף|1,234.40-");
    EXPECT_EQ(textOf(*march.headerTotals), "|סה\"כ:|1,000|2,234");
    // The sums are written at 11 pixels, whatever the table's size.
    EXPECT_EQ(march.headerTotals->cells[2].pixels, 11);
    EXPECT_EQ(march.headerTotals->cells[3].pixels, 11);
    EXPECT_EQ(march.subTitle, "פקובה:  בין תאריך 06/03/2024 לתאריך 31/03/2024");

    print.range = {day("12/03/2024"), day("12/03/2024")};
    EXPECT_EQ(table().rows.size(), 1U);
    print.range = {{}, day("10/03/2024")};
    EXPECT_EQ(table().rows.size(), 2U);
}

TEST_F(LedgerPrintTest, TheMarkOfOlderFilesForNoDatePrintsAsAMissingDateDoesAndKeepsTheDayBorders)
{
    using enum LedgerColumn;
    PrintColumns{.source = PrintColumns::Source::Selection,
                 .columns = {Kind, Date, OrigDate, RefDate, Confirm, Details, In, Out, ModifDate, Balance}}
        .save(settings);
    add("10/03/2024", 1000, "+1", {{"refDate", "2000-01-01"}, {"modifDate", "2000-01-01"}});
    add("11/03/2024", 1000, "+1", {{"origDate", "2000-01-01"}, {"refDate", "2000-01-02"}, {"modifDate", "1999-12-31"}});
    add("12/03/2024", 1000, "+1", {{"origDate", QVariant()}, {"refDate", QVariant()}, {"modifDate", QVariant()}});
    // Within a day the expense comes first: without an original date it starts the day, on the zero day it does not.
    add("13/03/2024", -100, "-3", {{"origDate", QVariant()}});
    add("13/03/2024", 1000, "+1");
    add("14/03/2024", -100, "-3", {{"origDate", "1899-12-30"}});
    add("14/03/2024", 1000, "+1");
    session.reload();

    const PrintTable printed = table();
    ASSERT_EQ(printed.rows.size(), 7U);
    EXPECT_EQ(textOf(printed.rows[0]), "|1+|10/03/2024|10/03/2024|||שכירות|1,000.00|||1,000.00");
    EXPECT_EQ(textOf(printed.rows[1]), "|1+|11/03/2024||02/01/2000||שכירות|1,000.00||31/12/1999|2,000.00");
    EXPECT_EQ(textOf(printed.rows[2]), "|1+|12/03/2024||||שכירות|1,000.00|||3,000.00");
    EXPECT_THAT(borders(), ElementsAre(Border::None, Border::Dashed, Border::Dashed, Border::Dashed, Border::None,
                                       Border::Dashed, Border::Dashed));
}

TEST_F(LedgerPrintTest, AFilteredLedgerIgnoresTheRangeAndPrintsItsSubTotals)
{
    showMarch();
    session.setView({.filter = [](const Line& line) { return line.out > 0; },
                     .subTotals = SubTotals{[](const Line&) { return u"הוצאות"_s; }}});
    print.range = {day("06/03/2024"), day("31/03/2024")};
    EXPECT_EQ(table().subTitle, "פקובה");
    EXPECT_EQ(textOf(*table().headerTotals), "|סה\"כ:|0|2,284");
    ASSERT_THAT(borders(), ElementsAre(Border::None, Border::None, Border::Solid, Border::Solid));
    EXPECT_EQ(table().rows[2].cells[6].text, "2,284.40");

    // With the totals alone there is no line above them to rule off.
    session.setView({.filter = [](const Line& line) { return line.out > 0; },
                     .subTotals = SubTotals{[](const Line& line) { return formatDate(line.date); }, true}});
    EXPECT_THAT(borders(), ElementsAre(Border::None, Border::None, Border::None));
}

TEST_F(LedgerPrintTest, WithoutBackgroundsOnlyAmountsAndBalancesAreColoured)
{
    add("10/03/2024", -500, "-3", {{"IndTzefi", 1}, {"ownForecolor", 0xff00ff}, {"ownBackcolor", 0xffff00}});
    session.reload();
    const auto cell = [&](size_t column) { return table().rows.at(0).cells.at(column); };
    EXPECT_EQ(cell(0).background, QColor(Qt::cyan));
    EXPECT_EQ(cell(4).foreground, QColor(Qt::magenta));
    EXPECT_TRUE(cell(6).isBold && !cell(5).isBold);

    PrintOptions{.mustPrintBGColors = false}.save(settings);
    EXPECT_FALSE(cell(0).background.isValid() || cell(8).background.isValid());
    EXPECT_EQ(cell(4).foreground, QColor(Qt::black));
    EXPECT_EQ(cell(6).foreground, QColor(0, 128, 255));
    EXPECT_EQ(cell(8).foreground, QColor(Qt::red));
}

TEST_F(LedgerPrintTest, OnPaperAnAmountIsBoldOnABudgetAndOnALineSubtractedFromOneButNotOnASummaryOfSuch)
{
    add("10/03/2024", -500, "-3", {{"IndTzefi", 1}});
    // Its budget has gone since.
    add("11/03/2024", -200, "-3", {{"LinkTzefiID", -1}});
    add("12/03/2024", -350, "-3", {{"is_summary", 1}, {"summaryid", 7}});
    file.add({.date = "12/03/2024",
              .amount = -350,
              .kind = "-3",
              .more = {{"summaryid", 7}, {"LinkTzefiID", -1}},
              .table = "pekova_summary_details"});
    add("13/03/2024", -100, "-3");
    session.reload();
    const PrintTable printed = table();
    ASSERT_EQ(printed.rows.size(), 4U);
    std::vector<bool> bold;
    for (const PrintRow& row : printed.rows)
        bold.push_back(row.cells.at(6).isBold);
    EXPECT_THAT(bold, ElementsAre(true, true, false, false));
    // The grid shows the summary's amount in bold all the same.
    EXPECT_TRUE(isCellBold(session, {2, LedgerColumn::Out}));
}

TEST_F(LedgerPrintTest, OneMoreColumnTurnsThePagesOnTheirSide)
{
    for (int line = 0; line < 45; ++line)
        add("10/03/2024", 1000, "+1");
    session.reload();
    const auto expectPages = [&](bool isLandscape, int first, int second) {
        const auto pages = readPdf(tablePdf(table()).value());
        ASSERT_EQ(pages.size(), 2U);
        EXPECT_EQ(pages[0].isLandscape, isLandscape);
        EXPECT_EQ(pages[0].text.count("10/03/2024"), first);
        EXPECT_EQ(pages[1].text.count("10/03/2024"), second);
        EXPECT_TRUE(pages[1].text.contains("אסמכתא") && pages[1].text.contains("עסק"));
    };
    expectPages(false, 41, 4);

    expectDialog("frmPrintingConfiguration", [&](QWidget& options) {
        expectDialog("frmPrintFields", [&](QWidget& dialog) {
            // Its top right corner stands 4 pixels right of the middle of what the screen leaves beside it, and 350
            // below the top: of the main window, here of the screen.
            const QRect room = dialog.screen()->availableGeometry();
            const int width = dialog.width();
            EXPECT_EQ(dialog.pos(),
                      QPoint(std::max(room.left(),
                                      room.left() + (dialog.screen()->geometry().width() - width) / 2 + 4 - width),
                             room.top() + 350));
            EXPECT_FALSE(child(dialog, "chkWeekday").isEnabled());
            click(dialog, "Ob_Screen");
            EXPECT_TRUE(child<QCheckBox>(dialog, "chkComment").isChecked());
            click(dialog, "Ob_Selection");
            EXPECT_FALSE(child(dialog, "chkDate").isEnabled());
            click(dialog, "chkWeekday");
            screenshot(dialog, "print-fields");
            click(dialog, "cmdOK");
        });
        click(options, "btnPrintFieldSelection");
        click(options, "cmdCancel");
    });
    showPrintingConfiguration(nullptr, session);
    EXPECT_EQ(settings.value("print", "ColPrintStatus"), "sel");
    expectPages(true, 25, 20);

    session.setPolicy({.showsBalances = false});
    expectPages(false, 41, 4);
}

TEST_F(LedgerPrintTest, AChoiceOfAnotherNameSelectsNoOptionAndKeepsItsName)
{
    settings.setValues("print", {{"ColPrintStatus", "mine"}, {"Weekday", "y"}});
    expectDialog("frmPrintingConfiguration", [&](QWidget& options) {
        expectDialog("frmPrintFields", [&](QWidget& dialog) {
            for (const char* option : {"ob_Default", "Ob_Screen", "Ob_Selection"})
                EXPECT_FALSE(child<QRadioButton>(dialog, option).isChecked()) << option;
            EXPECT_FALSE(child<QCheckBox>(dialog, "chkWeekday").isChecked());
            EXPECT_FALSE(child(dialog, "chkDate").isEnabled());
            click(dialog, "chkComment");
            click(dialog, "cmdOK");
        });
        click(options, "btnPrintFieldSelection");
        click(options, "cmdCancel");
    });
    showPrintingConfiguration(nullptr, session);
    EXPECT_EQ(settings.value("print", "ColPrintStatus"), "mine");
    EXPECT_EQ(settings.value("print", "Comment"), "y");
    EXPECT_EQ(settings.value("print", "Weekday"), "n");
}

TEST_F(LedgerPrintTest, AllColumnsTogetherAreSqueezedIntoTheSheet)
{
    showMarch();
    PrintColumns{.columns = {dataColumns.begin(), dataColumns.end()}}.save(settings);
    int width = 0;
    for (const PrintColumn& column : table().columns)
        width += column.width;
    EXPECT_NEAR(width, 0.94 * 16838, 2);
    EXPECT_EQ(table().fontPixels, 10);
}

TEST_F(LedgerPrintTest, StoredKeysChooseOnlyTheOptionalColumnsAndAnEmptyChoiceIsTheDefault)
{
    using enum LedgerColumn;
    showMarch();
    settings.setValues("print", {{"ColPrintStatus", "sel"}, {"Weekday", "Y"}, {"Kind", "n"}, {"Details", " y"}});
    const auto headers = [&] {
        QStringList texts;
        for (const PrintColumn& column : table().columns)
            texts << column.title;
        return texts.join('|');
    };
    // The columns that the dialog locks print whatever their keys say.
    EXPECT_EQ(headers(), "|סיווג|תאריך|יום|אסמכתא|פירוט|הכנסה|הוצאה|יתרה");
    EXPECT_EQ(settings.value("print", "Kind"), "n");

    // Across the long side, the details share the room left with the type only where both keys chose them.
    settings.setValues("print", {{"OrigDate", "y"}, {"RefDate", "y"}, {"Type", "y"}, {"Details", "n"}});
    const auto widthOf = [&](const QString& title) {
        for (const PrintColumn& column : table().columns)
            if (column.title == title)
                return column.width;
        return 0;
    };
    EXPECT_FALSE(table().setup.orientation == QPageLayout::Portrait);
    EXPECT_EQ(widthOf("סוג"), qRound(11906 * 0.95 * 0.14));
    settings.setValue("print", "Details", "y");
    EXPECT_EQ(widthOf("סוג"), widthOf("פירוט"));

    settings.setValue("print", "ColPrintStatus", "");
    EXPECT_EQ(PrintColumns::load(settings).columns, PrintColumns::defaultColumns());
}

TEST_F(LedgerPrintTest, TheRangeIsAskedOnlyWhileNoFilterIsOn)
{
    showMarch();
    QWidget window;
    NavigationStrip strip;
    printLedger(&window, session, strip, print, [] { return std::nullopt; });

    std::vector<PdfPage> pages;
    const auto fromApril = [] { return PrintRange{day("01/04/2024")}; };
    expectPrint(pages);
    printLedger(&window, session, strip, print, fromApril);
    EXPECT_EQ(pages.at(0).text.count("שכירות"), 1);

    session.setView({.filter = [](const Line&) { return true; }});
    expectPrint(pages, "print-ledger");
    printLedger(&window, session, strip, print, fromApril);
    EXPECT_EQ(pages.at(0).text.count("שכירות"), 3);
}

TEST_F(LedgerPrintTest, ThePrintsProgressShowsOnTheNavigationStripAndGoesWithIt)
{
    showMarch();
    QWidget window;
    NavigationStrip strip;
    strip.show();
    std::vector<PdfPage> pages;
    expectPrint(pages);
    printLedger(&window, session, strip, print);
    EXPECT_EQ(child<QLabel>(strip, "lblOperation").text(), "מכין קובץ להדפסה, לביטול הקש ESC ...");
    EXPECT_FALSE(child(strip, "ProgressBar1").isVisible());
    EXPECT_FALSE(child(strip, "lblOperation").isVisible());
}

TEST_F(LedgerPrintTest, ShownColumnsChangeOnOkAndTheirWidthsAtOnce)
{
    ColumnLayout layout = session.columns();
    const int usualWidth = layout.width(LedgerColumn::Date);
    layout.setWidth(LedgerColumn::Date, 300);
    session.setColumns(layout);

    for (const bool isConfirmed : {false, true}) {
        expectDialog("frmFields", [&](QWidget& dialog) {
            EXPECT_FALSE(child(dialog, "chkBalance").isEnabled());
            click(dialog, "chkComment");
            click(dialog, "cmdResetColumns");
            screenshot(dialog, "fields");
            click(dialog, isConfirmed ? "cmdOK" : "cmdCancel");
        });
        EXPECT_EQ(showColumnsDialog(nullptr, session), isConfirmed);
        EXPECT_EQ(session.columns().width(LedgerColumn::Date), usualWidth);
        EXPECT_EQ(session.isColumnShown(LedgerColumn::Comment), !isConfirmed);
    }
    EXPECT_TRUE(settings.value("fields", "Comment").startsWith('n'));
}

} // namespace
} // namespace pekova::test
