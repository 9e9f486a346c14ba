#include "widgets/Style.h"

#include "widgets/Icons.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>

namespace pekova {
namespace {

constexpr int indicatorSize = 17;

/// Qt aligns by a text's own direction, which would send numbers and Latin names to the left of a Hebrew form.
template <typename Widget>
void keepToTheRight(QWidget* candidate)
{
    auto* widget = qobject_cast<Widget*>(candidate);
    if (widget && widget->isRightToLeft() && (widget->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeading)
        widget->setAlignment((widget->alignment() & Qt::AlignVertical_Mask) | Qt::AlignRight | Qt::AlignAbsolute);
}

void drawIndicator(const QStyleOption& option, QPainter& painter, bool round)
{
    const bool marked = option.state & (QStyle::State_On | QStyle::State_NoChange);
    const bool enabled = option.state & QStyle::State_Enabled;
    const QColor ink = enabled ? theme::accent : theme::border;
    const double side = std::min({option.rect.width(), option.rect.height(), indicatorSize}) - 1;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(option.rect).center());
    painter.setPen(marked || !enabled || (option.state & QStyle::State_MouseOver) ? ink : theme::disabledText);
    painter.setBrush(marked ? ink : enabled ? theme::surface : theme::window);
    const double radius = round ? side / 2 : 3;
    painter.drawRoundedRect(QRectF(-side / 2, -side / 2, side, side), radius, radius);

    painter.setPen(QPen(theme::surface, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(theme::surface);
    if (marked && round)
        painter.drawEllipse(QPointF(), 2.2, 2.2);
    else if (option.state & QStyle::State_NoChange)
        painter.drawLine(QPointF(-4, 0), QPointF(4, 0));
    else if (marked)
        painter.drawPolyline(QPolygonF({{-4, 0.3}, {-1.3, 3}, {4, -3}}));
    painter.restore();
}

} // namespace

Style::Style() : QProxyStyle(u"Fusion"_s) {}

void Style::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    keepToTheRight<QLabel>(widget);
    keepToTheRight<QLineEdit>(widget);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const
{
    if (element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck)
        drawIndicator(*option, *painter, false);
    else if (element == PE_IndicatorRadioButton)
        drawIndicator(*option, *painter, true);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int Style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return indicatorSize;
    case PM_ButtonIconSize:
    case PM_SmallIconSize:
        return 18;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
        return theme::spacing;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* result) const
{
    switch (hint) {
    case SH_ComboBox_Popup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    case SH_UnderlineShortcut:
    case SH_ItemView_ActivateItemOnSingleClick:
        return false;
    case SH_FormLayoutLabelAlignment:
        return Qt::AlignLeading | Qt::AlignVCenter;
    case SH_FormLayoutFieldGrowthPolicy:
        return QFormLayout::AllNonFixedFieldsGrow;
    default:
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

QIcon Style::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    static const std::map<StandardPixmap, QString> glyphs = {
        {SP_DirIcon, "folder"},
        {SP_DirHomeIcon, "home"},
        {SP_FileIcon, "description"},
        {SP_ComputerIcon, "computer"},
        {SP_DriveHDIcon, "storage"},
        {SP_ArrowBack, "arrow_forward"},
        {SP_ArrowForward, "arrow_back"},
        {SP_ArrowLeft, "chevron_left"},
        {SP_ArrowRight, "chevron_right"},
        {SP_FileDialogToParent, "arrow_upward"},
        {SP_FileDialogNewFolder, "create_new_folder"},
        {SP_FileDialogListView, "view_module"},
        {SP_FileDialogDetailedView, "view_list"},
        {SP_LineEditClearButton, "close"},
    };
    const auto glyph = glyphs.find(which);
    return glyph == glyphs.end() ? QProxyStyle::standardIcon(which, option, widget) : glyphIcon(glyph->second);
}

} // namespace pekova
