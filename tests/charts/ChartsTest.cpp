#include "charts/BalanceChart.h"
#include "charts/BarChart.h"
#include "charts/PieChart.h"
#include "charts/ui/ChartView.h"
#include "core/Amounts.h"
#include "support/QtInput.h"
#include "support/Windows.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>

namespace pekova::test {
namespace {

constexpr QSize chartSize{800, 300};

QString tipText(const Chart& chart, QPointF position)
{
    return chart.tipAt(position, chartSize).value_or(ChartTip{}).text;
}

QColor colorAt(const Chart& chart, QPointF position)
{
    return chart.toImage(chartSize, 4).pixelColor((position * 4).toPoint());
}

/// Five days of March 2024 under a credit of 5,000, which is another on the last two.
BalanceChart march(double laterCredit)
{
    BalanceChart chart;
    chart.caption = u"גרף יתרה יומי"_s;
    chart.firstDate = day("01/03/2024");
    chart.lines = {{{{10000, {5000, 5000}},
                     {10000, {5000, 5000}},
                     {-1500, {5000, 5000}},
                     {-1500, {5000, laterCredit}},
                     {-6500, {5000, laterCredit}}}}};
    return chart;
}

BarChart months()
{
    BarChart chart;
    chart.pairs = {{"1/2024", {1000, 400}}, {"2/2024", {0, 0}}, {"3/2024", {0, 700}}};
    return chart;
}

TEST(ValueScaleTest, TakesEightRoundSteps)
{
    const struct {
        double lowest, highest, minimum, step;
    } cases[] = {{500, 500, 0, 10000},
                 {0, 7000, 0, 1200},
                 {-12000, 20000, -15000, 5000},
                 {-12000, 25000, -20000, 10000},
                 {0.5, 8.2, 0, 1},
                 {-50, 100, -50, 50},
                 {-1000, -990, -1000, 2},
                 {0, 1000, 0, 150},
                 {-6500, 10000, -10000, 5000},
                 {0, 14000, 0, 2000},
                 {0, 7e12, 0, 1.2e12}};
    for (const auto& c : cases) {
        const ValueScale scale = ValueScale::covering(c.lowest, c.highest);
        EXPECT_EQ(std::pair(scale.minimum, scale.step), std::pair(c.minimum, c.step)) << c.lowest << ".." << c.highest;
    }
}

TEST(BalanceZonesTest, ColoursEveryPieceOfASegmentByItsZone)
{
    const struct {
        double from, to;
        ChartCredit fromCredit, toCredit;
        const char* pieces;
    } cases[] = {
        {100, -300, {100, 200}, {100, 200}, "green 25, black 50, purple 75, red 100"},
        {-300, 100, {100, 0}, {100, 500}, "red 50, black 75, green 100"},
        {0, 0, {100, 0}, {100, 0}, "black 100"},
        {0, 50, {100, 0}, {100, 0}, "green 100"},
        {-100, -100, {100, 200}, {100, 200}, "black 100"},
        {-200, -200, {100, 200}, {100, 200}, "purple 100"},
        {-100, -150, {100, 0}, {100, 0}, "red 100"},
        {-150, -150, {100, 0}, {300, 0}, "red 25, black 100"},
        {0, -400, {300, 100}, {300, 100}, "black 25, red 100"},
        {300, -100, {-100, 0}, {-100, 0}, "green 50, red 100"},
        // Rising from beyond a dated credit that shrinks, red ends at the dated credit's level of the first day.
        {-3500, 500, {1000, 3000}, {1000, 2000}, "red 12.5, purple 62.5, black 87.5, green 100"},
    };
    const QStringList names{"green", "black", "purple", "red"};
    for (const auto& c : cases) {
        QStringList pieces;
        for (const ZonePiece& piece : splitByZones(c.from, c.fromCredit, c.to, c.toCredit))
            pieces << u"%1 %2"_s.arg(names[int(piece.zone)]).arg(piece.end * 100);
        EXPECT_EQ(pieces.join(", "), c.pieces) << c.from << " to " << c.to;
    }
}

TEST(BalanceChartTest, ALaterCreditTurnsTheOverdraftFromRedToPurple)
{
    for (const auto& [credit, color] : {std::pair{5000, chartRed}, {8000, chartPurple}}) {
        const BalanceChart chart = march(credit);
        const QLineF last(chart.positionOf(3, chartSize), chart.positionOf(4, chartSize));
        EXPECT_EQ(colorAt(chart, last.pointAt(0.3)), QColor(Qt::black));
        EXPECT_EQ(colorAt(chart, last.pointAt(0.9)), color);
    }
}

TEST(BalanceChartTest, ADatedCreditOnTheRowOfTheMainOneIsLeftToTheMainLine)
{
    for (const auto& [credit, isDrawn] : {std::pair{5010.0, false}, {8000.0, true}}) {
        const BalanceChart chart = march(credit);
        const QImage image = chart.toImage(chartSize, 1);
        const int x = int((chart.positionOf(3, chartSize).x() + chart.positionOf(4, chartSize).x()) / 2);
        bool hasRed = false;
        for (int y = 0; y < image.height(); ++y)
            hasRed = hasRed || image.pixelColor(x, y) == chartRed;
        EXPECT_EQ(hasRed, isDrawn) << credit;
    }
}

TEST(BalanceChartTest, ADatedCreditLineThatLeavesTheScaleIsDrawnWholeOutOverTheFrame)
{
    BalanceChart chart = march(8000);
    chart.lines[0].points[4].credit.dated = 20000;
    // The rows of the values follow from those of two balances: 10,000 and -1,500.
    const double top = chart.positionOf(0, chartSize).y();
    const double perValue = (chart.positionOf(2, chartSize).y() - top) / -11500;
    const auto rowOf = [&](double value) { return top + (value - 10000) * perValue; };
    const QLineF dated(QPointF(chart.positionOf(3, chartSize).x(), rowOf(-8000)),
                       QPointF(chart.positionOf(4, chartSize).x(), rowOf(-20000)));
    // The plot ends 45 pixels above the chart's bottom; the line goes on below it.
    const double bottom = chartSize.height() - 45;
    ASSERT_GT(dated.p2().y(), chartSize.height());
    const double below = (bottom + 15 - dated.p1().y()) / (dated.p2().y() - dated.p1().y());
    EXPECT_EQ(colorAt(chart, dated.pointAt(below)), chartRed);
}

TEST(BalanceChartTest, TipsNameTheDayItsBalanceAndItsCredits)
{
    BalanceChart chart = march(8000);
    const QPointF last = chart.positionOf(4, chartSize);
    EXPECT_EQ(tipText(chart, last + QPointF(0, 5)), "  05/03/24:  -6,500  Credit1: -5000 Credit2: -8000");
    EXPECT_EQ(tipText(chart, last + QPointF(0, 6)), "");
    EXPECT_EQ(tipText(chart, chart.positionOf(0, chartSize)), "  01/03/24:  10,000  Credit1: -5000");
    // A day with no dated credit names it as 0.
    EXPECT_EQ(tipText(march(0), last), "  05/03/24:  -6,500  Credit1: -5000 Credit2: 0");

    chart.style = BalanceChart::Style::MergedTotal;
    EXPECT_EQ(tipText(chart, last), "  05/03/24:  -6,500  MergedCredit: -5000");

    chart.style = BalanceChart::Style::SeparateLines;
    chart.lines.push_back({std::vector<BalancePoint>(5, {20000, {}}), "עסקי", Qt::cyan});
    EXPECT_EQ(tipText(chart, chart.positionOf(1, chartSize, 1)), u" עסקי\u200e 02/03/24:  20,000  Credit1: 0"_s);
}

TEST(BalanceChartTest, ABanksCreditsAreGroupedAndAFilesStandAsTheyAre)
{
    BalanceChart chart;
    chart.firstDate = day("01/03/2024");
    chart.lines = {{{{-500, {2500.75, 0}}, {-500, {2500.75, 0}}}}};
    EXPECT_EQ(tipText(chart, chart.positionOf(0, chartSize)), "  01/03/24:  -500  Credit1: -2500.75 Credit2: 0");

    chart.style = BalanceChart::Style::SeparateLines;
    chart.lines = {{{{-500, {1000, 12000}}, {-500, {1000, 1000}}}, "עסקי", Qt::cyan}};
    EXPECT_EQ(tipText(chart, chart.positionOf(0, chartSize)),
              u" עסקי\u200e 01/03/24:  -500  Credit1: -1,000 Credit2: -12,000"_s);
    EXPECT_EQ(tipText(chart, chart.positionOf(1, chartSize)), u" עסקי\u200e 02/03/24:  -500  Credit1: -1,000"_s);
}

TEST(ChartTest, CaptionScaleAndAxesAreBlackAtTheirStatedPlaces)
{
    // Ink: the columns and rows where a chart's image is dark within an area.
    const auto inkIn = [](const QImage& image, const QRect& area) {
        QRect ink;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    // A plot from 75 to 475 and from 22 to 342, scaled from -15,000 to 25,000.
    BalanceChart balance;
    balance.caption = u"גרף יתרה יומי"_s;
    balance.firstDate = day("01/03/2024");
    balance.lines = {{{{-12000, {}}, {20000, {}}}}};
    const QImage image = balance.toImage({503, 387}, 1);
    // The caption starts 55 px left of the plot's middle, at 220; its letters begin a pixel or so inside.
    const QRect caption = inkIn(image, {76, 0, 400, 21});
    EXPECT_GE(caption.left(), 220);
    EXPECT_LE(caption.left(), 222);
    // The value labels end 2 px left of the axis, their tops 7 px above their rows.
    const QRect lowest = inkIn(image, {0, 330, 75, 20});
    EXPECT_GE(lowest.right(), 71);
    EXPECT_LE(lowest.right(), 72);
    EXPECT_GE(lowest.top(), 335);
    for (const QPoint black : {QPoint(300, 62), QPoint(300, 22), QPoint(300, 342), QPoint(75, 200)})
        EXPECT_EQ(image.pixelColor(black), QColor(Qt::black)) << black.x() << "," << black.y();
    EXPECT_EQ(image.pixelColor(300, 61), chartInnerColor);

    // A bar chart's caption at [(572 - 75) / 2 + 75 - 55] = 268; its value labels from 5 px off the left edge.
    BarChart bars = months();
    bars.caption = u"הכנסות לעומת הוצאות"_s;
    const QImage barImage = bars.toImage({600, 300}, 1);
    const QRect barCaption = inkIn(barImage, {76, 0, 480, 29});
    EXPECT_GE(barCaption.left(), 268);
    EXPECT_LE(barCaption.left(), 270);
    EXPECT_LE(barCaption.top(), 8);
    const QRect zero = inkIn(barImage, {0, 205, 74, 25});
    EXPECT_EQ(zero.left(), 6);
    EXPECT_GE(zero.top(), 213);
    EXPECT_EQ(barImage.pixelColor(300, 196), QColor(Qt::black)) << "a grid line";
}

TEST(BalanceChartTest, ATipsTextStandsWithItsTopSixteenPixelsAboveItsPointAndCentredOnIt)
{
    const BalanceChart chart = march(8000);
    const QSizeF text(200, 14);
    // Near the left edge the text starts 3 px inside the chart; near the right edge it ends at the edge.
    for (const auto& [day, left, right] : {std::tuple(0, 3.0, 0.0), {2, 0.0, 0.0}, {4, 0.0, 800.0}}) {
        const QPointF point = chart.positionOf(day, chartSize);
        const QRectF box = tipBox(*chart.tipAt(point, chartSize), text, chartSize);
        EXPECT_EQ(box.size(), text) << "the tip is its text alone";
        EXPECT_EQ(box.top(), point.y() - 16) << day;
        if (left)
            EXPECT_EQ(box.left(), left) << day;
        else if (right)
            EXPECT_EQ(box.right(), right) << day;
        else
            EXPECT_EQ(box.center().x(), point.x()) << day;
    }
}

TEST(BalanceChartTest, TheZeroLineIsThreeBlackPixelsOnTheRowOfZero)
{
    // From -1,000 to 7,000 in steps of 1,000 on a plot of 320 rows from 22 to 342: zero lies on row 302.
    const QSize size{503, 387};
    BalanceChart chart;
    chart.firstDate = day("01/03/2024");
    chart.lines = {{{{-1000, {}}, {3900, {}}}}};
    ASSERT_EQ(chart.scale().minimum, -1000);
    const QImage image = chart.toImage(size, 1);
    for (const int row : {301, 302, 303})
        EXPECT_EQ(image.pixelColor(400, row), QColor(Qt::black)) << row;
    for (const int row : {300, 304})
        EXPECT_NE(image.pixelColor(400, row), QColor(Qt::black)) << row;
}

TEST(BalanceChartTest, DateLabelsSpreadOverThePlotHoweverFewTheDaysAre)
{
    BalanceChart chart;
    chart.firstDate = day("01/03/2024");
    chart.lines = {{{{1000, {}}, {2000, {}}}}};
    const QImage image = chart.toImage(chartSize, 1);
    // Under the middle of the plot, where neither of the two days lies.
    int inked = 0;
    for (int x = 380; x < 440; ++x)
        for (int y = chartSize.height() - 40; y < chartSize.height() - 5; ++y)
            inked += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(inked, 10);
}

TEST(BalanceChartTest, AllNineValueLabelsAreDrawnHoweverLowThePlot)
{
    BalanceChart chart;
    chart.firstDate = day("01/03/2024");
    chart.lines = {{{{1000, {}}, {2000, {}}}}};
    // A plot 90 pixels high: the eighth label's row lies between those of the seventh and the ninth.
    const QImage image = chart.toImage({600, 157}, 1);
    const int row = 33; // 112 - 7 x 90 / 8, rounded
    int inked = 0;
    for (int x = 0; x < 70; ++x)
        for (int y = row - 3; y <= row + 3; ++y)
            inked += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(inked, 10);
}

TEST(BalanceChartTest, TheLeftAxisLiesOverTheCreditLine)
{
    BalanceChart chart;
    chart.firstDate = day("01/03/2024");
    chart.lines = {{{{1000, {5000, 0}}, {-5000, {5000, 0}}, {-6000, {5000, 0}}}}};
    const QImage image = chart.toImage(chartSize, 1);
    const int creditRow = int(chart.positionOf(1, chartSize).y());
    EXPECT_EQ(image.pixelColor(76, creditRow), chartRed);
    EXPECT_NE(image.pixelColor(75, creditRow), chartRed);
}

TEST(BalanceChartTest, ADatedCreditReachingBeyondTheScaleIsDrawnWholeUnderTheDates)
{
    // On 503x387 the plot runs from 22 to 342, scaled from -1,000 to 3,000: a row is 12.5.
    const QSize size{503, 387};
    BalanceChart chart;
    chart.firstDate = day("01/03/2024");
    chart.lines = {{{{1000, {0, 0}}, {-1000, {0, 500}}, {-1000, {0, 4500}}}}};
    ASSERT_EQ(chart.scale().minimum, -1000);
    ASSERT_EQ(chart.scale().maximum(), 3000);
    const QImage image = chart.toImage(size, 1);
    // From (275, 302) to (475, 622): below the plot's bottom, at row 352, it passes x 306.
    EXPECT_EQ(image.pixelColor(306, 352), chartRed);
    // Where it meets a date label, the label is written over it.
    bool isInkOverRed = false;
    for (int y = 343; y < 387 && !isInkOverRed; ++y) {
        const int x = int(std::lround(275 + (y - 302) / 320.0 * 200));
        for (int dx = -1; dx <= 1; ++dx)
            isInkOverRed = isInkOverRed || image.pixelColor(x + dx, y).lightness() < 60;
    }
    EXPECT_TRUE(isInkOverRed);
}

TEST(BalanceChartTest, MarkersAndTheLeftAxisRunFromTheBottomRowToTheOneBelowTheTop)
{
    // The plot of 503x387 runs from 22 to 342 and from 75 to 475; the reset day lies on the right edge.
    BalanceChart chart;
    chart.firstDate = day("01/03/2024");
    chart.lines = {{{{1000, {}}, {2000, {}}, {1500, {}}}}};
    chart.currentDate = day("02/03/2024");
    chart.resetDate = day("03/03/2024");
    const QImage image = chart.toImage({503, 387}, 1);
    const int current = int(chart.positionOf(1, {503, 387}).x());
    for (const int row : {23, 200, 342}) {
        EXPECT_EQ(image.pixelColor(475, row), chartRed) << row;
        EXPECT_EQ(image.pixelColor(current, row), QColor(Qt::black)) << row;
        EXPECT_EQ(image.pixelColor(75, row), QColor(Qt::black)) << row;
    }
    EXPECT_EQ(image.pixelColor(475, 22), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(current, 21), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(474, 342), QColor(Qt::black)) << "the bottom axis";
}

TEST(BalanceChartTest, DrawsNoDaysOneDayAndHugeAmounts)
{
    BalanceChart chart;
    chart.firstDate = day("01/03/2024");
    EXPECT_EQ(colorAt(chart, {400, 150}), chartInnerColor);
    EXPECT_EQ(tipText(chart, {75, 255}), "");

    chart.lines = {{{{9e12, {}}}}};
    const QPointF point = chart.positionOf(0, chartSize);
    EXPECT_GT(point.x(), 100) << "the plot makes room for long labels";
    // One day has no segment and no marker: nothing is drawn at its point.
    EXPECT_NE(colorAt(chart, point + QPointF(2, 0)), chartGreen);
    chart.style = BalanceChart::Style::SeparateLines;
    chart.lines = {{{{5000, {}}}, "עסקי", Qt::blue}};
    EXPECT_EQ(colorAt(chart, chart.positionOf(0, chartSize) + QPointF(2.5, 0.5)), chartInnerColor);
}

TEST(BalanceChartTest, PointsLieOnWholePixelsRoundedToEvenAndAreFoundFiveStraightAbove)
{
    // A plot of 320 rows from 22 down to 342 and 400 columns from 75 to 475, scaled from 0 to 8,000: a row is 25.
    const QSize size{503, 387};
    BalanceChart chart;
    chart.firstDate = day("01/03/2024");
    chart.lines = {{{{12.5, {}}, {12.5, {}}, {37.5, {}}, {7000, {}}}}};
    ASSERT_EQ(chart.scale().maximum(), 8000);
    const struct {
        int day;
        QPointF position;
    } points[] = {{0, {75, 342}}, {1, {208, 342}}, {2, {342, 340}}, {3, {475, 62}}};
    for (const auto& [day, position] : points)
        EXPECT_EQ(chart.positionOf(day, size), position) << day;

    const QImage image = chart.toImage(size, 1);
    // The flat line, three pixels wide, covers rows 341 to 343; lying on the row of zero, it is black, however far
    // above zero its amounts are.
    EXPECT_EQ(image.pixelColor(141, 343), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(141, 340), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(141, 340), chartInnerColor);

    EXPECT_EQ(chart.tipAt({342, 335}, size).value_or(ChartTip{}).index, 2);
    EXPECT_FALSE(chart.tipAt({342, 334}, size));

    // A credit above the whole scale is a black line of one pixel just above the plot.
    for (BalancePoint& point : chart.lines.front().points)
        point.credit = {-20000, 0};
    const QImage below = chart.toImage(size, 1);
    for (const int x : {75, 300, 474})
        EXPECT_EQ(below.pixelColor(x, 21), QColor(Qt::black)) << x;
    // Row 22 below it is the plot's top grid line.
    for (const QPoint off : {QPoint(300, 20), QPoint(74, 21), QPoint(475, 21)})
        EXPECT_NE(below.pixelColor(off), QColor(Qt::black)) << off.x() << "," << off.y();
}

TEST(BarChartTest, DrawsAPairForEveryMonthWithAStubForZero)
{
    BarChart chart = months();
    EXPECT_EQ(chart.scale().maximum(), 1200);
    EXPECT_EQ(chart.barOf(1, 0, chartSize).height(), 2);
    const QRectF expense = chart.barOf(2, 1, chartSize);
    EXPECT_EQ(expense.height(), 111);
    EXPECT_EQ(colorAt(chart, expense.center()), QColor(255, 0, 0));
    EXPECT_EQ(colorAt(chart, chart.barOf(0, 0, chartSize).center()), QColor(0, 255, 0));
    EXPECT_EQ(tipText(chart, expense.bottomLeft()), u" הוצאות - 3/2024: \u200e700 "_s);
    // A tip's text starts 55.5 px left of the middle of the pair's other bar, its top 16 px above the end of the bar
    // pointed at; it ends 3 px short of the chart's right edge at most, and is not moved on the left.
    const ChartTip tip = chart.tipAt(expense.center(), chartSize).value();
    EXPECT_EQ(tip.anchor,
              QPointF(double(roundHalfEven(chart.barOf(2, 0, chartSize).center().x() - 55.5)), expense.top() - 16));
    EXPECT_EQ(tipBox(tip, {100, 14}, chartSize).topLeft(), tip.anchor);
    EXPECT_EQ(tipBox(tip, {300, 14}, chartSize).right(), chartSize.width() - 3);
    EXPECT_EQ(tipBox({.anchor = {-10, 50}}, {100, 14}, chartSize).left(), -10);
    EXPECT_EQ(tipText(chart, expense.center() - QPointF(0, 60)), "");
    // The pointer's row is rounded; a chart with no months has no bars to point at.
    EXPECT_EQ(tipText(chart, {expense.center().x(), expense.top() - 0.4}), u" הוצאות - 3/2024: \u200e700 "_s);
    EXPECT_EQ(tipText(chart, {expense.center().x(), expense.top() - 0.6}), "");
    EXPECT_EQ(tipText(BarChart{}, expense.center()), "");

    chart.pairs = {{"1/2024", {-1000, -990}}};
    for (const size_t side : {0, 1})
        EXPECT_EQ(chart.barOf(0, side, chartSize).top(), 0) << "a bar hangs from the top edge when zero lies above";
    EXPECT_EQ(colorAt(chart, {chart.barOf(0, 0, chartSize).center().x(), 5}), QColor(0, 255, 0));
    EXPECT_EQ(colorAt(chart, {chart.barOf(0, 1, chartSize).center().x(), 5}), QColor(255, 0, 0));
    EXPECT_EQ(chart.tipAt({chart.barOf(0, 0, chartSize).center().x(), 0}, chartSize).value_or(ChartTip{}).index, 0);
    EXPECT_EQ(tipText(chart, chart.barOf(0, 0, chartSize).center()), u" הכנסות - 1/2024: \u200e-1,000 "_s)
        << "a tip puts the minus before the digits";

    chart.pairs.assign(3, {"x", {5, 5}});
    QStringList edges;
    for (const size_t pair : {0, 1, 2})
        edges << u"%1/%2/%3"_s.arg(chart.barOf(pair, 0, {600, 300}).left())
                     .arg(chart.barOf(pair, 1, {600, 300}).left())
                     .arg(chart.barOf(pair, 1, {600, 300}).right());
    EXPECT_EQ(edges.join(", "), "125/175/225, 274/324/374, 423/473/523") << "each edge is rounded from the one before";

    chart.pairs.assign(300, {"x", {5, 5}});
    EXPECT_NE(colorAt(chart, chart.barOf(150, 0, chartSize).center()), chartInnerColor);
    // However thin, a bar's edges lie on whole pixels.
    const QRectF thin = chart.barOf(151, 1, chartSize);
    EXPECT_EQ(thin.left(), std::floor(thin.left()));
    EXPECT_EQ(thin.right(), std::floor(thin.right()));
}

TEST(PieChartTest, SlicesRunClockwiseFromTheTop)
{
    PieChart chart;
    chart.incomes = {{"לקוחות", 1234.5, 0.125, Qt::yellow}, {"מוסתר", 5, 0, Qt::gray}, {"אחר", 8642, 0.875, Qt::cyan}};
    chart.expenses = {{"שכר", 900, 1, Qt::magenta}};
    // Written from the left, it reads from the right "לקוחות: 1,234.00 (12.5%)".
    EXPECT_EQ(tipText(chart, {620, 60}), " (12.5%) 1,234.00 :לקוחות ");
    EXPECT_EQ(colorAt(chart, {620, 60}), QColor(Qt::yellow));
    EXPECT_EQ(chart.tipAt({580, 60}, chartSize).value().index, 2);
    EXPECT_EQ(tipText(chart, {200, 60}), " (100%) 900.00 :שכר ");
    EXPECT_EQ(tipText(chart, {400, 150}), "");
}

TEST(PieChartTest, ATipIsWrittenInTheCaptionsFontInTheColourOfTheLastTextDrawn)
{
    PieChart chart;
    chart.incomes = {{"לקוחות", 1234.5, 0.125, Qt::yellow}, {"אחר", 8642, 0.875, Qt::cyan}};
    ChartView view;
    view.resize(chartSize);
    showWindow(view);
    // The expenses' label is drawn last, in black; a slice too small for one leaves their red title last.
    for (const auto& [expense, color] : {std::pair{1.0, QColor(Qt::black)}, {0.05, chartRed}}) {
        chart.expenses = {{"שכר", 900, expense, Qt::magenta}};
        view.setChart(chart);
        QTest::mouseMove(view.windowHandle(), {10, 10});
        QTest::mouseMove(view.windowHandle(), {620, 60});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.tipText().isEmpty(); }));
        const ChartTip tip = chart.tipAt({620, 60}, chartSize).value();
        const QRectF box = tipBox(tip, QFontMetricsF(chartCaptionFont()).size(Qt::TextSingleLine, tip.text), chartSize);
        const QImage shot = view.grab().toImage();
        const int y = int(box.center().y());
        EXPECT_EQ(shot.pixelColor(int(box.left()) + 1, y), QColor(Qt::white)) << expense;
        EXPECT_NE(shot.pixelColor(int(box.left()) - 2, y), QColor(Qt::white)) << expense;
        int inked = 0;
        for (int x = int(box.left()); x < int(box.right()); ++x)
            inked += shot.pixelColor(x, y) == color;
        EXPECT_GT(inked, 3) << expense;
    }
}

