#include "mainwindow/DailySummary.h"
#include "charts/BalanceChart.h"
#include "charts/BarChart.h"
#include "charts/Plot.h"
#include "charts/ui/ChartView.h"
#include "ledger/LedgerPrint.h"
#include "ledger/ui/LedgerPane.h"
#include "mainwindow/ui/DailyGrid.h"
#include "reports/groups/MergedFile.h"
#include "support/MainWindowTest.h"
#include "support/PdfText.h"
#include "support/Popups.h"
#include "widgets/Theme.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>

namespace pekova::test {
namespace {

QString tipAt(ChartView& view, QPointF point)
{
    // Moved again while it waits, since a chart that is still gliding to its day draws itself without the tip.
    EXPECT_TRUE(waitUntil(
        [&] {
            QMouseEvent move(QEvent::MouseMove, point, view.mapToGlobal(point), Qt::NoButton, {}, {});
            QCoreApplication::sendEvent(&view, &move);
            return !view.tipText().isEmpty();
        },
        3000));
    return view.tipText().remove(QChar(0x200e));
}

class DailySummaryTest : public MainWindowTest {
protected:
    DailySummaryTest()
    {
        setFileDefault(file, "Credit", 5000);
        file.addResetLine("01/03/2024", 10000);
        file.add("03/03/2024", -12000, "ספק");
        file.add("03/03/2024", 500, "לקוח");
        file.add("05/03/2024", -5000, "שכירות");
    }

