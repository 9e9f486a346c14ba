#include "charts/Chart.h"

#include "core/Amounts.h"

#include <QBuffer>
#include <QPainter>

namespace pekova {

QRectF tipBox(const ChartTip& tip, QSizeF text, QSize chartSize)
{
    constexpr double edge = 3;
    QRectF box(tip.anchor, text);
    if (tip.textTop) {
        const double left = double(roundHalfEven(tip.anchor.x() - text.width() / 2));
        box.moveTo(std::min(std::max(left, edge), chartSize.width() - text.width()), tip.anchor.y() - *tip.textTop);
    } else {
        box.moveLeft(std::min(tip.anchor.x(), chartSize.width() - text.width() - edge));
    }
    return box;
}

void Chart::paint(QPainter& painter, QSize size, double growth) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRect({}, size), Qt::IntersectClip);
    // Time and numbers run left to right; Hebrew texts ask for their own direction.
    painter.setLayoutDirection(Qt::LeftToRight);
    draw(painter, size, growth);
    painter.restore();
}

QImage Chart::toImage(QSize size, int dotsPerPixel) const
{
    QImage image(size * dotsPerPixel, QImage::Format_RGB32);
    image.setDevicePixelRatio(dotsPerPixel);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, size);
    return image;
}

QString Chart::toDataUrl(QSize size) const
{
    QBuffer png;
    toImage(size).save(&png, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.data().toBase64());
}

} // namespace pekova
