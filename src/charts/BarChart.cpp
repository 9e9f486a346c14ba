#include "charts/BarChart.h"

#include "core/Amounts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace pekova {

namespace {

constexpr int topMargin = 30;
constexpr int bottomMargin = 80;
/// A bar that would end on the bottom axis is still this long, so that it can be seen and pointed at.
constexpr double leastLength = 2;

} // namespace

ValueScale BarChart::scale() const
{
    if (pairs.empty())
        return {};
    double lowest = 0;
    double highest = pairs.front().values.front();
    for (const BarPair& pair : pairs) {
        lowest = std::min(lowest, std::ranges::min(pair.values));
        highest = std::max(highest, std::ranges::max(pair.values));
    }
    return ValueScale::covering(lowest, highest);
}

Plot BarChart::plotFor(QSize size) const
{
    return {size, topMargin, bottomMargin, scale()};
}

QRectF BarChart::barOf(size_t pair, size_t side, QSize size) const
{
    return barOf(plotFor(size), pair, side);
}

QRectF BarChart::barOf(const Plot& plot, size_t pair, size_t side, double growth) const
{
    // Every pair takes three slots, a gap and its two bars, and one more gap ends the plot.
    const QRectF& area = plot.area();
    const double slot = area.width() / double(3 * pairs.size() + 1);
    // Every edge lies on a whole pixel, also where that makes thin bars uneven: a pair's first edge is rounded from
    // its place, and each edge after it from the one before.
    double left = double(roundHalfEven(area.left() + double(3 * pair + 1) * slot));
    for (size_t bar = 0; bar < side; ++bar)
        left = double(roundHalfEven(left + slot));
    const double right = double(roundHalfEven(left + slot));

    // When zero lies above the scale, the bars reach down from the top edge of the picture.
    const double base = double(roundHalfEven(plot.yOf(0)));
    double end = double(roundHalfEven(plot.yOf(pairs.at(pair).values.at(side))));
    if (end == area.bottom())
        end -= leastLength;
    // A growing bar ends on a whole row too.
    const double grown = double(roundHalfEven((end - base) * growth + base));
    const QRectF bar = QRectF(left, base, right - left, grown - base).normalized();
    const double top = std::max(0.0, bar.top());
    return {bar.left(), top, bar.width(), std::max(0.0, bar.bottom() - top)};
}

std::optional<ChartTip> BarChart::tipAt(QPointF position, QSize size) const
{
    const Plot plot = plotFor(size);
    for (size_t pair = 0; pair < pairs.size(); ++pair) {
        for (size_t side = 0; side < series.size(); ++side) {
            const QRectF bar = barOf(plot, pair, side);
            // The pointer's row is the whole pixel it rounds to.
            const double row = double(roundHalfEven(position.y()));
            if (bar.left() <= position.x() && position.x() < bar.right() && bar.top() <= row && row <= bar.bottom()) {
                // The sum is written as the axis writes it, minus first; the left-to-right mark keeps that minus
                // before the digits in the Hebrew line, where it would otherwise be drawn to their right. A blank
                // stands at either end of the line.
                const QString text = u" %1 - %2: \u200e%3 "_s.arg(series[side].name, pairs[pair].label,
                                                                  formatChartSum(pairs[pair].values[side]));
                // The tip stands over the other bar of the pair, so that it hides nothing of the one pointed at: its
                // text starts half a tip's width (111 pixels) left of that bar's middle, and its top stands a tip's
                // height (13 pixels) and 3 more above where the bar pointed at ends.
                const QRectF other = barOf(plot, pair, 1 - side);
                const double end = pairs[pair].values[side] < 0 ? bar.bottom() : bar.top();
                const QPointF start(double(roundHalfEven(other.center().x() - 111.0 / 2)),
                                    double(roundHalfEven(end - 13 - 3)));
                return ChartTip{.text = text, .anchor = start, .index = int(pair)};
            }
        }
    }
    return std::nullopt;
}

void BarChart::draw(QPainter& painter, QSize size, double growth) const
{
    const Plot plot = plotFor(size);
    painter.fillRect(QRect({}, size), outerColor);
    painter.fillRect(plot.area(), innerColor);
    if (pairs.empty())
        return;
    plot.drawScale(painter, caption, Plot::ValueLabels::FromTheEdge);
    plot.drawZeroLine(painter);
    plot.drawAxes(painter);

    // Each month's label rises towards the middle of its pair and ends some 7 pixels left of it.
    const QFontMetricsF metrics(chartSlantedFont());
    std::vector<std::pair<QPointF, QString>> labels;
    for (size_t pair = 0; pair < pairs.size(); ++pair) {
        for (size_t side = 0; side < series.size(); ++side)
            painter.fillRect(barOf(plot, pair, side, growth), series[side].color);
        const double rise = metrics.horizontalAdvance(pairs[pair].label) * std::numbers::sqrt2 / 2;
        labels.emplace_back(QPointF(double(roundHalfEven(barOf(plot, pair, 0).right() - rise - 7)),
                                    double(roundHalfEven(plot.area().bottom() + 3 + rise))),
                            pairs[pair].label);
    }
    plot.drawLabels(painter, labels);
}

} // namespace pekova
