#include "ledger/ui/LedgerModel.h"

#include "ledger/CellColours.h"
#include "ledger/CellText.h"
#include "ledger/LedgerSession.h"
#include "ledger/ui/GridView.h"

namespace pekova {

LedgerModel::LedgerModel(const LedgerSession& session, QObject* parent) : QAbstractTableModel(parent), session_(session)
{
    connect(&session, &LedgerSession::aboutToRearrange, this, &LedgerModel::beginResetModel);
    connect(&session, &LedgerSession::rearranged, this, &LedgerModel::endResetModel);
}

int LedgerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : session_.rows().count();
}

int LedgerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ledgerColumnCount;
}

QVariant LedgerModel::data(const QModelIndex& index, int role) const
{
    const Cell cell{index.row(), LedgerColumn(index.column())};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(session_, cell);
    case Qt::ToolTipRole:
        return toolTip(cell);
    case Qt::ForegroundRole:
        return cellColours(session_, cell).text;
    case Qt::BackgroundRole:
        return cellColours(session_, cell).background;
    case GridView::boldRole:
        return isCellBold(session_, cell);
    case Qt::TextAlignmentRole:
        // The name of a subtracting line stands as a line's texts do.
        if (cell.column == LedgerColumn::Link && session_.policy().isBudgetDetails)
            return int(cellAlignment(cell.column) | Qt::AlignTop);
        return int(cellAlignment(cell.column));
    default:
        return {};
    }
}

QString LedgerModel::toolTip(Cell cell) const
{
    // While a new line is typed, the kind and the balance are not looked up: the tip stays as it was.
    const bool isLookedUp = cell.column == LedgerColumn::Kind || cell.column == LedgerColumn::Balance;
    if (!isLookedUp || !session_.pendingRow() || !session_.rows().lineAt(cell.row))
        lastToolTip_ = cellToolTip(session_, cell);
    return lastToolTip_;
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return LedgerColumn(section) == LedgerColumn::Balance && !session_.policy().showsBalances
                   ? QString()
                   : columnHeader(LedgerColumn(section));
    if (orientation == Qt::Vertical && role == Qt::BackgroundRole && session_.rows().isMarked(section))
        return markedRowColour;
    // The strip holds, behind four blanks, the line's place among the lines that were read.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        if (const auto index = session_.rows().indexAt(section))
            return u"    "_s + QString::number(*index);
    return {};
}

} // namespace pekova
