#include "view/SearchedGrid.h"

#include "core/Amounts.h"
#include "ledger/CellText.h"

namespace pekova {

bool isSearchable(LedgerColumn column)
{
    return column >= LedgerColumn::Kind && column <= LedgerColumn::Comment;
}

SearchedColumn searchedColumn(LedgerColumn column)
{
    using enum SearchedColumn::Content;
    const auto content = column == LedgerColumn::Kind      ? Kind
                         : column == LedgerColumn::Type    ? Type
                         : column == LedgerColumn::Weekday ? Weekday
                         : isDateColumn(column)            ? Date
                         : isAmountColumn(column)          ? Amount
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

bool SearchedLedger::contains(GridPlace place, const QString& sought) const
{
    const Line* line = session_.rows().lineAt(place.row);
    const QString* kept = line ? keptText(*line, static_cast<LedgerColumn>(place.column)) : nullptr;
    return kept ? kept->contains(sought) : text(place).contains(sought);
}

GridPlace SearchedLedger::cursor() const
{
    return {session_.cursor().row, toInt(session_.cursor().column)};
}

bool SearchedLedger::moveTo(GridPlace place)
{
    return session_.moveTo({place.row, static_cast<LedgerColumn>(place.column)});
}

qint64 SearchedLedger::valueKey(GridPlace place) const
{
    const Line& line = *session_.rows().lineAt(place.row);
    switch (const auto column = static_cast<LedgerColumn>(place.column)) {
    case LedgerColumn::Kind:
        return !line.kind ? 0 : (line.kind->isIncome() ? 1 : -1) * (line.kind->number + 1);
    case LedgerColumn::Type:
        return line.typeNum;
    case LedgerColumn::In:
        return toAgorot(line.in);
    case LedgerColumn::Out:
        return toAgorot(line.out);
    default:
        return dateIn(line, column).value_or(QDate()).toJulianDay();
    }
}

void SearchedLedger::fetchAhead(int row) const
{
    if (const Line* line = session_.rows().lineAt(row)) {
        for (const QString* text : {&line->confirm, &line->detail, &line->comment})
            __builtin_prefetch(text->constData());
    }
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
