#include "ledger/PrintLayout.h"

#include "core/Amounts.h"

namespace pekova {

namespace {

constexpr double usableShare = 0.95;
constexpr double spareShare = 0.01;

int naturalWidth(LedgerColumn column, Paper paper)
{
    const auto percentOf = [](int side, int percent) { return int(roundHalfEven(side * 95.0 * percent / 10000)); };
    if (isDateColumn(column))
        return percentOf(paper.width, 11);
    switch (column) {
    case LedgerColumn::Link:
        return percentOf(paper.width, 1);
    case LedgerColumn::Kind:
    case LedgerColumn::Weekday:
        return percentOf(paper.width, 5);
    case LedgerColumn::Confirm:
        return percentOf(paper.width, 10);
    case LedgerColumn::Details:
        return percentOf(paper.width, 22);
    case LedgerColumn::Type:
        return percentOf(paper.width, 14);
    case LedgerColumn::Comment:
        return percentOf(paper.height, 6);
    default:
        return percentOf(paper.width, 12);
    }
}

} // namespace

PrintLayout PrintLayout::of(const ColumnSet& columns, Paper paper, int unprintedWidth, bool isDetailsChosen)
{
    PrintLayout layout;
    int total = unprintedWidth;
    total += layout.widths[LedgerColumn::Link] = naturalWidth(LedgerColumn::Link, paper);
    for (const LedgerColumn column : columns)
        total += layout.widths[column] = naturalWidth(column, paper);

    layout.isPortrait = total < paper.width * usableShare;
    const int across = layout.isPortrait ? paper.width : paper.height;
    layout.isTooWide = total > across * usableShare;

    const double slack = across * (usableShare - spareShare) - total;
    int& details = layout.widths[LedgerColumn::Details];
    if (!layout.isPortrait && columns.contains(LedgerColumn::Type) && isDetailsChosen) {
        int& type = layout.widths[LedgerColumn::Type];
        details = type = int(roundHalfEven((details + type + slack) / 2));
    } else {
        details = int(roundHalfEven(details + slack));
    }
    return layout;
}

} // namespace pekova
