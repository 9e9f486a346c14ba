#include "widgets/Icons.h"

#include <QFontMetrics>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace pekova {
namespace {

constexpr int designSize = 48;

QFont iconFont()
{
    QFont font(u"Material Icons"_s);
    font.setPixelSize(designSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

/// The font turns a glyph's name into the glyph, as a ligature.
void paintGlyph(QPainter& painter, const QRectF& area, const QString& name, QColor colour)
{
    QPainterPath path;
    path.addText(-designSize / 2.0, designSize / 2.0, iconFont(), name);
    const double scale = std::min(area.width(), area.height()) / designSize;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.fillPath(path, colour);
    painter.restore();
}

class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(QString name, QColor colour) : name_(std::move(name)), colour_(colour) {}

    QIconEngine* clone() const override { return new GlyphEngine(name_, colour_); }

    void paint(QPainter* painter, const QRect& area, QIcon::Mode mode, QIcon::State) override
    {
        const QColor colour = mode == QIcon::Disabled ? theme::disabledText
                              : mode == QIcon::Active ? colour_.lighter(115)
                                                      : colour_;
        paintGlyph(*painter, area, name_, colour);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap& pixmap = painted_[{size.width(), size.height(), mode}];
        if (pixmap.isNull() && !size.isEmpty()) {
            pixmap = QPixmap(size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            paint(&painter, pixmap.rect(), mode, state);
        }
        return pixmap;
    }

private:
    QString name_;
    QColor colour_;
    std::map<std::tuple<int, int, QIcon::Mode>, QPixmap> painted_;
};

} // namespace

QIcon glyphIcon(const QString& name, QColor colour)
{
    return name.isEmpty() ? QIcon() : QIcon(new GlyphEngine(name, colour));
}

bool hasGlyph(const QString& name)
{
    return QFontMetrics(iconFont()).horizontalAdvance(name) == designSize;
}

QPixmap applicationPicture(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, side);
    shade.setStops({{0, theme::accentHover}, {1, theme::accentDark}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(pixmap.rect(), side * 0.22, side * 0.22);
    const double inset = side * 0.16;
    paintGlyph(painter, QRectF(pixmap.rect()).adjusted(inset, inset, -inset, -inset), u"insights"_s, theme::surface);
    return pixmap;
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int side : {32, 64, 128})
        icon.addPixmap(applicationPicture(side));
    return icon;
}

} // namespace pekova
