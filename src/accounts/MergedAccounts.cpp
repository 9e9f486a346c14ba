#include "accounts/MergedAccounts.h"

#include "accounts/Conversion.h"
#include "core/Amounts.h"
#include "core/FileDefaults.h"

namespace pekova {

MergedAccounts MergedAccounts::load(const DataFile& file, const Settings& settings)
{
    MergedAccounts merged;
    Statement rows =
        file.query("SELECT path, fileName, conv, currency, credit, [index] FROM mergedBanks ORDER BY [index]");
    while (rows.next()) {
        merged.accounts.push_back({rows.text(0),
                                   rows.text(1),
                                   rows.real(2),
                                   getCurrencyIndex(rows.text(3)),
                                   {rows.real(4), loadCreditPeriods(file, int(rows.integer(5)))}});
    }
    if (const auto name = fileDefault<QString>(file, u"Currency"_s)) {
        merged.viewCurrency = getCurrencyIndex(*name);
        merged.rates = ExchangeRates::load(settings);
    }
    return merged;
}

double MergedAccounts::convert(size_t account, double amount, QDate date) const
{
    const MergedAccount& file = accounts.at(account);
    return rates.convert(reallyConvNum(amount, file.factor), file.currency, viewCurrency, date);
}

double MergedAccounts::mainCreditOf(size_t account, QDate date) const
{
    return convert(account, accounts.at(account).credit.mainCredit, date);
}

std::optional<double> MergedAccounts::periodCreditOf(size_t account, QDate date) const
{
    const MergedAccount& file = accounts.at(account);
    const double highest = file.credit.periodCreditOn(date).value_or(0);
    const double credit = isGroupMode ? reallyConvNum(double(roundHalfEven(highest)), file.factor)
                                      : double(roundHalfEven(reallyConvNum(highest, file.factor)));
    if (credit == 0)
        return std::nullopt;
    return rates.convert(credit, file.currency, viewCurrency, date);
}

double MergedAccounts::creditOf(size_t account, QDate date) const
{
    return periodCreditOf(account, date).value_or(mainCreditOf(account, date));
}

double MergedAccounts::totalCredit(QDate date, std::optional<QDate> rateDate) const
{
    double total = 0;
    for (size_t account = 0; account < accounts.size(); ++account) {
        const double credit = convert(account, accounts[account].credit.creditOn(date), rateDate.value_or(date));
        total = double(roundHalfEven(total + credit));
    }
    return total;
}

double MergedAccounts::averageCredit(QDate date) const
{
    if (accounts.empty())
        return 0;
    double total = 0;
    for (size_t account = 0; account < accounts.size(); ++account)
        total += convert(account, accounts[account].credit.creditOn(date), date);
    return total / double(accounts.size());
}

BalanceZone MergedAccounts::zoneOf(size_t account, double balance, QDate date) const
{
    return balanceZone(balance, mainCreditOf(account, date), periodCreditOf(account, date));
}

BalanceZone MergedAccounts::zoneOfTotal(double balance, QDate date, std::optional<QDate> rateDate) const
{
    return balanceZone(balance, totalCredit(date, rateDate));
}

} // namespace pekova
