#include "ledger/ui/LedgerMouse.h"

#include "ledger/ChangeGate.h"
#include "ledger/LedgerSession.h"
#include "ledger/ui/CellEditing.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerPane.h"

namespace pekova {

LedgerMouse::LedgerMouse(LedgerPane& pane, CellEditing& editing)
    : QObject(&pane), pane_(pane), session_(pane.session()), editing_(editing)
{
    const GridView* grid = &pane.grid();
    connect(grid, &GridView::cellPressed, this, &LedgerMouse::pressed);
    connect(grid, &GridView::cellClicked, this, &LedgerMouse::clicked);
    connect(grid, &GridView::cellDoubleClicked, this, &LedgerMouse::doubleClicked);
    connect(grid, &GridView::rowsSwept, this, &LedgerMouse::swept);
    connect(grid, &GridView::headerClicked, this, &LedgerMouse::headerClicked);
    connect(grid, &GridView::scrolledByUser, this, [this] { session_.leaveCell(); });
    connect(grid, &GridView::menuRequested, this, [this](QPoint position) {
        const bool isOnMarks = std::exchange(wasPressOnMarkedRow_, false);
        if (!wasPressRefused_ && !isOnMarks && !session_.pendingRow())
            emit pane_.menuRequested(position);
    });
    connect(&session_, &LedgerSession::cursorMoved, this, [this] { wasPressRefused_ = false; });
}

bool LedgerMouse::isCurrent(int row, int column) const
{
    return !wasPressRefused_ && session_.cursor() == Cell{row, LedgerColumn(column)};
}

void LedgerMouse::pressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The budget's details name the subtracting lines in the link column, where the cursor may go.
    const bool marksRows =
        column == GridView::selectorColumn || (column == GridView::linkColumn && !session_.policy().isBudgetDetails);
    // A right click on the strip of a marked row keeps the marks that a menu would clear, and so opens none.
    wasPressOnMarkedRow_ = button == Qt::RightButton && column == GridView::selectorColumn &&
                           modifiers != Qt::ControlModifier && session_.rows().isMarked(row);
    if (wasPressOnMarkedRow_)
        return;
    // While a new line is being typed a right press moves nothing and opens no menu: the line waits on its row, neither
    // stored nor asked about.
    if (button == Qt::RightButton && session_.pendingRow()) {
        pane_.grid().setFocus();
        return;
    }
    // The strip of row numbers holds no cell, so its row is entered in the cursor's column; the link column is a cell,
    // which the budget's details do not enter.
    const bool isOnStrip = column == GridView::selectorColumn;
    const Cell target{row, isOnStrip ? session_.cursor().column : LedgerColumn(column)};
    const bool entersCell = column != GridView::linkColumn || !session_.policy().isBudgetDetails;
    // A line being typed waits for the marks, which the release sets, and is stored or asked about after them.
    const bool marksFirst = isOnStrip && button == Qt::LeftButton && marksRows && session_.pendingRow() &&
                            !session_.policy().isBudgetDetails;
    wasPressRefused_ = !(marksFirst   ? session_.leaveCell()
                         : entersCell ? session_.moveTo(target)
                                      : session_.pointAt(target));
    if (!wasPressRefused_ && session_.policy().isBudgetDetails)
        pane_.rememberClickedLine();
    pane_.grid().setFocus();
    if (wasPressRefused_ || button != Qt::LeftButton || (marksRows && modifiers == Qt::ControlModifier))
        return;
    if (column == GridView::linkColumn && modifiers == Qt::ShiftModifier)
        emit pane_.requested(LedgerPane::Request::ClearLinkMarks);
    else
        session_.unmarkAll();
}

void LedgerMouse::clicked(int row, int column)
{
    if (column != toInt(LedgerColumn::Type) || !isCurrent(row, column))
        return;
    // The line of the balance moved to history is asked about before the file's access is looked at.
    const Line* line = session_.currentLine();
    if (line && !session_.isWritable() && line->detail == historyBalanceDetail)
        confirmsChangingSystemLine(session_.services().prompts);
    else
        editing_.start(EditWay::TypeClick);
}

void LedgerMouse::doubleClicked(int row, int column)
{
    const Line* line = session_.currentLine();
    if (!line || !isCurrent(row, column) || !session_.isWritable())
        return;
    if (line->isSummary && LedgerColumn(column) == LedgerColumn::Confirm && session_.policy().opensDetails)
        emit pane_.requested(LedgerPane::Request::SummaryDetails);
    else if (line->isBudget && !line->isSummary && isAmountColumn(LedgerColumn(column)) &&
             session_.policy().opensDetails)
        emit pane_.requested(LedgerPane::Request::BudgetDetails);
    else
        editing_.start(EditWay::DoubleClick);
}

void LedgerMouse::swept(int column, int from, int to)
{
    if (wasPressRefused_ || session_.policy().isBudgetDetails)
        return;
    const auto [first, last] = std::minmax(from, to);
    // The cursor goes back to the row the sweep started from, whichever way it ran: after the marks, when a line is
    // being typed, once that is stored.
    const Cell start{from, session_.cursor().column};
    if (column == GridView::selectorColumn && session_.pendingRow()) {
        if (session_.toggleMarks(first, last))
            session_.moveTo(start);
        return;
    }
    if (!session_.moveTo(start))
        return;
    if (column == GridView::selectorColumn)
        session_.toggleMarks(first, last);
    else
        emit pane_.linkColumnSwept(first, last);
}

void LedgerMouse::headerClicked(int column)
{
    const auto clicked = LedgerColumn(column);
    if (clicked == LedgerColumn::Selector) {
        if (session_.leaveCell() && !session_.policy().isBudgetDetails)
            session_.markAll();
    } else if (clicked == LedgerColumn::Link) {
        // The cursor stays on its row, which comes to the top.
        emit pane_.requested(LedgerPane::Request::ClearLinkMarks);
        pane_.grid().setTopRow(std::max(session_.cursor().row, 0));
    } else if (clicked != LedgerColumn::Balance && !session_.policy().isReconciling) {
        const SortOrder order = session_.rows().view().sort;
        if (session_.sortLines({clicked, clicked != order.column || !order.isAscending})) {
            // Through a filter the sorted list starts afresh at its first line.
            if (const auto first = session_.rows().lineRowFrom(0, 1); first && session_.rows().isFiltered())
                session_.moveTo({*first, session_.cursor().column});
            pane_.grid().setTopRow(session_.cursor().row);
        }
    }
    pane_.grid().setFocus();
}

} // namespace pekova
