#include "reports/suppliers/SuppliersReport.h"

#include "core/DataFile.h"
#include "platform/Trace.h"

namespace pekova {

SuppliersReport::SuppliersReport(const ReportFile& source, const Settings& settings, PeriodRequest request, Side side)
    : basis_(source, settings, request), side_(side), kinds_(RowTree::of(Breakdown::Kinds, basis_.lists))
{
    const Trace trace("computeDetailTotals");
    std::erase_if(kinds_.items, [&](const ReportItem& kind) { return kind.side != side; });
    kindSums_ = kinds_.zeroSums(basis_.periods.count());
    read();
    std::ranges::sort(details_, [](const Detail& a, const Detail& b) {
        const int order = a.text.compare(b.text, Qt::CaseInsensitive);
        return order == 0 ? a.text < b.text : order < 0;
    });
}

void SuppliersReport::read()
{
    std::map<std::string, size_t, std::less<>> kindIndexes;
    for (size_t index = 0; const ReportItem& kind : kinds_.items)
        kindIndexes[kind.id.toStdString()] = index++;
    QHash<QString, size_t> detailIndexes;
    const auto take = [&](QDate date, double net, const Statement& row) {
        const auto kind = kindIndexes.find(row.utf8(LineSource::firstFurtherColumn));
        if (kind == kindIndexes.end())
            return;
        // An apostrophe and the back-quote that older files stored for it are one detail, as the drill-down takes
        // them, and its row shows the detail as it was stored.
        const QString text = row.text(LineSource::firstFurtherColumn + 1);
        auto detail = detailIndexes.constFind(fixQuotes(text));
        if (detail == detailIndexes.cend()) {
            detail = detailIndexes.insert(fixQuotes(text), details_.size());
            details_.push_back({text});
        }
        std::vector<double>& sums = details_[*detail].sums[kind->second];
        sums.resize(basis_.periods.count());
        const int period = basis_.periods.indexOf(date);
        const double amount = side_ == Side::Income ? net : -net;
        sums[period] += amount;
        kindSums_[kind->second][period] += amount;
    };
    basis_.lines().forEachLine(basis_.request.range, u"kind, detail"_s, take);
}

Selection SuppliersReport::firstSelection() const
{
    Selection openInvoices;
    for (const KindRecord& kind : basis_.lists.kinds) {
        if (kind.isOpenInvoice)
            openInvoices << kind.id.stored();
    }
    const Selection used = kinds_.usedItems(kindSums_);
    return openInvoices.isEmpty() ? used : used & openInvoices;
}

ReportTable SuppliersReport::tableOf(const RowTree& tree, const ItemSums& sums, const Selection& selection) const
{
    TableOptions options{.balances = TableOptions::Balances::None};
    for (int period = 0; period < basis_.periods.count(); ++period)
        options.columns.push_back({basis_.periods.headingOf(period)});
    ReportTable table = buildTable(tree, sums, selection, options);
    table.keepsMinusOfSmallSums = true;
    return table;
}

ReportTable SuppliersReport::table(const Selection& selection) const
{
    RowTree tree;
    ItemSums sums;
    for (size_t index = 0; index < details_.size(); ++index) {
        std::vector<double> total;
        for (const auto& [kind, amounts] : details_[index].sums) {
            if (selection.contains(kinds_.items[kind].id))
                addAmounts(total, amounts);
        }
        if (total.empty())
            continue;
        tree.items.push_back({.id = u"d%1"_s.arg(index), .name = details_[index].text, .side = side_});
        sums.push_back(std::move(total));
    }
    ReportTable table = tableOf(tree, sums, tree.allItems());
    table.title = {basis_.fileNames() +
                   basis_.request.titleEnding(side_ == Side::Expense ? u"לפי ספקים ל: "_s : u"לפי לקוחות ל: "_s)};
    table.look = u"details"_s;
    return table;
}

ReportTable SuppliersReport::kindsTable(const Selection& selection) const
{
    return tableOf(kinds_, kindSums_, selection);
}

ReportLines SuppliersReport::linesOf(const ReportClick& click, const Selection& selection) const
{
    const bool isDetail = click.row->role == ReportRow::Role::Item;
    ReportLines query{.style = ReportLines::Style::ByKindsAndDetail, .isDetailExact = isDetail};
    if (isDetail)
        query.detail = click.row->item.name;
    for (size_t kind = 0; kind < kinds_.items.size(); ++kind) {
        const auto isBehindRow = [&](const Detail& detail) {
            return detail.sums.contains(kind) && (!isDetail || detail.text == query.detail);
        };
        if (selection.contains(kinds_.items[kind].id) && std::ranges::any_of(details_, isBehindRow))
            query.kinds.push_back(*kinds_.items[kind].kind);
    }
    return basis_.linesIn(click.column, query);
}

} // namespace pekova
