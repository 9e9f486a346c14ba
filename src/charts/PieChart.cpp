#include "charts/PieChart.h"

#include "charts/Plot.h"
#include "core/Amounts.h"

#include <QPainter>
#include <QPainterPath>

#include <numbers>

namespace pekova {

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
constexpr double titleHeight = 30;
constexpr double leastLabelledArc = 80;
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

std::array<Pie, 2> piesOf(const PieChart& chart, QSize size)
{
    constexpr double gap = 4;
    const double quarter = size.width() / 4.0;
    const double middle = size.height() / 2.0;
    const double radius = std::max(1.0, std::min(quarter - gap, middle - titleHeight));
    return {{{chart.incomes, u"הכנסות"_s, incomesTitleColor, {3 * quarter, middle}, radius},
             {chart.expenses, u"הוצאות"_s, chartRed, {quarter, middle}, radius}}};
}

QString percentOf(double share)
{
    return QString::number(double(roundHalfEven(share * 1000)) / 10) + u'%';
}

void drawCentered(QPainter& painter, QPointF center, const QString& text)
{
    painter.drawText(QRectF(center - QPointF(1, 1), QSizeF(2, 2)), Qt::AlignCenter | Qt::TextDontClip, text);
}

} // namespace

std::optional<ChartTip> PieChart::tipAt(QPointF position, QSize size) const
{
    std::optional<ChartTip> tip;
    for (const Pie& pie : piesOf(*this, size)) {
        pie.forEachSlice([&](const PieSlice& slice, double start) {
            if (tip || !pie.pathOf(start, slice.share).contains(position))
                return;
            const QString sum = formatSum(double(roundHalfEven(slice.amount)));
            // Read from the right: the name, the sum, the share.
            tip = {u"%1: %2 (%3)"_s.arg(slice.name, sum, percentOf(slice.share)), pie.middleOf(start, slice.share),
                   int(&slice - pie.slices.data())};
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
        drawCentered(painter, {pie.center.x(), titleHeight / 2}, pie.title);

        painter.setPen(QPen(Qt::white, 1));
        pie.forEachSlice([&](const PieSlice& slice, double start) {
            painter.setBrush(slice.color);
            painter.drawPath(pie.pathOf(start, slice.share));
        });
        pie.forEachSlice([&](const PieSlice& slice, double start) {
            if (pie.radius * fullTurn * slice.share <= leastLabelledArc)
                return;
            const bool isDark = qGray(slice.color.rgb()) < 110;
            painter.setPen(isDark ? Qt::white : Qt::black);
            drawCentered(painter, pie.middleOf(start, slice.share), percentOf(slice.share));
        });
    }
}

} // namespace pekova
