#include "reports/RowTree.h"

#include "classification/Classification.h"
#include "core/Amounts.h"

#include <algorithm>
#include <numeric>

namespace pekova {
namespace {

void addKinds(RowTree& tree, const Classification& lists, Side side)
{
    for (const KindRecord& kind : lists.kinds) {
        if (kind.id.side == side)
            tree.items.push_back({.id = kind.id.stored(), .name = kind.name, .side = side, .kind = kind.id});
    }
}

void addTypes(RowTree& tree, const Classification& lists, Side side)
{
    for (const TypeCategory& category : lists.categories) {
        if (category.side != side)
            continue;
        tree.categories.push_back({category.num, category.name, side});
        for (const TypeRecord& type : lists.types) {
            if (type.categoryNum != category.num)
                continue;
            tree.items.push_back({.id = QString::number(type.num),
                                  .name = type.name,
                                  .side = side,
                                  .typeNum = type.num,
                                  .categoryNum = category.num,
                                  .categoryName = category.name});
        }
    }
}

} // namespace

QString breakdownWord(Breakdown breakdown)
{
    return breakdown == Breakdown::Kinds ? u"סיווגים"_s : u"סוגים"_s;
}

QColor sliceColor(int index)
{
    static constexpr std::array<QColor, 15> first{
        QColor(0, 0, 255),    QColor(220, 0, 220),  QColor(0, 220, 220),  QColor(235, 200, 57), QColor(153, 38, 153),
        QColor(153, 153, 38), QColor(64, 128, 255), QColor(128, 64, 255), QColor(64, 128, 255), QColor(64, 64, 128),
        QColor(64, 128, 64),  QColor(128, 64, 64),  QColor(192, 0, 255),  QColor(64, 192, 255), QColor(0, 64, 192)};
    // Each later round scales the packed number, not its channels, and so gives new hues.
    constexpr double roundFactor = 0.7;
    const QColor base = first[index % first.size()];
    qint64 packed = base.red() | base.green() << 8 | base.blue() << 16;
    for (size_t round = index / first.size(); round > 0; --round)
        packed = roundHalfEven(double(packed) * roundFactor);
    return {int(packed & 0xFF), int(packed >> 8 & 0xFF), int(packed >> 16)};
}

RowTree RowTree::of(Breakdown breakdown, const Classification& lists)
{
    RowTree tree;
    for (const Side side : reportSides)
        (breakdown == Breakdown::Kinds ? addKinds : addTypes)(tree, lists, side);
    // A kind takes the colour of its number, which an income and an expense share. Types count on from the expenses
    // into the incomes and start again after as many as there are expense types.
    const auto expenseTypes = int(std::ranges::count(tree.items, Side::Expense, &ReportItem::side));
    for (int index = 0; ReportItem & item : tree.items) {
        item.colour = sliceColor(item.kind ? item.kind->number : expenseTypes > 0 ? index % expenseTypes : index);
        const int placeInSide = item.side == Side::Income ? index - expenseTypes : index;
        item.sliceColour = item.kind ? item.colour : sliceColor(placeInSide);
        ++index;
    }
    return tree;
}

Selection RowTree::usedItems(const ItemSums& sums) const
{
    Selection used;
    for (size_t index = 0; index < items.size(); ++index) {
        if (toAgorot(totalOf(sums[index])) != 0)
            used << items[index].id;
    }
    return used;
}

Selection RowTree::allItems() const
{
    Selection all;
    for (const ReportItem& item : items)
        all << item.id;
    return all;
}

Selection RowTree::zeroTotals(const ItemSums& sums, const Selection& selection) const
{
    QHash<QString, qint64> totals;
    for (size_t index = 0; index < items.size(); ++index) {
        const ReportItem& item = items[index];
        if (!selection.contains(item.id))
            continue;
        const qint64 amount = toAgorot(totalOf(sums[index]));
        totals[hiddenTotal(item.side)] += amount;
        if (item.categoryNum)
            totals[hiddenTotal(*item.categoryNum)] += amount;
    }
    Selection zero;
    for (const auto& [id, total] : totals.asKeyValueRange()) {
        if (total == 0)
            zero << id;
    }
    return zero;
}

QString hiddenTotal(Side side)
{
    return side == Side::Expense ? u"!expenses"_s : u"!incomes"_s;
}

QString hiddenTotal(int categoryNum)
{
    return u"!ctg%1"_s.arg(categoryNum);
}

double totalOf(const std::vector<double>& amounts)
{
    return std::accumulate(amounts.begin(), amounts.end(), 0.0);
}

void addAmounts(std::vector<double>& total, const std::vector<double>& amounts)
{
    total.resize(amounts.size());
    std::ranges::transform(total, amounts, total.begin(), std::plus());
}

} // namespace pekova