    void openSummary()
    {
        open();
        pressRibbon("tab_reports", "chkDailySummary");
    }
    GridView& days() const { return child<GridView>(*window, "msfgBank"); }
    QString column(DailyColumn column) const
    {
        QStringList cells;
        for (int row = 0; row < days().model()->rowCount(); ++row)
            cells << cellText(days(), row, int(column));
        return cells.join(u'|');
    }
    QVariant look(int day, DailyColumn column, int role) const
    {
        return days().model()->index(day, int(column)).data(role);
    }
    ChartView& view() const { return child<ChartView>(*window, "picDailySummaryChart"); }
    const BalanceChart& chart() const { return dynamic_cast<const BalanceChart&>(*view().chart()); }
    QString ledgerDate() const { return formatDate(window->session().currentLine()->date); }
};

TEST_F(DailySummaryTest, EveryDayHasItsTotalsAndColours)
{
    openSummary();
    screenshot(*window, "daily-summary");
    EXPECT_EQ(column(DailyColumn::Balance), "10,000.00|10,000.00|1,500.00-|1,500.00-|6,500.00-");
    EXPECT_EQ(column(DailyColumn::CreditGap), "15,000.00|15,000.00|3,500.00|3,500.00|1,500.00-");
    EXPECT_EQ(column(DailyColumn::Surplus), "10,000.00|0.00|11,500.00-|0.00|5,000.00-");
    EXPECT_EQ(look(2, DailyColumn::Surplus, Qt::BackgroundRole), QColor(255, 180, 180));
    EXPECT_FALSE(look(1, DailyColumn::Surplus, Qt::BackgroundRole).isValid());
    for (int day = 0; day < 5; ++day) {
        EXPECT_EQ(look(day, DailyColumn::Balance, GridView::boldRole).toBool(), day == 4);
        EXPECT_EQ(look(day, DailyColumn::Balance, Qt::ForegroundRole) == QColor(Qt::red), day == 4);
    }
    EXPECT_EQ(days().resetBar(), 1);
    EXPECT_EQ(textOf(*window, "lblDailySummaryChart").trimmed(), "גרף יתרה 60 יום");
    EXPECT_EQ(chart().scale().minimum, -10000);
    EXPECT_EQ(chart().scale().step, 5000);
    EXPECT_EQ(focusName(*window), "msfgMain");
    EXPECT_FALSE(window->commands().state("uctlPrint").isEnabled);

    pressRibbon("chkDailySummary");
    EXPECT_FALSE(window->showsSummaryView());
    EXPECT_TRUE(window->commands().state("uctlPrint").isEnabled);
}

TEST_F(DailySummaryTest, EnteringItReadsWhatAnotherProgramWroteToTheFile)
{
    open();
    file.add("04/03/2024", 2000, "לקוח");
    pressRibbon("tab_reports", "chkDailySummary");
    EXPECT_EQ(column(DailyColumn::Income), "10,000.00|0.00|500.00|2,000.00|0.00");
    EXPECT_EQ(column(DailyColumn::Balance), "10,000.00|10,000.00|1,500.00-|500.00|4,500.00-");
    EXPECT_EQ(window->session().rows().lines().size(), 5U);

    pressRibbon("chkDailySummary");
    file.add("05/03/2024", -1000, "חשמל");
    pressRibbon("chkDailySummary");
    EXPECT_EQ(column(DailyColumn::Balance), "10,000.00|10,000.00|1,500.00-|500.00|5,500.00-");

    // Its own button leaves it; where nothing has changed the file, entering again keeps the lines that were read.
    click(child(*window, "cmdClose"));
    EXPECT_FALSE(window->showsSummaryView());
    EXPECT_FALSE(window->commands().state("chkDailySummary").isChecked);
    const QSignalSpy readings(&window->session(), &LedgerSession::loaded);
    pressRibbon("chkDailySummary");
    EXPECT_EQ(readings.count(), 0);
    EXPECT_EQ(column(DailyColumn::Balance), "10,000.00|10,000.00|1,500.00-|500.00|5,500.00-");
}

TEST_F(DailySummaryTest, TheTableTakesTheLedgersWidthsAndKeepsItsHeadersWhole)
{
    openSummary();
    const GridView& ledger = window->pane().grid();
    const auto widthOf = [&](DailyColumn column) { return days().columnWidth(int(column)); };
    const auto headerNeeds = [&](DailyColumn column) {
        QFont bold = days().font();
        bold.setBold(true);
        return QFontMetrics(bold).horizontalAdvance(days().model()->headerData(int(column), Qt::Horizontal).toString());
    };
    // The surplus header needs more than an amount; the last column also takes the room of the unneeded scroll bar.
    const std::pair<DailyColumn, Column> alike[] = {{DailyColumn::Date, Column::Date},
                                                    {DailyColumn::Income, Column::In},
                                                    {DailyColumn::Expense, Column::In},
                                                    {DailyColumn::Balance, Column::Balance}};
    for (const auto& [column, like] : alike)
        EXPECT_EQ(widthOf(column), ledger.columnWidth(int(like))) << int(column);
    // Before the dates only a spacer of 15 twips; the dates stand in the middle, the amounts at the right and the top.
    EXPECT_EQ(days().verticalHeader()->width(), 1);
    EXPECT_EQ(look(0, DailyColumn::Date, Qt::TextAlignmentRole), int(Qt::AlignHCenter));
    EXPECT_EQ(look(0, DailyColumn::Balance, Qt::TextAlignmentRole),
              int(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop));
    EXPECT_GE(widthOf(DailyColumn::CreditGap), ledger.columnWidth(int(Column::Balance)) + 10);

    ColumnLayout narrow = window->session().columns();
    narrow.setWidth(Column::In, 20);
    window->session().setColumns(narrow);
    EXPECT_EQ(ledger.columnWidth(int(Column::In)), 20);
    for (const DailyColumn column : {DailyColumn::Income, DailyColumn::Expense, DailyColumn::Surplus})
        EXPECT_GT(widthOf(column), headerNeeds(column)) << int(column);
}

TEST_F(DailySummaryTest, APointTellsItsCreditsAndLeadsBothGridsToItsDay)
{
    file.addRow("credits", {{"credit", 8000}, {"startDate", QDate(2024, 3, 4)}, {"endDate", QDate(2024, 3, 31)}});
    openSummary();
    EXPECT_EQ(column(DailyColumn::CreditGap), "15,000.00|15,000.00|3,500.00|6,500.00|1,500.00");
    EXPECT_EQ(look(4, DailyColumn::Balance, Qt::ForegroundRole), QColor(balanceRgb(BalanceZone::WithinPeriodCredit)));
    EXPECT_FALSE(look(4, DailyColumn::Balance, GridView::boldRole).toBool());

    const QPointF last = chart().positionOf(4, view().size());
    EXPECT_EQ(tipAt(view(), last), "  05/03/24:  -6,500  Credit1: -5000 Credit2: -8000");
    QTest::mouseClick(&view(), Qt::LeftButton, {}, last.toPoint());
    EXPECT_EQ(days().currentIndex().row(), 4);
    EXPECT_EQ(ledgerDate(), "05/03/2024");
    EXPECT_EQ(chart().currentDate, QDate(2024, 3, 5));
    EXPECT_EQ(focusName(*window), "msfgBank");

    // The tip taken away by the pointer's next move draws the chart again, which gives the keys to the ledger.
    const QPointF point = chart().positionOf(4, view().size()) + QPointF(0, 1);
    EXPECT_FALSE(tipAt(view(), point).isEmpty());
    EXPECT_EQ(focusName(*window), "msfgBank");
    QMouseEvent move(QEvent::MouseMove, point + QPointF(1, 0), view().mapToGlobal(point + QPointF(1, 0)), Qt::NoButton,
                     {}, {});
    QCoreApplication::sendEvent(&view(), &move);
    EXPECT_EQ(view().tipText(), "");
    EXPECT_EQ(focusName(*window), "msfgMain");
}

TEST_F(DailySummaryTest, TheGridsFollowEachOtherAndTheKeysCrossEmptyDays)
{
    openSummary();
    select(3, Column::Details);
    EXPECT_EQ(days().currentIndex().row(), 4);

    clickCell(days(), 4, int(DailyColumn::Date));
    // While the days have the keys, neither the reset line nor a line's own colours can be set.
    for (const char* id : {"btnSetIpus", "btnForeColor_bottom", "btnBackColor_top", "btnClearColors"})
        EXPECT_FALSE(window->commands().state(id).isEnabled) << id;
    press(*window, Qt::Key_Up);
    EXPECT_EQ(ledgerDate(), "05/03/2024");
    press(*window, Qt::Key_Right);
    EXPECT_EQ(days().currentIndex(), days().model()->index(2, int(DailyColumn::CreditGap)));
    EXPECT_EQ(ledgerDate(), "03/03/2024");
    EXPECT_EQ(focusName(*window), "msfgBank");
    // A new span draws the chart again and gives the keys back to the ledger.
    child<QSlider>(*window, "HScrollDailySummaryChart").setValue(90);
    EXPECT_EQ(focusName(*window), "msfgMain");
    EXPECT_TRUE(window->commands().state("btnClearColors").isEnabled);
}

TEST_F(DailySummaryTest, TheChartIsDrawnAgainOnlyWhenTheLedgerMovesToAnotherDay)
{
    openSummary();
    select(1, Column::Details);
    const Chart* drawn = view().chart();
    press(*window, Qt::Key_Down);
    EXPECT_EQ(ledgerDate(), "03/03/2024");
    EXPECT_EQ(view().chart(), drawn);
    press(*window, Qt::Key_Down);
    EXPECT_EQ(ledgerDate(), "05/03/2024");
    EXPECT_NE(view().chart(), drawn);
    EXPECT_EQ(days().currentIndex().row(), 4);
}

TEST_F(DailySummaryTest, ALineOfTheClickedDayChosenWhileTheChartGlidesThereStopsItOnThatDay)
{
    file.add("30/04/2024", 100, "שכר");
    file.add("30/04/2024", -50, "עמלה");
    openSummary();
    const QDate aroundTheClickedDay = QDate(2024, 3, 1).addDays(60 - 30);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, chart().positionOf(60, view().size()).toPoint());
    ASSERT_EQ(days().currentIndex().row(), 60);
    ASSERT_EQ(ledgerDate(), "30/04/2024");
    ASSERT_LT(chart().firstDate, aroundTheClickedDay) << "the glide is still on its way";

