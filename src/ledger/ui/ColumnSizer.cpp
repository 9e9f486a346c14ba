#include "ledger/ui/ColumnSizer.h"

#include "ledger/LedgerSession.h"
#include "ledger/ui/GridView.h"

#include <QEvent>
#include <QHeaderView>

namespace pekova {

namespace {

/// The reconciliation's link column is 11 pixels wide; the budget details write their captions in it.
constexpr int linkMarkWidth = 11;
constexpr int linkCaptionWidth = 170;

} // namespace

ColumnSizer::ColumnSizer(LedgerSession& session, GridView& grid)
    : QObject(&grid), session_(session), grid_(grid), applied_(ledgerColumnCount)
{
    grid.horizontalHeader()->viewport()->installEventFilter(this);
    connect(&session, &LedgerSession::columnsChanged, this, &ColumnSizer::apply);
    connect(&session, &LedgerSession::rearranged, this, &ColumnSizer::apply);
    apply();
}

bool ColumnSizer::eventFilter(QObject*, QEvent* event)
{
    // A border that the user let go of gives its column a width of its own.
    if (event->type() == QEvent::MouseButtonRelease)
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
    for (int column = 0; column < ledgerColumnCount; ++column)
        applied_[column] = widthOf(LedgerColumn(column));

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
