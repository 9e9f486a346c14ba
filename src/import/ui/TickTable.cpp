#include "import/ui/TickTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>

namespace pekova {
namespace {

/// Draws a tick box in the middle of its cell.
class CentredTick : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant state = index.data(Qt::CheckStateRole);
        if (!state.isValid())
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        QStyleOptionViewItem box = cell;
        box.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget);
        box.rect.moveCenter(option.rect.center());
        box.state = (box.state & ~QStyle::State_HasFocus) |
                    (state.value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    }
};

} // namespace

QTableWidget* makeTickTable(const QString& name, const QStringList& titles, int wideColumn, int tickColumns,
                            TickHandler handler)
{
    QTableWidget* table = makeRowTable(name, titles, wideColumn);
    for (int column = 0; column < tickColumns; ++column) {
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        table->setItemDelegateForColumn(column, new CentredTick(table));
    }
    if (!handler)
        handler = [table](int row, int column) { setTicked(*table, row, column, !isTicked(*table, row, column)); };
    QObject::connect(table, &QTableWidget::cellClicked, table, [=](int row, int column) {
        if (column < tickColumns)
            handler(row, column);
    });
    const auto tickCurrent = [=] {
        if (table->currentRow() >= 0)
            handler(table->currentRow(), table->currentColumn() < tickColumns ? table->currentColumn() : 0);
    };
    new QShortcut(Qt::Key_Space, table, tickCurrent, Qt::WidgetShortcut);
    return table;
}

void keepTitlesWhole(QTableWidget& table)
{
    QHeaderView* header = table.horizontalHeader();
    header->ensurePolished();
    int width = 2 * table.frameWidth() + table.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < header->count(); ++column) {
        const int title = header->sectionSizeHint(column);
        if (header->sectionResizeMode(column) == QHeaderView::Interactive && header->sectionSize(column) < title)
            header->resizeSection(column, title);
        width += header->sectionResizeMode(column) == QHeaderView::Stretch ? title : header->sectionSize(column);
    }
    table.setMinimumWidth(width);
}

void setLaidOutWidths(QTableWidget& table, const std::vector<std::pair<int, int>>& twipsByColumn)
{
    QHeaderView* header = table.horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setFixedHeight(pixelsOfTwips(500));
    const QAbstractItemView& cells = table;
    const QFontMetrics& metrics = header->fontMetrics();
    for (const auto& [column, twips] : twipsByColumn) {
        const QString title = table.horizontalHeaderItem(column)->text();
        const int margins = header->sectionSizeHint(column) - metrics.horizontalAdvance(title);
        int longestWord = 0;
        for (const QString& word : title.split(u' '))
            longestWord = std::max(longestWord, metrics.horizontalAdvance(word) + margins);
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        table.setColumnWidth(column, std::max({pixelsOfTwips(twips), cells.sizeHintForColumn(column), longestWord}));
    }
}

void addTickRow(QTableWidget& table, const QList<bool>& ticks, const QStringList& texts)
{
    const int row = table.rowCount();
    table.insertRow(row);
    for (int column = 0; column < table.columnCount(); ++column) {
        auto* item = new QTableWidgetItem(texts.value(column - ticks.size()));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (column < ticks.size())
            item->setCheckState(ticks[column] ? Qt::Checked : Qt::Unchecked);
        else
            item->setToolTip(item->text().trimmed().toHtmlEscaped());
        table.setItem(row, column, item);
    }
}

bool isTicked(const QTableWidget& table, int row, int column)
{
    return table.item(row, column)->checkState() == Qt::Checked;
}

void setTicked(QTableWidget& table, int row, int column, bool ticked)
{
    table.item(row, column)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

std::vector<int> tickedRows(const QTableWidget& table)
{
    std::vector<int> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (isTicked(table, row))
            rows.push_back(row);
    }
    return rows;
}

} // namespace pekova