TEST(PieChartTest, APieOf400By260HasARadiusOf100AndLabelsItsSlicesFromTheirOffsets)
{
    const QSize size{400, 260};
    const auto hasBlackIn = [](const QImage& image, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 60)
                    return true;
            }
        }
        return false;
    };
    PieChart chart;
    chart.incomes = {{"מלא", 100, 1, Qt::yellow}};
    QImage image = chart.toImage(size, 1);
    // The incomes' pie is centred at (300, 130).
    EXPECT_EQ(image.pixelColor(300, 31), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(300, 28), chartOuterColor);
    // "100%" starts 23 pixels left of and 8 above the middle of its slice, half a radius below the centre.
    EXPECT_TRUE(hasBlackIn(image, {277, 172, 4, 14}));
    EXPECT_FALSE(hasBlackIn(image, {268, 165, 8, 25}));

    // Half of a slice of 0.128 is an arc of 40.2 pixels, which is long enough for its label, from (297, 76).
    chart.incomes = {{"קטן", 128, 0.128, Qt::yellow}, {"גדול", 872, 0.872, Qt::cyan}};
    image = chart.toImage(size, 1);
    EXPECT_TRUE(hasBlackIn(image, {297, 76, 6, 14}));
    // The label runs left into the last slice, which is filled after it and covers it there.
    EXPECT_FALSE(hasBlackIn(image, {280, 60, 19, 40}));

    // The slices are filled only: no line parts them or rims the pie.
    chart.incomes = {{"חצי", 1, 0.5, Qt::yellow}, {"חצי", 1, 0.5, Qt::cyan}};
    image = chart.toImage(size, 4);
    EXPECT_EQ(image.pixelColor(1200, 900), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(1199, 900), QColor(Qt::cyan));
    EXPECT_EQ(image.pixelColor(1200, 4 * 31 - 3), QColor(Qt::yellow));

    // A tip's text stands with its top 20 pixels above the middle of its slice's bounds: the first quarter's is (350,
    // 80).
    chart.incomes = {{"רבע", 1, 0.25, Qt::yellow}, {"השאר", 3, 0.75, Qt::cyan}};
    const ChartTip tip = chart.tipAt({340, 90}, size).value();
    EXPECT_EQ(tip.anchor, QPointF(350, 80));
    EXPECT_EQ(tipBox(tip, {60, 15}, size).top(), 80 - 20);
}

