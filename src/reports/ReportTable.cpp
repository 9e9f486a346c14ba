#include "reports/ReportTable.h"

#include "core/Amounts.h"

#include <QFont>
#include <QFontMetrics>

namespace pekova {
namespace {

using Role = ReportRow::Role;

const QString headingRowId = u"gizbary"_s;

ReportRow linkedRow(Role role, ReportItem item, const std::vector<double>& amounts)
{
    ReportRow row{role, std::move(item)};
    row.cells.reserve(amounts.size() + 1);
    for (const double amount : amounts)
        row.cells.push_back({.amount = amount, .isLink = true});
    return row;
}

ReportItem categoryOf(const ReportItem& type)
{
    return {.id = u"ctg%1"_s.arg(*type.categoryNum),
            .name = u"סך הכל "_s + type.categoryName,
            .side = type.side,
            .categoryNum = type.categoryNum};
}

ReportItem sideOf(Side side)
{
    if (side == Side::Expense)
        return {.id = u"8888"_s, .name = u"סך הכל הוצאות"_s, .side = side};
    return {.id = u"9999"_s, .name = u"סך הכל הכנסות"_s, .side = side};
}

void addTotalColumn(std::vector<ReportRow>& rows, bool isLink)
{
    for (ReportRow& row : rows) {
        double total = 0;
        for (const ReportCell& cell : row.cells)
            total += *cell.amount;
        row.cells.insert(row.cells.begin(), {.amount = total, .isLink = isLink});
    }
}

void addBalances(std::vector<ReportRow>& rows, const TableOptions& options)
{
    ReportRow opening = ReportRow::of(Role::Opening);
    ReportRow surplus = ReportRow::of(Role::Surplus);
    ReportRow cumulative = ReportRow::of(Role::Cumulative);
    ReportRow credit = ReportRow::of(Role::Credit);
    ReportRow gap = ReportRow::of(Role::Gap);
    double closing = 0;
    for (int column = 0; column <= int(options.columns.size()); ++column) {
        const double net = surplusOf(rows, column);
        surplus.cells.push_back(ReportCell::ofSurplus(net));
        if (column == 0 && !options.total) {
            for (ReportRow* row : {&opening, &cumulative, &credit, &gap})
                row->cells.emplace_back();
            continue;
        }
        const ColumnTerms& terms = column == 0 ? *options.total : options.columns[column - 1];
        const double start = terms.opening.value_or(closing);
        closing = start + net;
        opening.cells.push_back(ReportCell::ofBalance(start, terms.openingZone(start)));
        cumulative.cells.push_back(ReportCell::ofBalance(closing, terms.closingZone(closing)));
        credit.cells.push_back({.amount = -terms.credit});
        gap.cells.push_back(ReportCell::ofSurplus(closing + terms.credit));
    }
    rows.insert(rows.begin(), std::move(opening));
    if (options.balances >= TableOptions::Balances::All)
        rows.insert(rows.end(), {surplus, cumulative});
    if (options.balances == TableOptions::Balances::WithCredit)
        rows.insert(rows.end(), {credit, gap});
}

} // namespace

ReportCell ReportCell::ofBalance(double amount, BalanceZone zone)
{
    return {.amount = amount, .look = balanceCellClass(zone), .zone = zone};
}

ReportCell ReportCell::ofSurplus(double amount)
{
    return {.amount = amount, .look = deficitCellClass(roundAmount(amount))};
}

ReportRow ReportRow::of(Role role)
{
    static const std::map<Role, ReportItem> items{{Role::Opening, {u"opening"_s, u"יתרה התחלתית"_s}},
                                                  {Role::Surplus, {u"surplus"_s, u"עודף/גרעון"_s}},
                                                  {Role::Cumulative, {u"cumulative"_s, u"יתרה מצטברת"_s}},
                                                  {Role::Credit, {u"credit"_s, u"מסגרת אשראי"_s}},
                                                  {Role::Gap, {u"gap"_s, u"פער ממסגרת אשראי"_s}}};
    return {role, items.at(role)};
}

ReportLines ReportRow::lines() const
{
    ReportLines query{.style = item.kind ? ReportLines::Style::ByKind : ReportLines::Style::ByType,
                      .showsOrigin = false};
    if (role == Role::Item) {
        query.typeNum = item.typeNum;
        if (item.kind)
            query.kinds = {*item.kind};
        return query;
    }
    if (role == Role::CategoryTotal)
        query.categoryNum = item.categoryNum;
    else
        query.side = item.side;
    query.style = counted.kinds.empty() ? ReportLines::Style::ByType : ReportLines::Style::ByKind;
    query.counted = counted;
    return query;
}

bool ReportClick::isOnZero() const
{
    return row && toAgorot(row->cells[column].amount.value_or(0)) == 0;
}

const ReportRow* ReportTable::find(Role role) const
{
    const auto found = std::ranges::find(rows, role, &ReportRow::role);
    return found == rows.end() ? nullptr : &*found;
}

const ReportRow* ReportTable::sideTotal(Side side) const
{
    const auto found = std::ranges::find_if(
        rows, [&](const ReportRow& row) { return row.role == Role::SideTotal && row.item.side == side; });
    return found == rows.end() ? nullptr : &*found;
}

QString ReportTable::clickId(const QString& rowId, int column)
{
    return (rowId.isNull() ? headingRowId : rowId) + u' ' + QString::number(column);
}

std::optional<ReportClick> ReportTable::clickAt(const QString& id) const
{
    const QString rowId = id.section(u' ', 0, 0);
    const int column = id.section(u' ', 1).toInt();
    if (column < 0 || column >= int(headings.size()))
        return {};
    if (rowId == headingRowId)
        return ReportClick{nullptr, column};
    const auto row = std::ranges::find_if(rows, [&](const ReportRow& each) { return each.item.id == rowId; });
    return row == rows.end() ? std::nullopt : std::optional(ReportClick{&*row, column});
}

void ReportTable::unlinkTotals()
{
    for (ReportRow& row : rows) {
        if (row.role != Role::CategoryTotal && row.role != Role::SideTotal)
            continue;
        for (ReportCell& cell : row.cells)
            cell.isLink = false;
    }
}

std::vector<ReportRow> sumRows(const RowTree& tree, const ItemSums& sums, const Selection& selection)
{
    struct Total {
        std::vector<double> amounts;
        ReportLines::Counted counted;
    };
    std::vector<ReportRow> rows;
    Total category;
    Total side;
    const auto close = [&](Total& total, Role role, ReportItem item, const QString& hidden) {
        Total closed = std::exchange(total, {});
        if (closed.amounts.empty() || selection.contains(hidden))
            return;
        rows.push_back(linkedRow(role, std::move(item), closed.amounts));
        rows.back().counted = std::move(closed.counted);
    };
    // A ticked category without types has its row of zeros where its types would stand, and its side a total.
    size_t nextCategory = 0;
    const auto addEmptyCategories = [&](const auto& isBefore, size_t columns) {
        for (; nextCategory < tree.categories.size() && isBefore(tree.categories[nextCategory]); ++nextCategory) {
            const RowTree::Category& empty = tree.categories[nextCategory];
            const ReportItem total{.id = u"ctg%1"_s.arg(empty.num),
                                   .name = u"סך הכל "_s + empty.name,
                                   .side = empty.side,
                                   .categoryNum = empty.num};
            if (!selection.contains(total.id))
                continue;
            const std::vector<double> zeros(columns);
            rows.push_back(linkedRow(Role::CategoryTotal, total, zeros));
            addAmounts(side.amounts, zeros);
        }
    };
    for (size_t index = 0; index < tree.items.size(); ++index) {
        const ReportItem& item = tree.items[index];
        const ReportItem* previous = index > 0 ? &tree.items[index - 1] : nullptr;
        const auto own = std::find_if(tree.categories.begin() + std::ptrdiff_t(nextCategory), tree.categories.end(),
                                      [&](const RowTree::Category& each) { return each.num == item.categoryNum; });
        if (own != tree.categories.end() && (!previous || previous->categoryNum != item.categoryNum)) {
            addEmptyCategories([&](const RowTree::Category& each) { return &each != &*own; }, sums[index].size());
            ++nextCategory;
        }
        if (selection.contains(item.id)) {
            rows.push_back(linkedRow(Role::Item, item, sums[index]));
            for (Total* total : {&category, &side}) {
                addAmounts(total->amounts, sums[index]);
                if (item.kind)
                    total->counted.kinds.push_back(*item.kind);
                if (item.typeNum)
                    total->counted.types.push_back(*item.typeNum);
            }
        }
        const ReportItem* next = index + 1 < tree.items.size() ? &tree.items[index + 1] : nullptr;
        if (item.categoryNum && (!next || next->categoryNum != item.categoryNum))
            close(category, Role::CategoryTotal, categoryOf(item), hiddenTotal(*item.categoryNum));
        if (!next || next->side != item.side) {
            addEmptyCategories([&](const RowTree::Category& each) { return each.side == item.side; },
                               sums[index].size());
            close(side, Role::SideTotal, sideOf(item.side), hiddenTotal(item.side));
        }
    }
    return rows;
}

double sideSumOf(const std::vector<ReportRow>& rows, Side side, int column)
{
    double sum = 0;
    for (const ReportRow& row : rows) {
        if (row.role == Role::Item && row.item.side == side)
            sum += *row.cells[column].amount;
    }
    return sum;
}

double surplusOf(const std::vector<ReportRow>& rows, int column)
{
    return sideSumOf(rows, Side::Income, column) - sideSumOf(rows, Side::Expense, column);
}

int nameColumnWidth(const RowTree& tree)
{
    constexpr int points = 10;
    constexpr int pixelsPerInch = 96;
    constexpr int pointsPerInch = 72;
    constexpr int beyondWidest = 10;
    QFont font(QStringList{u"Liberation Sans"_s, u"Arial"_s});
    font.setPixelSize(qRound(double(points * pixelsPerInch) / pointsPerInch));
    const QFontMetrics metrics(font);
    int widest = metrics.horizontalAdvance(ReportRow::of(Role::Gap).item.name);
    for (const ReportItem& item : tree.items)
        widest = std::max(widest, metrics.horizontalAdvance(item.name));
    for (const RowTree::Category& category : tree.categories)
        widest = std::max(widest, metrics.horizontalAdvance(
                                      categoryOf({.categoryNum = category.num, .categoryName = category.name}).name));
    return widest + beyondWidest;
}

ReportTable buildTable(const RowTree& tree, const ItemSums& sums, const Selection& selection,
                       const TableOptions& options)
{
    ReportTable table{.headings = {{u"סך הכל"_s}}, .rows = sumRows(tree, sums, selection)};
    for (const ColumnTerms& column : options.columns)
        table.headings.push_back(column.heading);
    addTotalColumn(table.rows, options.totalHasLinks);
    if (options.balances != TableOptions::Balances::None)
        addBalances(table.rows, options);
    return table;
}

} // namespace pekova
