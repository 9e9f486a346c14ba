#include "charts/BalanceChart.h"

#include "core/Amounts.h"
#include "core/Dates.h"

#include <QPainter>

namespace pekova {

namespace {

constexpr int topMargin = 22;
constexpr int bottomMargin = 45;
constexpr int dateLabelCount = 15;
/// A point is found within five pixels: a squared distance of 25.
constexpr qint64 hoverReach = 25;
constexpr double leastDotDistance = 5;
/// A point's marker is four pixels wide, drawn with the three-pixel pen of its zone.
constexpr double dotRadius = 2;
constexpr double dotPenWidth = 3;
constexpr double creditLineWidth = 3;

QColor colorOf(ChartZone zone)
{
    switch (zone) {
    case ChartZone::AboveZero:
        return chartGreen;
    case ChartZone::WithinCredit:
        return Qt::black;
    case ChartZone::WithinDatedCredit:
        return chartPurple;
    case ChartZone::BeyondCredit:
        break;
    }
    return chartRed;
}

QColor darkened(const QColor& color, int by)
{
    return {std::max(0, color.red() - by), std::max(0, color.green() - by), std::max(0, color.blue() - by)};
}

QPen roundPen(const QColor& color, double width)
{
    return {color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

/// Points lie on whole pixels; a line drawn through the middle of its pixels covers them alone.
QPointF centreOf(QPointF pixel)
{
    return pixel + QPointF(0.5, 0.5);
}

/// A file's credit as it stands, with no grouping.
QString plainLimitText(double credit)
{
    // Adding zero turns a negative zero into a plain one.
    return QString::number(-credit + 0.0, 'g', 15);
}

QString wholeLimitText(double credit)
{
    return QString::number(-roundHalfEven(credit));
}

} // namespace

int BalanceChart::dayCount() const
{
    return lines.empty() ? 0 : int(lines.front().points.size());
}

ValueScale BalanceChart::scale() const
{
    if (dayCount() == 0)
        return {};
    double lowest = lines.front().points.front().balance;
    double highest = lowest;
    for (const BalanceLine& line : lines) {
        for (const BalancePoint& point : line.points) {
            lowest = std::min(lowest, point.balance);
            highest = std::max(highest, point.balance);
        }
    }
    return ValueScale::covering(lowest, highest);
}

Plot BalanceChart::plotFor(QSize size) const
{
    return {size, topMargin, bottomMargin, scale()};
}

double BalanceChart::xOf(const Plot& plot, double day) const
{
    return plot.area().left() + day * plot.area().width() / std::max(1, dayCount() - 1);
}

QPointF BalanceChart::pointOf(const Plot& plot, int day, double value) const
{
    return {double(roundHalfEven(xOf(plot, day))), double(roundHalfEven(plot.yOf(value)))};
}

QPointF BalanceChart::positionOf(int day, QSize size, size_t line) const
{
    return pointOf(plotFor(size), day, lines.at(line).points.at(size_t(day)).balance);
}

std::optional<ChartTip> BalanceChart::tipAt(QPointF position, QSize size) const
{
    const Plot plot = plotFor(size);
    std::optional<ChartTip> tip;
    qint64 nearest = hoverReach + 1;
    for (const BalanceLine& line : lines) {
        for (int day = 0; day < int(line.points.size()); ++day) {
            const QPointF point = pointOf(plot, day, line.points[size_t(day)].balance);
            const qint64 distance = roundHalfEven(QPointF::dotProduct(point - position, point - position));
            if (distance < nearest) {
                nearest = distance;
                // The text's top stands 16 px above the point, so that the point itself stays in sight.
                tip = {.text = tipText(line, day),
                       .anchor = point,
                       .index = day,
                       .direction = Qt::LeftToRight,
                       .textTop = 16};
            }
        }
    }
    return tip;
}

QString BalanceChart::tipText(const BalanceLine& line, int day) const
{
    const auto& [balance, credit] = line.points[size_t(day)];
    // A blank stands on either side of the name, even when there is none, and of the sum. The left-to-right mark
    // keeps the date from joining a Hebrew name's direction.
    QString text = u" "_s + (line.name.isEmpty() ? QString() : line.name + u"\u200e"_s) + u" "_s;
    text += formatDateShort(firstDate.addDays(day)) + u": "_s + u" "_s + formatChartSum(balance) + u" "_s;
    if (style == Style::MergedTotal)
        return text + u" MergedCredit: "_s + wholeLimitText(credit.main);
    // A bank's own credits are written as the sums are; a file's as they stand.
    const auto limitText = [&](double limit) {
        return style == Style::SeparateLines ? formatChartSum(-limit) : plainLimitText(limit);
    };
    text += u" Credit1: "_s + limitText(credit.main);
    // A day with no dated credit still names it, as 0, beside a main credit.
    if (limitText(credit.dated) != limitText(credit.main))
        text += u" Credit2: "_s + limitText(credit.dated);
    return text;
}

void BalanceChart::draw(QPainter& painter, QSize size, double) const
{
    painter.setPen(QColor(196, 205, 214));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF({}, size).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    const Plot plot = plotFor(size);
    if (!hasWhiteBackground)
        painter.fillRect(plot.area(), chartInnerColor);
    if (dayCount() == 0)
        return;
    plot.drawScale(painter, caption);
    // The zero line lies over the credit lines, the axes over both, the balance over all, and the dates over what
    // reaches below the plot.
    if (style != Style::SeparateLines)
        drawCreditLines(painter, plot);
    plot.drawZeroLine(painter);
    plot.drawAxes(painter);
    if (style == Style::SeparateLines) {
        drawSeparateLines(painter, plot);
    } else {
        drawMarker(painter, plot, currentDate, Qt::black);
        drawMarker(painter, plot, resetDate, chartRed);
        drawZonedLine(painter, plot);
    }
    drawDates(painter, plot);
}

void BalanceChart::drawDates(QPainter& painter, const Plot& plot) const
{
    // Spread evenly over the plot's width, each naming the day nearest to its place, however few the days are, and
    // starting 18 pixels left of its place and 30 below the axis.
    std::vector<std::pair<QPointF, QString>> labels;
    for (int label = 0; label < dateLabelCount; ++label) {
        const qint64 day = roundHalfEven(double(label) * (dayCount() - 1) / (dateLabelCount - 1));
        const double place = plot.area().left() + label * plot.area().width() / (dateLabelCount - 1);
        labels.emplace_back(QPointF(double(roundHalfEven(place - 18)), plot.area().bottom() + 30),
                            formatDateShort(firstDate.addDays(day)));
    }
    plot.drawLabels(painter, labels);
}

void BalanceChart::drawCreditLines(QPainter& painter, const Plot& plot) const
{
    const std::vector<BalancePoint>& points = lines.front().points;
    const QRectF& area = plot.area();
    const ValueScale& scale = plot.scale();
    const bool isMainLineShown = style == Style::SingleFile && scale.contains(-points.front().credit.main);
    if (style == Style::SingleFile && -points.front().credit.main > scale.maximum()) {
        // The whole chart lies below the credit line: a thin line just above the plot says so, in its place.
        const double y = area.top() - 0.5;
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }

    for (int day = 1; day < dayCount(); ++day) {
        const ChartCredit from = points[size_t(day - 1)].credit;
        const ChartCredit to = points[size_t(day)].credit;
        // A sloped credit is drawn where some of it lies within the scale; the main credit only when it does.
        const bool isWithin = (-from.main < scale.maximum() || -to.main < scale.maximum()) &&
                              (-from.main > scale.minimum || -to.main > scale.minimum);
        if (style == Style::MergedTotal ? isWithin : isMainLineShown) {
            painter.save();
            painter.setClipRect(area.adjusted(0, -1, 0, 1), Qt::IntersectClip);
            painter.setPen(roundPen(from.dated == 0 ? chartRed : chartPurple, creditLineWidth));
            painter.drawLine(centreOf(pointOf(plot, day - 1, -from.main)), centreOf(pointOf(plot, day, -to.main)));
            painter.restore();
        }
        // The dated credit, like the balance, is drawn whole where it leaves the scale at one end.
        // A dated credit that falls on the row of the main one at either end is left to the main line.
        const auto sameRow = [&](int at, double dated, double main) {
            return pointOf(plot, at, -dated).y() == pointOf(plot, at, -main).y();
        };
        const bool isDatedOutside = (-from.dated >= scale.maximum() && -to.dated >= scale.maximum()) ||
                                    (-from.dated <= scale.minimum && -to.dated <= scale.minimum);
        if (from.dated != 0 && !isDatedOutside && !sameRow(day - 1, from.dated, from.main) &&
            !sameRow(day, to.dated, to.main)) {
            painter.setPen(roundPen(chartRed, creditLineWidth));
            painter.drawLine(centreOf(pointOf(plot, day - 1, -from.dated)), centreOf(pointOf(plot, day, -to.dated)));
        }
    }
}

void BalanceChart::drawMarker(QPainter& painter, const Plot& plot, std::optional<QDate> date, const QColor& color) const
{
    const qint64 day = date ? firstDate.daysTo(*date) : -1;
    if (day < 0 || day >= dayCount())
        return;
    // From the bottom row up to the one below the top, over the axis and under the top grid line.
    const double x = double(roundHalfEven(xOf(plot, double(day)))) + 0.5;
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x, plot.area().bottom() + 1), QPointF(x, plot.area().top() + 1));
}

void BalanceChart::drawZonedLine(QPainter& painter, const Plot& plot) const
{
    // The zones are told by the rows that the points and the credits fall on, as the line is drawn: counted in rows
    // above the row of zero, a point on that row is at zero whatever its amount.
    const auto rowOf = [&](double value) { return double(roundHalfEven(plot.yOf(value))); };
    const double zeroRow = rowOf(0);
    const auto inRows = [&](double value) { return zeroRow - rowOf(value); };
    const auto creditInRows = [&](ChartCredit credit) {
        return ChartCredit{-inRows(-credit.main), credit.dated != 0 ? -inRows(-credit.dated) : 0};
    };
    const std::vector<BalancePoint>& points = lines.front().points;
    for (int day = 1; day < dayCount(); ++day) {
        const BalancePoint& from = points[size_t(day - 1)];
        const BalancePoint& to = points[size_t(day)];
        const QLineF segment(centreOf(pointOf(plot, day - 1, from.balance)), centreOf(pointOf(plot, day, to.balance)));
        // Each piece ends where the segment crosses a boundary, on the whole pixel nearest to that.
        const auto cut = [&](double end) {
            const QPointF exact = segment.pointAt(end) - QPointF(0.5, 0.5);
            return end >= 1 ? segment.p2()
                            : centreOf({double(roundHalfEven(exact.x())), double(roundHalfEven(exact.y()))});
        };
        QPointF start = segment.p1();
        for (const ZonePiece& piece : splitByZones(inRows(from.balance), creditInRows(from.credit), inRows(to.balance),
                                                   creditInRows(to.credit))) {
            painter.setPen(roundPen(colorOf(piece.zone), 3));
            const QPointF end = cut(piece.end);
            painter.drawLine(start, end);
            start = end;
        }
    }

    // A single day has no step between points, and so no markers.
    if (dayCount() < 2 || xOf(plot, 1) - xOf(plot, 0) < leastDotDistance)
        return;
    painter.setBrush(Qt::white);
    for (int day = 0; day < dayCount(); ++day) {
        const BalancePoint& point = points[size_t(day)];
        painter.setPen(QPen(colorOf(chartZoneOf(inRows(point.balance), creditInRows(point.credit))), dotPenWidth));
        painter.drawEllipse(centreOf(pointOf(plot, day, point.balance)), dotRadius, dotRadius);
    }
}

void BalanceChart::drawSeparateLines(QPainter& painter, const Plot& plot) const
{
    // Three strokes, each thinner and lighter than the one below it, keep a pale colour visible.
    for (const auto& [width, darkness] : {std::pair{5, 95}, {3, 45}, {1, 0}}) {
        for (const BalanceLine& line : lines) {
            painter.setPen(roundPen(darkened(line.color, darkness), width));
            // A line of one day has no stroke.
            QPointF previous = centreOf(pointOf(plot, 0, line.points.at(0).balance));
            for (int day = 1; day < int(line.points.size()); ++day) {
                const QPointF point = centreOf(pointOf(plot, day, line.points[size_t(day)].balance));
                painter.drawLine(previous, point);
                previous = point;
            }
        }
    }
}

} // namespace pekova
