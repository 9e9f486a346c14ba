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
/// Room kept between the chart's left edge and the widest value label, and the label and the axis.
constexpr double labelMargin = 5;
/// A value label against the axis ends this far left of it.
constexpr double labelGap = 2;
constexpr double labelHeight = 14;
/// Text, axes and grid lines are black.
const QColor inkColor{Qt::black};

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
    : scale_(scale), bottomMargin_(bottomMargin), width_(chartSize.width())
{
    const QFontMetricsF metrics(chartLabelFont());
    const double widestLabel = std::max(metrics.horizontalAdvance(formatChartSum(scale.minimum)),
                                        metrics.horizontalAdvance(formatChartSum(scale.maximum())));
    const double left = std::max(leftMargin, std::ceil(widestLabel + 2 * labelMargin));
    area_ = QRectF(left, topMargin, std::max(1.0, chartSize.width() - rightMargin - left),
                   std::max(1, chartSize.height() - topMargin - bottomMargin));
}

double Plot::yOf(double value) const
{
    return area_.bottom() - (value - scale_.minimum) / (scale_.maximum() - scale_.minimum) * area_.height();
}

void Plot::drawScale(QPainter& painter, const QString& caption, ValueLabels valueLabels) const
{
    painter.setPen(inkColor);
    painter.setFont(chartCaptionFont());
    // The caption starts 55 pixels left of the plot's middle, its top 5 pixels from the chart's, and moves left only
    // as far as it must to end within the chart.
    const double captionWidth = painter.fontMetrics().horizontalAdvance(caption);
    const double captionLeft = double(roundHalfEven(area_.width() / 2 + area_.left() - 55));
    painter.drawText(QRectF(std::max(0.0, std::min(captionLeft, width_ - captionWidth)), 5, captionWidth, labelHeight),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextDontClip | Qt::TextForceRightToLeft,
                     caption);

    painter.setFont(chartLabelFont());
    painter.setPen(QPen(inkColor, 1, Qt::SolidLine, Qt::FlatCap));
    const bool isFromTheEdge = valueLabels == ValueLabels::FromTheEdge;
    for (int level = 0; level <= ValueScale::intervals; ++level) {
        const double value = scale_.minimum + level * scale_.step;
        const double row = double(roundHalfEven(yOf(value)));
        // The lowest level is the bottom axis, drawn over what lies on it.
        if (level > 0)
            painter.drawLine(QPointF(area_.left(), row + 0.5), QPointF(area_.right(), row + 0.5));
        // Each label's top stands 7 pixels above its level's row.
        if (isFromTheEdge)
            painter.drawText(QRectF(labelMargin, row - 7, area_.left(), labelHeight),
                             Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextDontClip,
                             formatChartSum(value));
        else
            painter.drawText(QRectF(0, row - 7, area_.left() - labelGap, labelHeight),
                             Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextDontClip,
                             formatChartSum(value));
    }
}

void Plot::drawAxes(QPainter& painter) const
{
    // The bottom axis covers the columns from the plot's left to its right edge, both included; the left axis the
    // rows from the bottom up to the one below the top, where the top grid line lies.
    painter.setPen(QPen(inkColor, 1, Qt::SolidLine, Qt::FlatCap));
    const double x = sharp(area_.left());
    const double y = sharp(yOf(scale_.minimum));
    painter.drawLine(QPointF(area_.right() + 1, y), QPointF(area_.left(), y));
    painter.drawLine(QPointF(x, y + 0.5), QPointF(x, area_.top() + 1));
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
    painter.setPen(inkColor);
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
