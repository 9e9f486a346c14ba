#include "reports/period/PeriodReport.h"

#include "accounts/Conversion.h"
#include "core/DataFile.h"
#include "drilldown/PopupReader.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

/// A group's balance before each of the rising dates, at the rates of the end of the period that holds the date.
std::vector<double> mergedBalancesBefore(const PeriodBasis& basis, const std::vector<QDate>& dates)
{
    const MergedAccounts& merged = *basis.merged;
    Statement row = basis.source.file.query(
        u"SELECT %1, zee, totalAmount([in]) - totalAmount([out]) FROM NonConvertedpekova WHERE %1 < ? GROUP BY 1, 2 ORDER BY 1"_s
            .arg(dateExpression(basis.request.dateColumn)),
        dates.back());
    std::vector<double> nets(merged.accounts.size());
    std::vector<double> balances;
    bool hasRow = row.next();
    for (const QDate date : dates) {
        for (; hasRow && row.date(0) < date; hasRow = row.next()) {
            if (const auto account = size_t(row.integer(1)); account < nets.size())
                nets[account] += row.real(2);
        }
        double balance = 0;
        for (size_t account = 0; account < nets.size(); ++account)
            balance += merged.convert(account, nets[account], periodEndDate(date, basis.request.type));
        balances.push_back(balance);
    }
    return balances;
}

} // namespace

PeriodReport::PeriodReport(const ReportFile& source, const Settings& settings, PeriodRequest request)
    : basis_(source, settings, request), sums_(basis_.lists, basis_.periods.count())
{
    const Trace trace("createKindReport");
    sums_.add(basis_.lines(), request.range, [this](QDate date) { return basis_.periods.indexOf(date); });
    readOpenings();
    if (!basis_.merged)
        credit_ = CreditLines::load(source.file);
}

void PeriodReport::readOpenings()
{
    if (!basis_.merged) {
        openings_ = {basis_.lines().balanceBefore(basis_.request.range.from)};
        return;
    }
    std::vector<QDate> starts;
    for (int period = 0; period < (basis_.merged->viewCurrency ? basis_.periods.count() : 1); ++period)
        starts.push_back(basis_.periods.rangeOf(period).from);
    openings_ = mergedBalancesBefore(basis_, starts);
}

ColumnTerms PeriodReport::termsOf(int period) const
{
    const DateRange days = basis_.periods.rangeOf(period);
    const auto& merged = basis_.merged;
    const auto zoneOn = [&](QDate date) {
        return [this, date, rateDate = days.to](double balance) {
            return basis_.merged ? basis_.merged->zoneOfTotal(balance, date, rateDate) : credit_.zoneOf(balance, date);
        };
    };
    ColumnTerms terms{.heading = basis_.periods.headingOf(period),
                      .credit = merged ? merged->totalCredit(days.to) : credit_.creditOn(days.to),
                      .openingZone = zoneOn(days.from.addDays(-1)),
                      .closingZone = zoneOn(days.to)};
    terms.heading.isLink = merged.has_value();
    if (size_t(period) < openings_.size())
        terms.opening = openings_[period];
    return terms;
}

QStringList PeriodReport::title(Breakdown breakdown) const
{
    const auto& merged = basis_.merged;
    const bool namesGroup = merged && breakdown == Breakdown::Kinds && !basis_.source.groupName.isEmpty();
    const QString name = namesGroup ? u"קבוצה : "_s + basis_.source.groupName : basis_.fileNames();
    const QString text =
        name + basis_.request.titleEnding(breakdown == Breakdown::Kinds ? u"לפי סיווגים ל: "_s : u"לפי סוגים ל: "_s);
    if (!merged || !merged->viewCurrency)
        return {text};
    return {text + u" - מומר למטבע : "_s + currencyName(*merged->viewCurrency),
            u" * ההמרה מתבצעת לפי שערי מטבע של כל סוף תקופה "_s};
}

ReportTable PeriodReport::table(Breakdown breakdown, const Selection& selection, bool showsCredit) const
{
    using Balances = TableOptions::Balances;
    TableOptions options{.balances = showsCredit ? Balances::WithCredit : Balances::All};
    if (basis_.request.dateColumn != ReportDate::Value)
        options.balances = Balances::Opening;
    for (int period = 0; period < basis_.periods.count(); ++period)
        options.columns.push_back(termsOf(period));
    ReportTable table = buildTable(sums_.tree(breakdown), sums_.sums(breakdown), selection, options);
    table.title = title(breakdown);
    table.openingDate = basis_.request.range.from.addDays(-1);
    table.spacesCreditRows = true;
    table.look = u"periods"_s;
    table.nameWidth = nameColumnWidth(sums_.tree(breakdown));
    return table;
}

} // namespace pekova
