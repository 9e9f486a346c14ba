#pragma once

#include "charts/Chart.h"
#include "charts/Plot.h"

#include <array>
#include <vector>

namespace pekova {

struct BarPair {
    QString label;
    std::array<double, 2> values{};
};

/// Two bars for each label: incomes against expenses, or one period against another.
class BarChart : public Chart {
public:
    struct Series {
        /// Opens the tips of its bars.
        QString name;
        QColor color;
    };

    QString caption;
    std::vector<BarPair> pairs;
    /// The left and the right bar of every pair.
    std::array<Series, 2> series{{{u"הכנסות"_s, chartGreen}, {u"הוצאות"_s, chartRed}}};
    QColor outerColor = chartOuterColor;
    QColor innerColor = chartInnerColor;

    ValueScale scale() const;
    QRectF barOf(size_t pair, size_t side, QSize size) const;
    std::optional<ChartTip> tipAt(QPointF position, QSize size) const override;

private:
    Plot plotFor(QSize size) const;
    QRectF barOf(const Plot& plot, size_t pair, size_t side, double growth = 1) const;
    void draw(QPainter& painter, QSize size, double growth) const override;
};

} // namespace pekova
