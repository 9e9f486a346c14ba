#include "reports/treasurer/TreasurerReport.h"

#include "classification/Classification.h"
#include "reports/groups/MergedFile.h"

#include <algorithm>

namespace pekova {
namespace {

constexpr int columnsPerPrintPage = 7;

DateRange movedInto(DateRange span, DateRange asked, Prompts* prompts)
{
    const DateRange moved{std::clamp(asked.from, span.from, span.to), std::clamp(asked.to, span.from, span.to)};
    if (prompts && asked.from < span.from)
        prompts->warn(u"תאריך ההתחלה יוזז קדימה אל היום הראשון בו יש תנועות: "_s + formatDate(moved.from));
    if (prompts && asked.to > span.to)
        prompts->warn(u"תאריך הסיום יוזז אחורה אל היום האחרון בו יש תנועות: "_s + formatDate(moved.to));
    return moved;
}

} // namespace

TreasurerReport::TreasurerReport(const MergedFile& group, DateRange range, Prompts* prompts)
    : merged_(group.merged()), range_(movedInto(LineSource{group.file()}.span().value_or(range), range, prompts)),
      sums_(Classification::load(group.file()), int(merged_.accounts.size())), openingBalances_(merged_.accounts.size())
{
    for (int account = 0; account < std::ssize(merged_.accounts); ++account) {
        sums_.add({.file = group.file(), .merged = &merged_, .table = u"pekova%1"_s.arg(account)}, range_,
                  [account](QDate) { return account; });
    }
    Statement row = group.file().query(
        u"SELECT zee, totalAmount([in]) - totalAmount(out) FROM NonConvertedpekova WHERE [date] < ? GROUP BY zee"_s,
        range_.from);
    while (row.next())
        openingBalances_.at(row.integer(0)) = merged_.convert(row.integer(0), row.real(1), range_.from);
}

ReportTable TreasurerReport::table(Breakdown breakdown, const Selection& selection, bool showsCredit) const
{
    const QDate day = range_.from;
    const auto totalZone = [&](double balance) { return merged_.zoneOfTotal(balance, day); };
    TableOptions options{.total =
                             ColumnTerms{{}, totalOf(openingBalances_), merged_.totalCredit(day), totalZone, totalZone},
                         .totalHasLinks = false,
                         .balances = showsCredit ? TableOptions::Balances::WithCredit : TableOptions::Balances::All};
    for (size_t account = 0; account < merged_.accounts.size(); ++account) {
        const auto zone = [&, account](double balance) { return merged_.zoneOf(account, balance, day); };
        options.columns.push_back({{merged_.accounts[account].fileName},
                                   openingBalances_[account],
                                   merged_.creditOf(account, day),
                                   zone,
                                   zone});
    }
    ReportTable table = buildTable(sums_.tree(breakdown), sums_.sums(breakdown), selection, options);
    table.title = title();
    table.look = u"wide treasurer"_s;
    table.nameWidth = nameColumnWidth(sums_.tree(breakdown));
    table.columnsPerPrintPage = columnsPerPrintPage;
    return table;
}

QStringList TreasurerReport::title() const
{
    const QString name = range_.from == range_.to ? u"דו\"ח גזברי לתאריך: "_s + formatDate(range_.from)
                                                  : u"דו\"ח גזברי לתאריכים: "_s + range_.text();
    if (!merged_.viewCurrency)
        return {name};
    return {name + u" - מומר למטבע : "_s + currencyName(*merged_.viewCurrency),
            u"* ההמרה מתבצעת לפי שערי מטבע של כל סוף תקופה"_s};
}

} // namespace pekova
