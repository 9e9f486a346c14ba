#pragma once

#include "charts/ValueScale.h"

#include <QColor>
#include <QFont>
#include <QRectF>

class QPainter;

namespace pekova {

inline const QColor chartGreen{0, 255, 0};
inline const QColor chartRed{255, 0, 0};
inline const QColor chartPurple{130, 0, 255};
inline const QColor chartOuterColor{229, 229, 255};
inline const QColor chartInnerColor{233, 248, 255};

QFont chartCaptionFont();
QFont chartLabelFont();
/// The font of the labels under a chart's axis.
QFont chartSlantedFont();

/// A whole amount, grouped, with its minus sign in front.
QString formatChartSum(double value);

/// The area between the axes of a line or bar chart.
class Plot {
public:
    Plot(QSize chartSize, int topMargin, int bottomMargin, ValueScale scale);

    const QRectF& area() const { return area_; }
    const ValueScale& scale() const { return scale_; }
    double yOf(double value) const;

    enum class ValueLabels {
        /// Against the axis, all of them however low the plot.
        AgainstTheAxis,
        /// All of them, each starting 5 pixels from the chart's left edge.
        FromTheEdge
    };
    /// The caption, the value labels and the grid.
    void drawScale(QPainter& painter, const QString& caption,
                   ValueLabels valueLabels = ValueLabels::AgainstTheAxis) const;
    /// The bottom and the left axis, drawn over the lines beneath them.
    void drawAxes(QPainter& painter) const;
    void drawZeroLine(QPainter& painter) const;
    /// Labels that rise at 45 degrees from where their text starts.
    void drawLabels(QPainter& painter, const std::vector<std::pair<QPointF, QString>>& labels) const;

private:
    ValueScale scale_;
    int bottomMargin_;
    double width_;
    QRectF area_;
};

} // namespace pekova
