#pragma once

#include "charts/Chart.h"

#include <vector>

namespace pekova {

struct PieSlice {
    QString name;
    double amount = 0;
    /// Its part of the pie, from 0 to 1. A slice without a positive share is not drawn.
    double share = 0;
    QColor color;
};

/// The incomes' pie on the right and the expenses' pie on the left. Slices run clockwise from the top.
class PieChart : public Chart {
public:
    std::vector<PieSlice> incomes;
    std::vector<PieSlice> expenses;

    std::optional<ChartTip> tipAt(QPointF position, QSize size) const override;

private:
    void draw(QPainter& painter, QSize size, double growth) const override;
};

} // namespace pekova
