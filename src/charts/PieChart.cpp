#include "charts/PieChart.h"

#include "charts/Plot.h"
#include "core/Amounts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <numbers>

namespace pekova {

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
constexpr int titleHeight = 30;
/// A slice is labelled when half its arc is longer than this.
constexpr double leastLabelledHalfArc = 40;
/// From the middle of a slice's label to the top left of its text, and from a pie's centre to its title's.
constexpr QPointF labelOffset{-23, -8};
constexpr QPointF titleOffset{-20, 0};
constexpr double titleTop = 10;
/// Darker than the bars' green, for text on the pale background.
constexpr QColor incomesTitleColor{0, 170, 0};

/// One pie in its place. Angles are fractions of a turn, clockwise from the top.
struct Pie {
    const std::vector<PieSlice>& slices;
    QString title;
    QColor titleColor;
    QPointF center;
    double radius;

    QPointF middleOf(double start, double share) const
    {
        const double angle = (start + share / 2) * fullTurn;
        return center + QPointF(std::sin(angle), -std::cos(angle)) * radius / 2;
    }

    bool isLabelled(double share) const { return radius * std::numbers::pi * share > leastLabelledHalfArc; }

    QPainterPath pathOf(double start, double share) const
    {
        const QRectF circle(center - QPointF(radius, radius), QSizeF(radius, radius) * 2);
        QPainterPath path;
        if (share >= 1) {
            path.addEllipse(circle);
            return path;
        }
        path.moveTo(center);
        path.arcTo(circle, 90 - start * 360, -share * 360);
        path.closeSubpath();
        return path;
    }

    void forEachSlice(const std::function<void(const PieSlice&, double start)>& visit) const
    {
        double start = 0;
        for (const PieSlice& slice : slices) {
            if (slice.share > 0) {
                visit(slice, start);
                start += slice.share;
            }
        }
    }
};

/// On whole pixels: the incomes centred at three quarters of the width, the expenses at one quarter.
std::array<Pie, 2> piesOf(const PieChart& chart, QSize size)
{
    const auto whole = [](double value) { return double(roundHalfEven(value)); };
    const double middle = whole(size.height() / 2.0);
    const double radius = std::max(1.0, std::min(whole(size.width() / 4.0), whole(size.height() / 2.0 - titleHeight)));
    return {{{chart.incomes, u"הכנסות"_s, incomesTitleColor, {whole(3 * size.width() / 4.0), middle}, radius},
             {chart.expenses, u"הוצאות"_s, chartRed, {whole(size.width() / 4.0), middle}, radius}}};
}

QString percentOf(double share)
{
    return QString::number(double(roundHalfEven(share * 1000)) / 10) + u'%';
}

void drawFrom(QPainter& painter, QPointF topLeft, const QString& text)
{
    painter.drawText(QRectF(topLeft, QSizeF(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

QPointF wholePixels(QPointF point)
{
    return {double(roundHalfEven(point.x())), double(roundHalfEven(point.y()))};
}

} // namespace

std::optional<ChartTip> PieChart::tipAt(QPointF position, QSize size) const
{
    const auto pies = piesOf(*this, size);
    // The tip takes the colour of the last text drawn: a label of the expenses, or else their title.
    const bool isLastTextALabel = std::ranges::any_of(
        pies.back().slices, [&](const PieSlice& slice) { return pies.back().isLabelled(slice.share); });
    std::optional<ChartTip> tip;
    for (const Pie& pie : pies) {
        pie.forEachSlice([&](const PieSlice& slice, double start) {
            if (tip || !pie.pathOf(start, slice.share).contains(position))
                return;
            const QString sum = formatSum(double(roundHalfEven(slice.amount)));
            // From the left, in the captions' font: the share, the sum and the name, a blank after each and before the
            // share. Read from the right: "name: sum (share)".
            // The text's top stands 20 px above the middle of the slice's bounds.
            tip = {.text = u" (%1) %2 :%3 "_s.arg(percentOf(slice.share), sum, slice.name),
                   .anchor = pie.pathOf(start, slice.share).boundingRect().center(),
                   .index = int(&slice - pie.slices.data()),
                   .direction = Qt::LeftToRight,
                   .textTop = 20,
                   .font = chartCaptionFont(),
                   .color = isLastTextALabel ? QColor(Qt::black) : pies.back().titleColor};
        });
    }
    return tip;
}

void PieChart::draw(QPainter& painter, QSize size, double) const
{
    painter.fillRect(QRect({}, size), chartOuterColor);
    painter.setFont(chartCaptionFont());
    for (const Pie& pie : piesOf(*this, size)) {
        painter.setPen(pie.titleColor);
        drawFrom(painter, QPointF(pie.center.x(), titleTop) + titleOffset, pie.title);

        // Each slice is labelled before the next is filled, which covers any of the label that runs into it.
        pie.forEachSlice([&](const PieSlice& slice, double start) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(slice.color);
            painter.drawPath(pie.pathOf(start, slice.share));
            if (!pie.isLabelled(slice.share))
                return;
            painter.setPen(Qt::black);
            drawFrom(painter, wholePixels(pie.middleOf(start, slice.share) + labelOffset), percentOf(slice.share));
        });
    }
}

} // namespace pekova
