#include "ledger/ui/GridPainters.h"

#include "ledger/ui/GridView.h"
#include "widgets/Theme.h"

#include <QPainter>

namespace pekova {

namespace {

constexpr int textMargin = 3;
constexpr int minimumShrunkPixels = 9;
constexpr int headerHeight = 30;

QColor colourOr(const QVariant& value, QColor fallback)
{
    return value.isValid() ? value.value<QColor>() : fallback;
}

void paintHeaderCell(QPainter& painter, const QRect& rect, QColor background)
{
    painter.fillRect(rect, background);
    painter.setPen(theme::border);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
}

void paintTriangle(QPainter& painter, QPointF tip, QPointF towardsBase)
{
    const QPointF across = towardsBase.transposed();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::accent);
    painter.drawPolygon(QPolygonF({tip, tip + towardsBase + across, tip + towardsBase - across}));
}

} // namespace

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool standsOut = standout_.cell.isValid() && index == standout_.cell;
    painter->fillRect(option.rect,
                      standsOut ? standout_.background : colourOr(index.data(Qt::BackgroundRole), theme::surface));
    const QString text = index.data().toString();
    if (text.isEmpty())
        return;
    QFont font = option.font;
    font.setBold(index.data(GridView::boldRole).toBool());
    const QRect room = option.rect.adjusted(textMargin, 0, -textMargin, 0);
    if (index.data(GridView::shrinksRole).toBool()) {
        while (font.pixelSize() > minimumShrunkPixels &&
               QFontMetrics(font).elidedText(text, Qt::ElideRight, room.width()) != text)
            font.setPixelSize(font.pixelSize() - 1);
    }
    painter->setFont(font);
    painter->setPen(standsOut ? standout_.text : colourOr(index.data(Qt::ForegroundRole), theme::text));
    auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    painter->drawText(room, int(alignment) | Qt::TextSingleLine | Qt::TextForceRightToLeft,
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
}

QSize CellPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {option.fontMetrics.horizontalAdvance(index.data().toString()) + 4 * textMargin, GridView::rowPixels};
}

ColumnHeaders::ColumnHeaders(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
}

void ColumnHeaders::setSortArrow(int column, bool isAscending)
{
    sortColumn_ = column;
    isAscending_ = isAscending;
    viewport()->update();
}

QSize ColumnHeaders::sizeHint() const
{
    return {0, headerHeight};
}

void ColumnHeaders::paintSection(QPainter* painter, const QRect& rect, int column) const
{
    const bool isSorted = column == sortColumn_;
    paintHeaderCell(*painter, rect, isSorted ? theme::selection : theme::header);
    QFont bold = parentWidget()->font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(theme::text);
    const QString text = model()->headerData(column, Qt::Horizontal).toString();
    painter->drawText(rect, Qt::AlignCenter, painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
    if (!isSorted)
        return;
    const QPointF top(rect.center().x() + 1, rect.top() + 2);
    const QPointF height(0, 4);
    isAscending_ ? paintTriangle(*painter, top, height) : paintTriangle(*painter, top + height, -height);
}

RowSelector::RowSelector(QTableView* grid) : QHeaderView(Qt::Vertical, grid), grid_(grid)
{
    setMinimumSectionSize(GridView::rowPixels);
    setDefaultSectionSize(GridView::rowPixels);
    setSectionResizeMode(Fixed);
}

QSize RowSelector::sizeHint() const
{
    return {GridView::selectorWidth, 0};
}

void RowSelector::paintSection(QPainter* painter, const QRect& rect, int row) const
{
    paintHeaderCell(*painter, rect,
                    colourOr(model()->headerData(row, Qt::Vertical, Qt::BackgroundRole), theme::header));
    if (const QString text = model()->headerData(row, Qt::Vertical).toString(); !text.isEmpty()) {
        QFont bold = parentWidget()->font();
        bold.setBold(true);
        painter->save();
        painter->setFont(bold);
        painter->setPen(theme::text);
        painter->setClipRect(rect);
        painter->drawText(rect, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextDontClip, text);
        painter->restore();
    }
    if (row == grid_->currentIndex().row())
        paintTriangle(*painter, QRectF(rect).center() - QPointF(2, 0), QPointF(5, 0));
}

} // namespace pekova
