#pragma once

#include "classification/Kind.h"

#include <QColor>
#include <QSet>

namespace pekova {

struct Classification;

/// What a report's rows are. The numbers end the names of the controls that belong to each.
enum class Breakdown { Types, Kinds };

inline constexpr std::array breakdowns{Breakdown::Kinds, Breakdown::Types};
/// In the order of a report's rows.
inline constexpr std::array reportSides{Side::Expense, Side::Income};

/// "סיווגים" or "סוגים".
QString breakdownWord(Breakdown breakdown);

/// The colour of the n-th slice of a pie, or of the n-th file of a group.
QColor sliceColor(int index);

/// A row that has sums of its own: a kind, a type or a detail text.
struct ReportItem {
    QString id;
    QString name;
    Side side = Side::Expense;
    std::optional<Kind> kind;
    std::optional<int> typeNum;
    std::optional<int> categoryNum;
    QString categoryName;
    /// Of the swatch before its name.
    QColor colour;
    /// Of its slice in its side's pie, which takes the palette by its place there; a kind's is its swatch's.
    QColor sliceColour;
};

/// The ids of the items that are shown and counted. A category or a side is shown while any of its items is, unless
/// the selection also holds its hiddenTotal.
using Selection = QSet<QString>;

/// In a selection: the total of that side or category stays hidden though some of its items are ticked.
QString hiddenTotal(Side side);
QString hiddenTotal(int categoryNum);

/// An amount for each item of a tree and each column; both sides count their usual direction as positive.
using ItemSums = std::vector<std::vector<double>>;

/// The items of a report in the order of its rows: expenses first, and the types of a category together.
struct RowTree {
    struct Category {
        int num = 0;
        QString name;
        Side side = Side::Expense;
    };

    std::vector<ReportItem> items;
    /// Of a breakdown by types: every category in the order of the rows, also one that has no types.
    std::vector<Category> categories;

    static RowTree of(Breakdown breakdown, const Classification& lists);

    ItemSums zeroSums(int columns) const { return {items.size(), std::vector<double>(columns)}; }

    /// The items whose sum over all columns is not zero.
    Selection usedItems(const ItemSums& sums) const;
    Selection allItems() const;
    /// The hidden totals of the sides and categories whose selected items add up to nothing over all columns.
    Selection zeroTotals(const ItemSums& sums, const Selection& selection) const;
};

double totalOf(const std::vector<double>& amounts);
/// Column by column; an empty total counts as zeros.
void addAmounts(std::vector<double>& total, const std::vector<double>& amounts);

} // namespace pekova
