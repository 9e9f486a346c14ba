#pragma once

#include "charts/BalanceZones.h"
#include "charts/Chart.h"
#include "charts/Plot.h"

#include <QDate>

namespace pekova {

struct BalancePoint {
    double balance = 0;
    ChartCredit credit;
};

/// One account's balances, a point for each day.
struct BalanceLine {
    std::vector<BalancePoint> points;
    /// Only separate lines have a name and a colour.
    QString name;
    QColor color;
};

/// Balances by date: one line coloured by its credit zones, or a line for each bank.
class BalanceChart : public Chart {
public:
    enum class Style { SingleFile, MergedTotal, SeparateLines };

    QString caption;
    Style style = Style::SingleFile;
    QDate firstDate;
    /// All of one length.
    std::vector<BalanceLine> lines;
    /// Marked in black and in red, when they lie among the chart's days.
    std::optional<QDate> currentDate;
    std::optional<QDate> resetDate;
    bool hasWhiteBackground = false;

    ValueScale scale() const;
    QPointF positionOf(int day, QSize size, size_t line = 0) const;
    /// The tip's index is the day, counted from firstDate.
    std::optional<ChartTip> tipAt(QPointF position, QSize size) const override;

private:
    int dayCount() const;
    Plot plotFor(QSize size) const;
    double xOf(const Plot& plot, double day) const;
    QPointF pointOf(const Plot& plot, int day, double value) const;
    QString tipText(const BalanceLine& line, int day) const;

    void draw(QPainter& painter, QSize size, double growth) const override;
    void drawDates(QPainter& painter, const Plot& plot) const;
    void drawCreditLines(QPainter& painter, const Plot& plot) const;
    void drawMarker(QPainter& painter, const Plot& plot, std::optional<QDate> date, const QColor& color) const;
    void drawZonedLine(QPainter& painter, const Plot& plot) const;
    void drawSeparateLines(QPainter& painter, const Plot& plot) const;
};

} // namespace pekova
