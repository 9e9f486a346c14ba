#include "charts/Chart.h"

#include <QBuffer>
#include <QPainter>

namespace pekova {

QRectF tipBox(const ChartTip& tip, QSizeF text, QSize chartSize)
{
    constexpr double edge = 3;
    QRectF box({}, text + (tip.textTop ? QSizeF(14, 2) : QSizeF(14, 8)));
    box.moveLeft(std::max(edge, std::min(tip.anchor.x() - box.width() / 2, chartSize.width() - box.width() - edge)));
    if (tip.textTop)
        box.moveTop(tip.anchor.y() - *tip.textTop - 1);
    else
        box.moveTop(std::max(edge, tip.anchor.y() - box.height() - tip.lift));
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
