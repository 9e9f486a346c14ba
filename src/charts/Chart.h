#pragma once

#include "platform/Literals.h"

#include <QImage>

#include <optional>

class QPainter;

namespace pekova {

/// What a chart says about the item under the pointer.
struct ChartTip {
    QString text;
    /// The tip stands above this point.
    QPointF anchor;
    /// Which point, pair or slice it is, within its line or pie.
    int index = 0;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    /// How far above the anchor the tip's box ends.
    double lift = 7;
    /// Where given, the tip's text stands with its top this far above the anchor, in a box one pixel wider, even
    /// where that runs past the chart's top.
    std::optional<double> textTop;
};

/// Where a tip's box stands in a chart of the given size, around its text of the given size: centred over its anchor
/// and within the chart's width.
QRectF tipBox(const ChartTip& tip, QSizeF text, QSize chartSize);

/// A chart's data, and how it is drawn at any size: in a ChartView, or as a picture for print.
class Chart {
public:
    virtual ~Chart() = default;

    /// Growth runs from 0 to 1 while the chart appears.
    void paint(QPainter& painter, QSize size, double growth = 1) const;
    virtual std::optional<ChartTip> tipAt(QPointF position, QSize size) const = 0;

    /// Laid out for the size, with as many dots to a pixel as paper needs.
    QImage toImage(QSize size, int dotsPerPixel = 3) const;
    /// The picture as a data: address, for an img element.
    QString toDataUrl(QSize size) const;

private:
    virtual void draw(QPainter& painter, QSize size, double growth) const = 0;
};

} // namespace pekova