    select(5, Column::Details);
    EXPECT_EQ(ledgerDate(), "30/04/2024");
    EXPECT_EQ(chart().firstDate, aroundTheClickedDay);
    const Chart* drawn = view().chart();
    QTest::qWait(400);
    EXPECT_EQ(view().chart(), drawn);
}

TEST_F(DailySummaryTest, TheCursorsCellIsDarkUntilItIsLeftForAnother)
{
    openSummary();
    const QColor cursor(1, 0, 0);
    const auto colours = [&](int day, DailyColumn column) {
        return std::pair(look(day, column, Qt::BackgroundRole), look(day, column, Qt::ForegroundRole));
    };
    clickCell(days(), 0, int(DailyColumn::Surplus));
    EXPECT_EQ(colours(0, DailyColumn::Surplus), std::pair(QVariant(cursor), QVariant(QColor(Qt::white))));
    clickCell(days(), 2, int(DailyColumn::Surplus));
    EXPECT_EQ(colours(0, DailyColumn::Surplus), std::pair(QVariant(QColor(180, 255, 180)), QVariant()));
    EXPECT_EQ(look(2, DailyColumn::Surplus, Qt::BackgroundRole), cursor);
    screenshot(*window, "daily-summary-cursor");
    clickCell(days(), 1, int(DailyColumn::Balance));
    EXPECT_EQ(look(2, DailyColumn::Surplus, Qt::BackgroundRole), QColor(255, 180, 180));
    EXPECT_EQ(colours(1, DailyColumn::Balance), std::pair(QVariant(cursor), QVariant(QColor(Qt::white))));
    // A colour that means something stays.
    clickCell(days(), 4, int(DailyColumn::CreditGap));
    EXPECT_EQ(colours(4, DailyColumn::CreditGap), std::pair(QVariant(cursor), QVariant(QColor(Qt::red))));
    EXPECT_FALSE(look(1, DailyColumn::Balance, Qt::BackgroundRole).isValid());
}

TEST_F(DailySummaryTest, TheDayOfTheLedgersLineGoesToTheTopOfTheDaysAndARefreshCentresIt)
{
    for (const char* date : {"31/05/2024", "30/06/2024", "31/08/2024"})
        file.add(date, 100, "רחוק");
    openSummary();
    ASSERT_GE(days().rowsPerPage(), 8);
    ASSERT_GT(days().model()->rowCount(), 3 * days().rowsPerPage());
    const auto dayOfLine = [&] { return int(QDate(2024, 3, 1).daysTo(*window->session().currentLine()->date)); };
    for (const int row : {5, 4}) {
        select(row, Column::Details);
        ASSERT_EQ(days().currentIndex().row(), dayOfLine());
        EXPECT_EQ(days().topRow(), dayOfLine());
    }
    // At heights that are whole numbers of rows and between them, a refresh puts the day just above the middle: half
    // the grid's whole height in rows above the day's row, less two, rounded once.
    for (const int grow : {0, 11}) {
        window->resize(window->width(), window->height() + grow);
        QApplication::processEvents();
        window->session().refresh();
        const int day = dayOfLine();
        ASSERT_EQ(days().currentIndex().row(), day);
        const double half = days().height() / double(GridView::rowPixels) / 2;
        EXPECT_EQ(days().topRow() + 1, int(std::nearbyint(day + 1 - half + 2))) << day << " " << days().height();
    }
}

TEST_F(DailySummaryTest, EditsInTheLedgerAndInADaysLinesAreCountedAtOnce)
{
    openSummary();
    select(3, Column::Out);
    type(*window, "1000\n");
    EXPECT_EQ(column(DailyColumn::Balance), "10,000.00|10,000.00|1,500.00-|1,500.00-|2,500.00-");
    EXPECT_EQ(chart().lines[0].points.back().balance, -2500);

    ASSERT_EQ(window->session().setField({3, Column::Date}, "02/03/2024"), EditResult::Stored);
    EXPECT_EQ(column(DailyColumn::Balance), "10,000.00|9,000.00|2,500.00-");
    EXPECT_EQ(days().currentIndex().row(), 1);

    expectPopup([](Popup popup) {
        EXPECT_EQ(popup.texts(Column::Details), "לקוח");
        popup.enter(0, Column::In, "700\n");
        popup.window.close();
    });
    doubleClickCell(days(), 2, int(DailyColumn::Income));
    EXPECT_EQ(column(DailyColumn::Income), "10,000.00|0.00|700.00");
    expectPopup([](Popup popup) {
        EXPECT_EQ(popup.texts(Column::Details), "ספק");
        popup.window.close();
    });
    doubleClickCell(days(), 2, int(DailyColumn::Balance));
}

TEST_F(DailySummaryTest, TheSpanFollowsTheSliderAndTheWheelAndIsRemembered)
{
    for (int week = 1; week < 70; ++week)
        file.add(formatDate(QDate(2024, 3, 5).addDays(7 * week)), week % 3 == 1 ? 9400 : -4500, "שבועי");
    openSummary();
    screenshot(*window, "daily-summary-long");
    for (const auto& [span, points] : {std::pair{365, 366U}, {60, 62U}, {25, 26U}, {15, 18U}}) {
        child<QSlider>(*window, "HScrollDailySummaryChart").setValue(span);
        EXPECT_EQ(chart().lines[0].points.size(), points);
    }
    const QPoint middle = view().mapTo(window, view().rect().center());
    const auto turnWheel = [&](int delta) {
        QWheelEvent wheel(middle, window->mapToGlobal(middle), {}, {0, delta}, {}, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view().parentWidget(), &wheel);
    };
    child<QSlider>(*window, "HScrollDailySummaryChart").setValue(17);
    turnWheel(120);
    EXPECT_EQ(textOf(*window, "lblDailySummaryChart").trimmed(), "גרף יתרה 17 יום") << "a notch below the least span";
    child<QSlider>(*window, "HScrollDailySummaryChart").setValue(15);
    turnWheel(-120);
    EXPECT_FALSE(window->close());
    pressRibbon("tab_reports", "chkDailySummary");
    EXPECT_EQ(textOf(*window, "lblDailySummaryChart").trimmed(), "גרף יתרה 20 יום");
    EXPECT_EQ(chart().lines[0].points.size(), 22U);

    clickCell(days(), 100, int(DailyColumn::Date));
    EXPECT_EQ(chart().firstDate, QDate(2024, 3, 1).addDays(90));
}

TEST_F(DailySummaryTest, TheTableIsAsHighAsTheLedgerAndTheChartKeepsItsSpanAndButtonFromASmallScreenToALargeOne)
{
    openSummary();
    const QWidget& graphPane = child(*window, "frameGraphpane");
    const auto top = [&](const char* name) { return child(*window, name).mapTo(window, QPoint()).y(); };
    const auto onlyTheFirst = [](const Line& line) { return line.date == QDate(2024, 3, 1); };
    for (const auto& [size, isGraphPaneOpen] : std::vector<std::pair<QSize, bool>>{{QSize(1024, 740), false},
                                                                                   {QSize(1024, 741), false},
                                                                                   {QSize(1024, 740), true},
                                                                                   {QSize(1024, 741), true},
                                                                                   {QSize(1366, 740), true},
                                                                                   {QSize(1366, 740), false},
                                                                                   {QSize(1920, 1050), false},
                                                                                   {QSize(1920, 1050), true}}) {
        window->resize(size);
        // Without a filter neither the graph pane nor its bar is offered; the table under the ledger comes to be
        // exactly as high as the ledger's grid, whatever the parity of the room.
        window->session().setView({});
        EXPECT_TRUE(waitUntil([&] { return days().height() == grid().height(); }, 3000))
            << size.width() << "x" << size.height() << ": " << days().height() << " " << grid().height();
        settle();
        const int height = grid().height();
        // A filter, which leaves the ledger's grid a single line, offers the pane's bar; the bar, and the pane open
        // above it, lie over the lower part of the split, and both grids keep their heights.
        window->session().setView({.filter = onlyTheFirst});
        if (isGraphPaneOpen)
            click(*window, "picShowGraphpane");
        EXPECT_TRUE(waitUntil([&] { return graphPane.height() == (isGraphPaneOpen ? 300 : 0); }));
        settle();
        EXPECT_EQ(graphPane.isVisible(), isGraphPaneOpen);
        EXPECT_EQ(std::pair(grid().height(), days().height()), std::pair(height, height)) << size.width();
        const char* laidOver = isGraphPaneOpen ? "frameGraphpane" : "frameMinimizedGraphpane";
        EXPECT_EQ(top(laidOver), top("frameNavig") - (isGraphPaneOpen ? 300 : 24)) << size.width();
        EXPECT_LT(top(laidOver), days().mapTo(window, QPoint(0, days().height())).y()) << size.width();
        EXPECT_EQ(window->size(), size);
        EXPECT_THAT(cutWidgets(*window), testing::IsEmpty()) << size.width();
        // The print button stands over the chart, 600 twips below its top and 550 in from its right edge, or higher
        // where the chart is too low for that.
        const QWidget& chart = child<QWidget>(*window, "picDailySummaryChart");
        const QWidget& print = child<QWidget>(*window, "cmdPrintSummaryChart");
        EXPECT_EQ(print.parentWidget(), &chart);
        EXPECT_EQ(print.geometry().top(), std::min(40, chart.height() - print.height())) << size.width();
        EXPECT_GE(print.geometry().top(), 0) << size.width();
        EXPECT_EQ(chart.width() - print.geometry().right() - 1, 37);
        // From the left: "15", the slider with its least span at its left end, "365", and the title at the right, or
        // above them where it does not fit beside them.
        const auto place = [&](const char* name) {
            const auto& widget = child<QWidget>(*window, name);
            return QRect(widget.mapTo(window, QPoint()), widget.size());
        };
        const auto& slider = child<QSlider>(*window, "HScrollDailySummaryChart");
        EXPECT_EQ(textOf(*window, "lblMin"), "15");
        EXPECT_EQ(textOf(*window, "lblMax"), "365");
        EXPECT_EQ(place("lblMin").left(), 2);
        EXPECT_EQ(place("HScrollDailySummaryChart").left(), place("lblMin").right() + 1 + 4);
        EXPECT_EQ(place("lblMax").left(), place("HScrollDailySummaryChart").right() + 1 + 2);
        // The title's strip runs from the chart's left edge to 2 pixels short of the table, in the colours of the
        // table's header row, with its text at its right end, beside the table.
        const QRect title = place("lblDailySummaryChart");
        auto& strip = child<QLabel>(*window, "lblDailySummaryChart");
        const int titleText = strip.fontMetrics().horizontalAdvance(strip.text());
        EXPECT_EQ(title.left(), 0);
        EXPECT_EQ(title.right() + 1 + 2, place("msfgBank").left()) << size.width();
        EXPECT_LT(place("lblMax").right(), title.right() + 1 - titleText);
        const QImage painted = strip.grab().toImage();
        const QColor headerColour =
            days().horizontalHeader()->grab().toImage().pixelColor(days().horizontalHeader()->width() / 2, 1);
        EXPECT_EQ(painted.pixelColor(title.width() - titleText - 4, 1), headerColour);
        // Its three leading blanks stand between the text and the strip's right end.
        int textRight = painted.width() - 1;
        const auto isBlank = [&](int x) {
            for (int y = 0; y < painted.height(); ++y) {
                if (painted.pixelColor(x, y) != headerColour)
                    return false;
            }
            return true;
        };
        while (textRight > 0 && isBlank(textRight))
            --textRight;
        EXPECT_NEAR(painted.width() - 1 - textRight, strip.fontMetrics().horizontalAdvance(u"   "_s), 2)
            << size.width();
        EXPECT_FALSE(slider.isRightToLeft());
        // The slider takes 0.7 of the room from its left end to 2 pixels short of the table, less where the title
        // would not fit beside it.
        const int room = place("msfgBank").left() - 2 - place("HScrollDailySummaryChart").left();
        if (size.width() > 1024)
            EXPECT_NEAR(slider.width(), 0.7 * room, 1) << size.width();
        else
            EXPECT_LT(slider.width(), 0.7 * room) << size.width();
        // The title and the span stand level with the table's header row, 3 pixels below the table's top and 2 pixels
        // shorter than the row; the chart starts under them and is as much shorter than the table as the row is high.
        const QWidget& header = *days().horizontalHeader();
        const int tableTop = place("msfgBank").top();
        for (const char* name : {"lblDailySummaryChart", "lblMin", "HScrollDailySummaryChart", "lblMax"}) {
            EXPECT_EQ(place(name).top(), tableTop + 3) << name << size.width();
            EXPECT_EQ(place(name).height(), header.height() - 2) << name << size.width();
        }
        EXPECT_EQ(place("picDailySummaryChart").top(), tableTop + 1 + header.height());
        EXPECT_EQ(place("picDailySummaryChart").height(), place("msfgBank").height() - header.height()) << size.width();
        // It fills the room to the left of the table but for a gap of 2 pixels.
        EXPECT_EQ(place("picDailySummaryChart").left(), 0);
        EXPECT_EQ(place("picDailySummaryChart").right() + 1 + 2, place("msfgBank").left()) << size.width();
        screenshot(*window, u"daily-summary-%1%2"_s.arg(size.width()).arg(isGraphPaneOpen ? "-graph-pane" : ""));
    }
}

TEST_F(DailySummaryTest, AtTheWindowsLeastHeightEachGridKeepsAWholeRowAndItsScrollBars)
{
    for (int day = 0; day < 60; ++day)
        file.add(formatDate(QDate(2024, 3, 6).addDays(day)), -10, "יומי");
    openSummary();
    // Lower than the grids can share, the window stops at their least height.
    window->resize(1024, 200);
    EXPECT_TRUE(waitUntil([&] { return days().height() == grid().height(); }, 3000));
    settle();
    EXPECT_GT(window->height(), 200);
    for (const GridView* table : {&grid(), &days()}) {
        EXPECT_TRUE(table->verticalScrollBar()->isVisible()) << table->objectName().toStdString();
        EXPECT_GE(table->viewport()->height(), GridView::rowPixels) << table->objectName().toStdString();
    }
    EXPECT_THAT(cutWidgets(*window), testing::IsEmpty());
}

TEST_F(DailySummaryTest, TheChartIsPrintedForARange)
{
    openSummary();
    std::vector<PdfPage> pages;
    expectDialog("frmFilterByDateFromTo", [](QWidget& dialog) { type(dialog, "02/03/24\t04/03/24\n"); });
    expectPrint(pages, "daily-print");
    click(*window, "cmdPrintSummaryChart");
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(pages[0].isLandscape);
    for (const char* text : {"shop", "סיכום יתרה יומי", "02/03/2024", "04/03/2024"})
        EXPECT_TRUE(pages[0].text.contains(text)) << pages[0].text.toStdString();

    const DailySummary summary(window->session());
    const BalanceChart printed = summary.chartForPrint({QDate(2024, 3, 2), QDate(2024, 3, 4)});
    EXPECT_EQ(printed.lines[0].points.size(), 3U);
    EXPECT_EQ(printed.currentDate, QDate(2024, 3, 3));
    EXPECT_EQ(summary.chartForPrint({QDate(2024, 4, 1), {}}).lines[0].points.size(), 5U);
}

TEST_F(DailySummaryTest, AProcessStartedForItOpensOnItAndClosesFromIt)
{
    open("0 2 dailySum");
    EXPECT_EQ(days().model()->rowCount(), 5);
    EXPECT_TRUE(window->close());
}

TEST_F(DailySummaryTest, AMergedLedgerMeasuresItsDaysAgainstTheCreditsOfAllItsFiles)
{
    TestLedger home{"בית.qdlx"};
    setFileDefault(home, "Credit", 2000);
    home.addResetLine("01/03/2024", 400);
    home.add("04/03/2024", -4000, "רכב");
    open("mergedFull 00000000", MergedFile(services, {{{file.path()}, {home.path()}}}).saveLastingCopy());
    pressRibbon("tab_reports", "chkDailySummary");
    screenshot(*window, "daily-summary-merged");

    EXPECT_EQ(column(DailyColumn::Balance), "10,400.00|10,400.00|1,100.00-|5,100.00-|10,100.00-");
    EXPECT_EQ(column(DailyColumn::CreditGap), "17,400.00|17,400.00|5,900.00|1,900.00|3,100.00-");
    for (int day = 0; day < 5; ++day)
        EXPECT_EQ(look(day, DailyColumn::Balance, GridView::boldRole).toBool(), day == 4);
    EXPECT_EQ(look(0, DailyColumn::Balance, Qt::ForegroundRole), QColor(balanceRgb(BalanceZone::NotNegative)));
    EXPECT_EQ(look(4, DailyColumn::Balance, Qt::ForegroundRole), QColor(balanceRgb(BalanceZone::BeyondCredit)));
    EXPECT_EQ(chart().style, BalanceChart::Style::MergedTotal);
    EXPECT_EQ(tipAt(view(), chart().positionOf(4, view().size())), "  05/03/24:  -10,100  MergedCredit: -7000");
}

using GraphPaneTest = MainWindowTest;

TEST_F(GraphPaneTest, ItShowsTheMonthsOfTheShownRowsInAnyOrder)
{
    file.addResetLine("15/01/2024", 1000);
    file.add("20/01/2024", -400);
    file.add("03/03/2024", -700);
    open();
    ChartView& view = child<ChartView>(*window, "picBarChart");
    const auto redPixels = [&] {
        const QImage shot = view.grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                count += shot.pixelColor(x, y) == chartRed;
        }
        return count;
    };
    const auto place = [&](const char* name) {
        const QWidget& widget = child(*window, name);
        return QRect(widget.mapTo(window, QPoint()), widget.size());
    };
    const auto column = [&](Column column) {
        const int left = grid().viewport()->mapTo(window, QPoint(grid().columnViewportPosition(toInt(column)), 0)).x();
        return std::pair{left, left + grid().columnWidth(toInt(column))};
    };
    // The sums stand on the strip under the grid, under their columns: over its top edge, or across its middle.
    const auto expectSumsOn = [&](const char* strip) {
        settle();
        const bool isNavigation = strip == std::string_view("frameNavig");
        for (const auto& [name, amounts] :
             {std::pair{"lblTotalIncome2", Column::In}, {"lblTotalExpense2", Column::Out}}) {
            EXPECT_TRUE(child(*window, name).isVisible()) << name;
            const QRect sum = place(name);
            if (isNavigation)
                EXPECT_NEAR(sum.center().y(), place(strip).center().y(), 1) << name;
            else
                EXPECT_EQ(sum.top(), place(strip).top()) << name << strip;
            EXPECT_TRUE(place(strip).contains(sum)) << name << strip;
            EXPECT_EQ(std::pair(sum.left(), sum.right() + 1), column(amounts)) << name << strip;
        }
    };
    // The pane's bar is offered only while a filter is on; without one the grid reaches down to the navigation strip.
    LedgerSession& session = window->session();
    const QWidget& bar = child(*window, "picShowGraphpane");
    const auto all = [](const Line&) { return true; };
    settle();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(place("msfgMain").bottom() + 1, place("frameNavig").top());
    // Marked rows without a filter have their sums on the navigation strip, and the grid keeps its height.
    const int gridHeight = place("msfgMain").height();
    session.toggleMarks(2, 2);
    settle();
    EXPECT_EQ(textOf(*window, "lblTotalExpense2"), "700.00");
    EXPECT_EQ(place("msfgMain").height(), gridHeight);
    EXPECT_EQ(place("msfgMain").bottom() + 1, place("frameNavig").top());
    expectSumsOn("frameNavig");
    // Columns narrowed until the sums reach the strip's texts leave those whole, on the strip's own ground.
    std::vector<int> widths;
    for (int narrowed = 0; narrowed <= toInt(Column::Details); ++narrowed) {
        widths.push_back(grid().columnWidth(narrowed));
        grid().horizontalHeader()->resizeSection(narrowed, 15);
    }
    settle();
    const QRect records = place("lblOfRecords");
    const QRect underRecords = records & (place("lblTotalIncome2") | place("lblTotalExpense2"));
    ASSERT_FALSE(underRecords.isEmpty());
    const QImage navigation = child(*window, "frameNavig").grab().toImage();
    const QPoint navigationAt = place("frameNavig").topLeft();
    for (const QPoint corner : {underRecords.topLeft(), underRecords.bottomRight()})
        EXPECT_EQ(navigation.pixelColor(corner - navigationAt), theme::window) << corner.x() << "," << corner.y();
    for (int narrowed = 0; narrowed <= toInt(Column::Details); ++narrowed)
        grid().horizontalHeader()->resizeSection(narrowed, widths[narrowed]);
    session.unmarkAll();
    session.setView({.filter = all});
    settle();
    // With a filter the grid reaches down to the bar, and the sums of the shown lines stand on it.
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(place("msfgMain").bottom() + 1, place("frameMinimizedGraphpane").top());
    EXPECT_EQ(textOf(*window, "lblTotalIncome2") + '|' + textOf(*window, "lblTotalExpense2"), "1,000.00|1,100.00");
    expectSumsOn("frameMinimizedGraphpane");
    const int underTheBar = child(*window, "msfgMain").height();
    click(*window, "picShowGraphpane");
    // The pane takes the bar's place as it starts to rise and carries its own control to lower it, in its top corner.
    const QWidget& strip = child(*window, "frameMinimizedGraphpane");
    EXPECT_FALSE(strip.isVisible());
    // The bars grow while the pane slides up; once it is in place they stand at full length.
    EXPECT_TRUE(waitUntil([&] { return child(*window, "frameGraphpane").height() == 300; }));
    EXPECT_FALSE(strip.isVisible());
    // The grid reaches down to the open pane, whose top edge holds its control and the sums; the chart stands under
    // them, 3 pixels in from the frame's left and foot edges, and 6 from its right edge.
    const QWidget& frame = child(*window, "frameGraphpane");
    const QWidget& hide = child(*window, "picHideGraphpane");
    EXPECT_TRUE(hide.isVisible());
    EXPECT_EQ(hide.parentWidget(), &frame);
    EXPECT_EQ(hide.geometry().topLeft(), QPoint(1, 1));
    EXPECT_EQ(QRect(view.mapTo(&frame, QPoint()), view.size()), QRect(3, 24, frame.width() - 9, 273));
    EXPECT_EQ(place("msfgMain").bottom() + 1, place("frameGraphpane").top());
    expectSumsOn("frameGraphpane");
    letEventsRun(20);
    const int full = redPixels();
    letEventsRun(600);
    EXPECT_EQ(redPixels(), full);
    const auto chart = [&]() -> const BarChart& { return dynamic_cast<const BarChart&>(*view.chart()); };
    const auto months = [&] {
        QStringList texts;
        for (const BarPair& pair : chart().pairs)
            texts << u"%1 %2 %3"_s.arg(pair.label).arg(pair.values[0]).arg(pair.values[1]);
        return texts.join(u'|');
    };
    EXPECT_EQ(months(), "1/2024 1000 400|2/2024 0 0|3/2024 0 700");
    EXPECT_EQ(chart().scale().step, 150);
    EXPECT_EQ(tipAt(view, chart().barOf(2, 1, view.size()).center()), " הוצאות - 3/2024: 700 ");
    screenshot(*window, "graph-pane");

