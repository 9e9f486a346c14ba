#pragma once

#include "classification/Classification.h"
#include "drilldown/PopupQuery.h"
#include "reports/DateRange.h"
#include "reports/RowTree.h"

namespace pekova {

class DataFile;
class Statement;
struct MergedAccounts;

/// Which lines a report reads, and how it dates them.
struct LineSource {
    const DataFile& file;
    ReportDate dateColumn = ReportDate::Value;
    /// Of a merged file, whose lines pass the factors of their accounts.
    const MergedAccounts* merged = nullptr;
    QString table = u"pekova"_s;

    /// The dates of the first and the last line; empty when no line has such a date.
    std::optional<DateRange> span() const;

    /// Of a merged file, through the factors of its accounts, as forEachLine.
    double balanceBefore(QDate date) const;

    /// Hands over each line of the range with its date and its income less its expense. The further columns, which
    /// are SQL, stand in the row from `firstFurtherColumn` on.
    void forEachLine(DateRange range, const QString& furtherColumns,
                     const std::function<void(QDate date, double net, const Statement& row)>& take) const;
    static constexpr int firstFurtherColumn = 4;
};

/// The sums of a file's kinds and of its types, in any columns.
class ReportSums {
public:
    ReportSums() = default;
    ReportSums(const Classification& lists, int columns);

    /// Adds the lines of the range, each to the column of its date. A kind or a type that the lists lack counts under
    /// the one that the ledger shows in its place, so that both breakdowns add up to the balance.
    void add(const LineSource& source, DateRange range, const std::function<int(QDate)>& columnOf);

    const RowTree& tree(Breakdown breakdown) const { return trees_[size_t(breakdown)]; }
    const ItemSums& sums(Breakdown breakdown) const { return sums_[size_t(breakdown)]; }
    Selection usedItems(Breakdown breakdown) const { return tree(breakdown).usedItems(sums(breakdown)); }
    /// As a report starts: the used items, with the totals hidden that they bring to nothing.
    Selection startingSelection(Breakdown breakdown) const
    {
        const Selection used = usedItems(breakdown);
        return used + tree(breakdown).zeroTotals(sums(breakdown), used);
    }

private:
    /// The item of the lists that a line of a lost kind or type counts under; empty for none.
    QString standInId(Breakdown breakdown, const Statement& row, int column, double net) const;

    Classification lists_;
    std::array<RowTree, 2> trees_;
    std::array<ItemSums, 2> sums_;
};

} // namespace pekova
