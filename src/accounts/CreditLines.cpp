#include "accounts/CreditLines.h"

#include "core/FileDefaults.h"

namespace pekova {

CreditLines CreditLines::load(const DataFile& file)
{
    return {fileDefault<double>(file, u"Credit"_s).value_or(0), loadCreditPeriods(file)};
}

std::optional<double> CreditLines::periodCreditOn(QDate date) const
{
    std::optional<double> highest;
    for (const CreditPeriod& period : periods) {
        if (period.startDate <= date && date <= period.endDate && period.credit > highest.value_or(0))
            highest = period.credit;
    }
    return highest;
}

BalanceZone CreditLines::zoneOf(double balance, QDate date) const
{
    return balanceZone(balance, mainCredit, periodCreditOn(date));
}

std::vector<CreditPeriod> loadCreditPeriods(const DataFile& file, std::optional<int> mergedIndex)
{
    const QString table = "credits" + (mergedIndex ? QString::number(*mergedIndex) : QString());
    std::vector<CreditPeriod> periods;
    if (!file.hasTable(table))
        return periods;
    Statement rows = file.query("SELECT id, credit, startDate, endDate FROM " + table + " ORDER BY startDate, id");
    while (rows.next()) {
        const OptionalDate start = rows.date(2);
        const OptionalDate end = rows.date(3);
        if (start && end)
            periods.push_back({rows.integer(0), rows.real(1), *start, *end});
    }
    return periods;
}

} // namespace pekova
