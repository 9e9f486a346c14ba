#include "reports/groups/MergedCredits.h"

#include "core/Amounts.h"

#include <algorithm>
#include <set>

namespace pekova {
namespace {

using Stretch = std::pair<QDate, QDate>;

/// Neighbours share their boundary, but the night between an end and the next day's start is no stretch.
std::vector<Stretch> stretchesOf(const MergedAccounts& merged)
{
    std::set<QDate> starts;
    std::set<QDate> ends;
    std::set<Stretch> stretches;
    for (const MergedAccount& account : merged.accounts) {
        for (const CreditPeriod& period : account.credit.periods) {
            starts.insert(period.startDate);
            ends.insert(period.endDate);
            if (period.startDate == period.endDate)
                stretches.emplace(period.startDate, period.endDate);
        }
    }
    std::set<QDate> cuts = starts;
    cuts.insert(ends.begin(), ends.end());
    for (QDate last; const QDate cut : cuts) {
        if (last.isValid() && !(last.addDays(1) == cut && ends.contains(last) && starts.contains(cut) &&
                                !starts.contains(last) && !ends.contains(cut)))
            stretches.emplace(last, cut);
        last = cut;
    }
    return {stretches.begin(), stretches.end()};
}

/// Of periods that overlap, the highest counts, as it does in the file itself.
double creditThrough(const CreditLines& credit, Stretch stretch)
{
    std::optional<double> highest;
    for (const CreditPeriod& period : credit.periods) {
        if (period.startDate <= stretch.first && period.endDate >= stretch.second)
            highest = std::max(highest.value_or(0), period.credit);
    }
    return highest.value_or(credit.mainCredit);
}

} // namespace

CreditLines combineMergedCredits(const MergedAccounts& merged, QDate today)
{
    const auto sum = [&](auto creditOf) {
        double total = 0;
        for (const MergedAccount& account : merged.accounts) {
            total += merged.rates.convert(creditOf(account.credit), account.currency, merged.viewCurrency, today);
            total = double(roundHalfEven(total));
        }
        return total;
    };
    CreditLines combined{.mainCredit = sum([](const CreditLines& credit) { return credit.mainCredit; })};
    for (const Stretch& stretch : stretchesOf(merged)) {
        if (const double total = sum([&](const CreditLines& credit) { return creditThrough(credit, stretch); });
            total > 0)
            combined.periods.push_back({.credit = total, .startDate = stretch.first, .endDate = stretch.second});
    }
    return combined;
}

} // namespace pekova
