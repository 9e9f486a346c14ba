#include "charts/Plot.h"

#include "core/Amounts.h"
#include "platform/Literals.h"

#include <QLocale>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace pekova {

namespace {

constexpr double leftMargin = 75;
constexpr double rightMargin = 28;
constexpr double labelGap = 5;
constexpr double labelHeight = 14;
const QColor textColor{33, 43, 54};
const QColor gridColor{0, 0, 0, 40};

QFont chartFont(int pixels)
{
    QFont font(QStringList{u"Liberation Sans"_s, u"Arial"_s});
    font.setPixelSize(pixels);
    return font;
}

/// The middle of the row of pixels that a position rounds to, where a thin line is sharp.
double sharp(double y)
{
    return double(roundHalfEven(y)) + 0.5;
}

} // namespace

QFont chartCaptionFont()
{
    QFont font = chartFont(15);
    font.setBold(true);
    return font;
}

QFont chartLabelFont()
{
    return chartFont(12);
}

QString formatChartSum(double value)
{
    // Adding zero turns a negative zero into a plain one.
    return QLocale(QLocale::English).toString(std::round(value) + 0.0, 'f', 0);
}

Plot::Plot(QSize chartSize, int topMargin, int bottomMargin, ValueScale scale)
    : scale_(scale), bottomMargin_(bottomMargin)
{
    const QFontMetricsF metrics(chartLabelFont());
    const double widestLabel = std::max(metrics.horizontalAdvance(formatChartSum(scale.minimum)),
                                        metrics.horizontalAdvance(formatChartSum(scale.maximum())));
    const double left = std::max(leftMargin, std::ceil(widestLabel + 2 * labelGap));
    area_ = QRectF(left, topMargin, std::max(1.0, chartSize.width() - rightMargin - left),
                   std::max(1, chartSize.height() - topMargin - bottomMargin));
}

double Plot::yOf(double value) const
{
    return area_.bottom() - (value - scale_.minimum) / (scale_.maximum() - scale_.minimum) * area_.height();
}

void Plot::drawScale(QPainter& painter, const QString& caption, ValueLabels valueLabels) const
{
    painter.setPen(textColor);
    painter.setFont(chartCaptionFont());
    painter.drawText(QRectF(area_.left(), 0, area_.width(), area_.top()),
                     Qt::AlignCenter | Qt::TextDontClip | Qt::TextForceRightToLeft, caption);

    painter.setFont(chartLabelFont());
    const bool isFromTheEdge = valueLabels == ValueLabels::FromTheEdge;
    for (int level = 0; level <= ValueScale::intervals; ++level) {
        const double value = scale_.minimum + level * scale_.step;
        const double y = sharp(yOf(value));
        // The lowest level is the bottom axis, drawn over what lies on it.
        if (level > 0) {
            painter.setPen(gridColor);
            painter.drawLine(QPointF(area_.left(), y), QPointF(area_.right(), y));
        }
        painter.setPen(textColor);
        if (isFromTheEdge)
            painter.drawText(QRectF(5, y - 7, area_.left(), labelHeight),
                             Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop, formatChartSum(value));
        else
            painter.drawText(QRectF(0, y - labelHeight / 2, area_.left() - labelGap, labelHeight),
                             Qt::AlignRight | Qt::AlignVCenter, formatChartSum(value));
    }
}

void Plot::drawAxes(QPainter& painter) const
{
    // Each axis ends at the plot's edge, short of the line above it.
    QPen pen(textColor);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const double x = sharp(area_.left());
    const double y = sharp(yOf(scale_.minimum));
    painter.drawLine(QPointF(area_.right(), y), QPointF(x, y));
    painter.drawLine(QPointF(x, y), QPointF(x, area_.top()));
}

void Plot::drawZeroLine(QPainter& painter) const
{
    if (!scale_.contains(0))
        return;
    // Three pixels of black, centred on the row of zero.
    const double y = sharp(yOf(0));
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(area_.left(), y), QPointF(area_.right(), y));
}

QFont chartSlantedFont()
{
    return chartFont(11);
}

void Plot::drawLabels(QPainter& painter, const std::vector<std::pair<QPointF, QString>>& labels) const
{
    painter.setFont(chartSlantedFont());
    painter.setPen(textColor);
    const double ascent = painter.fontMetrics().ascent();
    for (const auto& [start, text] : labels) {
        painter.save();
        painter.translate(start);
        painter.rotate(-45);
        painter.drawText(QPointF(0, ascent), text);
        painter.restore();
    }
}

} // namespace pekova
