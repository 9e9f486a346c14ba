#include "ledger/ui/ColumnSizer.h"

#include "ledger/LedgerSession.h"
#include "ledger/ui/GridView.h"

#include <QEvent>
#include <QHeaderView>

namespace pekova {

namespace {

constexpr int linkMarkWidth = 16;
constexpr int linkCaptionWidth = 170;
constexpr int narrowestStretchedDetails = 120;

} // namespace

ColumnSizer::ColumnSizer(LedgerSession& session, GridView& grid)
    : QObject(&grid), session_(session), grid_(grid), applied_(ledgerColumnCount)
{
    grid.viewport()->installEventFilter(this);
    grid.horizontalHeader()->viewport()->installEventFilter(this);
    connect(&session, &LedgerSession::columnsChanged, this, &ColumnSizer::apply);
    connect(&session, &LedgerSession::rearranged, this, &ColumnSizer::apply);
    apply();
}

bool ColumnSizer::eventFilter(QObject* watched, QEvent* event)
{
    // The type comes first: other events still arrive while the grid is being destroyed.
    if (event->type() == QEvent::Resize && watched == grid_.viewport() && session_.columns().stretchesDetails())
        apply();
    if (event->type() == QEvent::MouseButtonRelease && watched != grid_.viewport())
        keepDraggedWidths();
    return false;
}

void ColumnSizer::apply()
{
    const ColumnLayout& layout = session_.columns();
    const int link = session_.policy().isBudgetDetails ? linkCaptionWidth : linkMarkWidth;
    const auto widthOf = [&](LedgerColumn column) {
        const int wanted = column == LedgerColumn::Link
                               ? link
                               : (layout.width(column) * session_.policy().fontPixels + ColumnLayout::fontPixels / 2) /
                                     ColumnLayout::fontPixels;
        return session_.isColumnShown(column) ? wanted : 0;
    };
    int room = grid_.viewport()->width();
    for (int column = 0; column < ledgerColumnCount; ++column)
        room -= applied_[column] = widthOf(LedgerColumn(column));
    if (layout.stretchesDetails() && session_.isColumnShown(LedgerColumn::Details))
        applied_[toInt(LedgerColumn::Details)] = std::max(room, narrowestStretchedDetails);

    for (int column = 0; column < ledgerColumnCount; ++column) {
        grid_.setColumnHidden(column, applied_[column] == 0);
        if (applied_[column] != 0)
            grid_.setColumnWidth(column, applied_[column]);
    }
    grid_.horizontalHeader()->setSectionResizeMode(GridView::linkColumn, QHeaderView::Fixed);
}

void ColumnSizer::keepDraggedWidths()
{
    ColumnLayout layout = session_.columns();
    bool wasDragged = false;
    for (const auto column : dataColumns) {
        if (const int width = grid_.columnWidth(toInt(column)); width != applied_[toInt(column)]) {
            layout.setWidth(column, width * ColumnLayout::fontPixels / session_.policy().fontPixels);
            wasDragged = true;
        }
    }
    if (wasDragged)
        session_.setColumns(layout);
}

} // namespace pekova
