#pragma once

#include "platform/Literals.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <optional>

class QPainter;

namespace pekova {

/// What a chart says about the item under the pointer.
struct ChartTip {
    QString text;
    /// Where given a text top, the tip's text is centred over this point with its top that far above it; where not,
    /// its text starts here.
    QPointF anchor;
    /// Which point, pair or slice it is, within its line or pie.
    int index = 0;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    std::optional<double> textTop;
    /// The charts' label font where not given.
    std::optional<QFont> font;
    QColor color = Qt::black;
};

/// Where a tip stands in a chart of the given size: its text alone, on white. A centred tip keeps 3 pixels from the
/// chart's left edge and reaches its right edge at most; one that starts at its anchor ends 3 pixels short of the right
/// edge at most.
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
