#include "reports/ReportSums.h"

#include "accounts/Conversion.h"
#include "accounts/MergedAccounts.h"
#include "core/DataFile.h"
#include "core/Schema.h"
#include "drilldown/PopupReader.h"

namespace pekova {

std::optional<DateRange> LineSource::span() const
{
    Statement row = file.query(u"SELECT min(%1), max(%1) FROM %2"_s.arg(dateExpression(dateColumn), quotedName(table)));
    if (!row.next() || !row.date(0) || !row.date(1))
        return {};
    return DateRange{*row.date(0), *row.date(1)};
}

double LineSource::balanceBefore(QDate date) const
{
    const QString sql = u"SELECT totalAmount([in]) - totalAmount([out]) FROM %2 WHERE %1 < ?"_s;
    if (!merged)
        return file.value<double>(sql.arg(dateExpression(dateColumn), quotedName(table)), date).value_or(0);
    // As the lines that follow it, each account's part passes its factor.
    double balance = 0;
    const QString byAccount = u"SELECT zee, totalAmount([in]) - totalAmount([out]) FROM %2 WHERE %1 < ? GROUP BY zee"_s;
    Statement row = file.query(byAccount.arg(dateExpression(dateColumn), quotedName(table)), date);
    while (row.next()) {
        const auto account = size_t(row.integer(0));
        balance += account < merged->accounts.size() ? reallyConvNum(row.real(1), merged->accounts[account].factor)
                                                     : row.real(1);
    }
    return balance;
}

void LineSource::forEachLine(DateRange range, const QString& furtherColumns,
                             const std::function<void(QDate, double, const Statement&)>& take) const
{
    const QString sql = u"SELECT %1, [in], [out], zee, %2 FROM %3 WHERE %4 BETWEEN ? AND ?"_s;
    const QString date = dateExpression(dateColumn);
    Statement row = file.query(sql.arg(date, furtherColumns, quotedName(table), dayOf(date)), range.from, range.to);
    while (row.next()) {
        const OptionalDate date = row.date(0);
        if (!date)
            continue;
        double net = row.amount(1) - row.amount(2);
        if (merged && size_t(row.integer(3)) < merged->accounts.size())
            net = reallyConvNum(net, merged->accounts[row.integer(3)].factor);
        take(*date, net, row);
    }
}

ReportSums::ReportSums(const Classification& lists, int columns) : lists_(lists)
{
    for (const Breakdown breakdown : breakdowns) {
        trees_[size_t(breakdown)] = RowTree::of(breakdown, lists);
        sums_[size_t(breakdown)] = tree(breakdown).zeroSums(columns);
    }
}

QString ReportSums::standInId(Breakdown breakdown, const Statement& row, int column, double net) const
{
    if (breakdown == Breakdown::Types) {
        const TypeRecord* standIn = lists_.standInType(int(row.integer(column)));
        return standIn ? QString::number(standIn->num) : QString();
    }
    // A kind that the lists lack counts under its side's general kind, as the ledger shows such a line, or the balances
    // would miss its money.
    const std::optional<Kind> kind = Kind::parse(row.text(column));
    return Kind{.side = kind ? kind->side : net > 0 ? Side::Income : Side::Expense}.stored();
}

void ReportSums::add(const LineSource& source, DateRange range, const std::function<int(QDate)>& columnOf)
{
    struct Target {
        std::vector<double>* sums = nullptr;
        double sign = 1;
    };
    // An item's id is its kind or its type number, as the lines store them.
    std::array<std::map<std::string, Target, std::less<>>, 2> targets;
    for (size_t list = 0; list < trees_.size(); ++list) {
        for (size_t index = 0; const ReportItem& item : trees_[list].items)
            targets[list][item.id.toStdString()] = {&sums_[list][index++], item.side == Side::Income ? 1.0 : -1.0};
    }
    source.forEachLine(range, u"TypeNum, kind"_s, [&](QDate date, double net, const Statement& row) {
        const int column = columnOf(date);
        for (size_t list = 0; list < targets.size(); ++list) {
            const int at = LineSource::firstFurtherColumn + int(list);
            auto found = targets[list].find(row.utf8(at));
            if (found == targets[list].end()) {
                // Found once, and then remembered under the lost kind or number.
                const auto target = targets[list].find(standInId(Breakdown(list), row, at, net).toStdString());
                if (target != targets[list].end())
                    found = targets[list].emplace(row.utf8(at), target->second).first;
            }
            if (found != targets[list].end())
                found->second.sums->at(column) += found->second.sign * net;
        }
    });
}

} // namespace pekova
