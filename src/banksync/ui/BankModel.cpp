#include "banksync/ui/BankModel.h"

#include "banksync/Reconciliation.h"
#include "core/Amounts.h"
#include "ledger/CellColours.h"
#include "ledger/CellText.h"
#include "widgets/Theme.h"

namespace pekova {

namespace {

constexpr QColor afterTargetColour{192, 192, 192};

} // namespace

QString bankRowText(const BankRow& row, LedgerColumn column)
{
    switch (column) {
    case LedgerColumn::Date:
        return formatDate(row.date);
    case LedgerColumn::Confirm:
        return row.confirm;
    case LedgerColumn::Details:
        return row.description;
    case LedgerColumn::In:
        return formatSum(row.in);
    case LedgerColumn::Out:
        return formatSum(row.out);
    case LedgerColumn::Balance:
        return formatSum(row.balance);
    default:
        return {};
    }
}

int BankModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(sync_.bankRows().size());
}

int BankModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ledgerColumnCount;
}

void BankModel::cellLeft(const QModelIndex& index)
{
    if (index.isValid() && LedgerColumn(index.column()) == LedgerColumn::Balance &&
        leftBalances_.insert(index.row()).second)
        emit dataChanged(index, index, {Qt::BackgroundRole});
}

void BankModel::forgetLeftCells()
{
    if (std::exchange(leftBalances_, {}).empty())
        return;
    const int balance = toInt(LedgerColumn::Balance);
    emit dataChanged(index(0, balance), index(rowCount() - 1, balance), {Qt::BackgroundRole});
}

QColor BankModel::background(int row, LedgerColumn column) const
{
    // Once left, striped as the ledger's balances are: the first row, like the first line, is the brighter yellow.
    if (column == LedgerColumn::Balance)
        return leftBalances_.contains(row) && row % 2 == 0 ? balanceStripeColour : notedColour;
    const LinkState state = sync_.links().stateOfRow(row);
    const QDate date = sync_.bankRows()[row].date;
    if (state == LinkState::None && date > sync_.targetDate())
        return afterTargetColour;
    if (state != LinkState::None)
        return linkColour(state);
    // A row that a change of the target date coloured again is white in its mark cell too.
    return column == LedgerColumn::Link && date <= sync_.earliestTargetDate() ? linkColour(state) : theme::surface;
}

QVariant BankModel::data(const QModelIndex& index, int role) const
{
    const auto column = LedgerColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (column == LedgerColumn::Link)
            return linkText(sync_.links().stateOfRow(index.row()));
        return bankRowText(sync_.bankRows()[index.row()], column);
    case Qt::ForegroundRole:
        return theme::text;
    case Qt::BackgroundRole:
        return background(index.row(), column);
    case Qt::TextAlignmentRole:
        // The mark stands in the middle of its cell, and every other text at the right and the top, the dates too.
        return column == LedgerColumn::Link ? int(Qt::AlignHCenter)
                                            : int(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    default:
        return {};
    }
}

QVariant BankModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    using enum LedgerColumn;
    const auto column = LedgerColumn(section);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (column == Details)
        return u"פירוט"_s;
    return column == Date || column == Confirm || column == Balance || isAmountColumn(column) ? columnHeader(column)
                                                                                              : QString();
}

} // namespace pekova
