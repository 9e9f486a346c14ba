#include "view/SearchedGrid.h"

#include "ledger/CellText.h"

namespace pekova {

bool isSearchable(LedgerColumn column)
{
    return column >= LedgerColumn::Kind && column <= LedgerColumn::Comment;
}

SearchedColumn searchedColumn(LedgerColumn column)
{
    using enum SearchedColumn::Content;
    const auto content = column == LedgerColumn::Kind   ? Kind
                         : column == LedgerColumn::Type ? Type
                         : isDateColumn(column)         ? Date
                         : isAmountColumn(column)       ? Amount
                                                        : Text;
    return {toInt(column), content, columnHeader(column)};
}

int SearchedLedger::rowCount() const
{
    return session_.rows().count();
}

std::vector<SearchedColumn> SearchedLedger::columns() const
{
    std::vector<SearchedColumn> shown;
    for (const LedgerColumn column : dataColumns) {
        if (isSearchable(column) && session_.isColumnShown(column))
            shown.push_back(searchedColumn(column));
    }
    return shown;
}

QString SearchedLedger::text(GridPlace place) const
{
    return cellText(session_, {place.row, static_cast<LedgerColumn>(place.column)});
}

GridPlace SearchedLedger::cursor() const
{
    return {session_.cursor().row, toInt(session_.cursor().column)};
}

bool SearchedLedger::moveTo(GridPlace place)
{
    return session_.moveTo({place.row, static_cast<LedgerColumn>(place.column)});
}

bool SearchedLedger::holdsLine(int row) const
{
    return session_.rows().lineAt(row);
}

std::optional<int> SearchedLedger::typeNum(int row) const
{
    return session_.rows().lineAt(row)->typeNum;
}

bool SearchedLedger::isBelowReset(int row) const
{
    return holdsLine(row) && !session_.isHistory(session_.rows().lineAt(row)->date);
}

bool SearchedLedger::isLinked(int row) const
{
    return session_.linkMarks().isLinked(*session_.rows().lineAt(row));
}

} // namespace pekova