    session.setView({.filter = [](const Line& line) { return line.date >= QDate(2024, 3, 1); }});
    EXPECT_EQ(months(), "3/2024 0 700");
    EXPECT_EQ(chart().scale().step, 120);
    session.setView({.filter = [](const Line&) { return false; }});
    EXPECT_FALSE(view.isVisible());

    session.setView({.filter = all, .sort = {Column::Date, false}});
    select(0, Column::Out);
    type(*window, "900\n");
    letEventsRun(600);
    // Starting or cancelling a new line draws the bars at once; they do not grow again.
    const int settled = redPixels();
    EXPECT_GT(settled, 1000);
    session.addLine();
    EXPECT_EQ(months(), "1/2024 1000 400|2/2024 0 0|3/2024 0 900");
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(redPixels(), settled);
    session.cancelNewLine();
    EXPECT_EQ(redPixels(), settled);

    // Lowered, the pane gives the bar back only once it is out of sight.
    click(*window, "picHideGraphpane");
    EXPECT_FALSE(strip.isVisible());
    EXPECT_TRUE(waitUntil([&] { return !view.isVisible(); }));
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(child(*window, "msfgMain").height(), underTheBar);
    expectSumsOn("frameMinimizedGraphpane");

    // Put away with the filters, the open pane and its bar leave the room to the grid, and the next filter's bar
    // opens the pane at its first click.
    click(*window, "picShowGraphpane");
    EXPECT_TRUE(waitUntil([&] { return child(*window, "frameGraphpane").height() == 300; }));
    session.setView({});
    settle();
    EXPECT_FALSE(bar.isVisible() || child(*window, "frameGraphpane").isVisible());
    EXPECT_EQ(place("msfgMain").bottom() + 1, place("frameNavig").top());
    EXPECT_FALSE(child(*window, "lblTotalIncome2").isVisible());
    session.setView({.filter = all});
    click(*window, "picShowGraphpane");
    EXPECT_TRUE(waitUntil([&] { return child(*window, "frameGraphpane").height() == 300; }));
}

} // namespace
} // namespace pekova::test