TEST(BarChartTest, AGrowingBarEndsOnAWholeRow)
{
    // January's incomes run from row 220 up to row 62; a third of the way they end on row [220 - 0.33 x 158] = 168.
    const BarChart chart = months();
    QImage image(chartSize, QImage::Format_RGB32);
    QPainter painter(&image);
    chart.paint(painter, chartSize, 0.33);
    painter.end();
    const int x = int(chart.barOf(0, 0, chartSize).center().x());
    EXPECT_EQ(image.pixelColor(x, 168), chartGreen);
    EXPECT_EQ(image.pixelColor(x, 167), chartInnerColor);
}

TEST(BarChartTest, AMonthsLabelRisesToEndLeftOfTheMiddleOfItsPair)
{
    const BarChart chart = months();
    const QImage image = chart.toImage(chartSize, 1);
    const QRectF bar = chart.barOf(0, 0, chartSize);
    // The text's top line ends 7 pixels left of the middle; the letters below it reach some 4 pixels further.
    int right = 0;
    for (int y = int(bar.bottom()) + 3; y < chartSize.height(); ++y)
        for (int x = int(bar.right()) - 60; x < int(bar.right()) + 30; ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                right = std::max(right, x);
    EXPECT_GT(right, int(bar.right()) - 10);
    EXPECT_LT(right, int(bar.right()));
}

TEST(BarChartTest, EveryValueLabelStartsFivePixelsFromTheLeftEdge)
{
    const BarChart chart = months();
    const QImage image = chart.toImage(chartSize, 1);
    const int bottom = int(chart.barOf(0, 0, chartSize).bottom());
    const auto inked = [&](int x, int width, int y) {
        int count = 0;
        for (int row = y - 7; row < y + 7; ++row)
            for (int column = x; column < x + width; ++column)
                count += image.pixelColor(column, row).lightness() < 128;
        return count;
    };
    // The "0" of the lowest line is written from the edge, and nothing is written against the axis beside it.
    EXPECT_GT(inked(5, 9, bottom), 5);
    EXPECT_EQ(inked(20, 40, bottom), 0);
}

TEST(ChartViewTest, ARestingPointerShowsATipAndAClickNamesTheItem)
{
    ChartView view;
    view.setChart(months(), ChartView::Appearance::Growing);
    view.resize(chartSize);
    showWindow(view);
    const QPoint bar = months().barOf(2, 1, chartSize).center().toPoint();

    QTest::mouseMove(view.windowHandle(), bar);
    EXPECT_EQ(view.tipText(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.tipText() == u" הוצאות - 3/2024: \u200e700 "_s; }));
    {
        // The box ends three pixels above the bar pointed at, over the pair's other bar.
        const QImage shot = view.grab().toImage();
        const int x = int(months().barOf(2, 0, chartSize).center().x()),
                  top = int(months().barOf(2, 1, chartSize).top());
        EXPECT_EQ(shot.pixelColor(x, top - 5), QColor(Qt::white));
        EXPECT_EQ(shot.pixelColor(x, top - 2), chartInnerColor);
    }
    // Leaving the chart leaves the box; the next move over it takes the box away.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_EQ(view.tipText(), u" הוצאות - 3/2024: \u200e700 "_s);
    QTest::mouseMove(view.windowHandle(), bar + QPoint(1, 0));
    EXPECT_EQ(view.tipText(), "");

    // A pointer that rests beside the bars finds the bar that a new chart puts under it.
    const QPoint above = bar - QPoint(0, 80);
    QTest::mouseMove(view.windowHandle(), above);
    QTest::qWait(400);
    EXPECT_EQ(view.tipText(), "");
    BarChart taller = months();
    taller.pairs[2].values[1] = 1150;
    ASSERT_TRUE(taller.barOf(2, 1, chartSize).contains(above));
    view.setChart(taller);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.tipText() == u" הוצאות - 3/2024: \u200e1,150 "_s; }));

    QSignalSpy clicks(&view, &ChartView::itemClicked);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&view, Qt::LeftButton, {}, bar);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0], 2);
}

TEST(BalanceChartTest, ACreditJustAboveTheScaleLeavesOnlyAThinBlackLineAboveThePlot)
{
    // The scale runs from -9,000 to -7,800; the credit's row, 20, lies within reach of a thick line's edge.
    BalanceChart chart;
    chart.firstDate = day("01/03/2024");
    chart.lines = {{{{-9000, {7790, 0}}, {-8000, {7790, 0}}, {-8500, {7790, 0}}}}};
    const QImage image = chart.toImage({600, 300}, 1);
    for (const int x : {75, 300, 571})
        EXPECT_EQ(image.pixelColor(x, 21), QColor(Qt::black)) << x;
    EXPECT_NE(image.pixelColor(300, 22), chartRed);
}

} // namespace
} // namespace pekova::test
