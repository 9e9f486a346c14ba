#pragma once

#include "accounts/CreditLines.h"
#include "accounts/ExchangeRates.h"

namespace pekova {

/// One file of a merged view.
struct MergedAccount {
    QString path;
    QString fileName;
    /// See accounts/Conversion.h.
    double factor = 0;
    Currency currency = Currency::Shekel;
    /// As the file itself has them, before any conversion.
    CreditLines credit;
};

/// The files of a merged view, and their credits in the view's terms: by each file's factor and the exchange rate.
struct MergedAccounts {
    std::vector<MergedAccount> accounts;
    /// Without one, currencies are not converted.
    std::optional<Currency> viewCurrency;
    ExchangeRates rates;
    /// A bank report's group takes a period's credit in whole units and then applies the file's factor, keeping the
    /// fraction that gives; a merged file rounds the credit that its factor gives.
    bool isGroupMode = false;

    /// From a merged working file, with the stored rates when it names a currency.
    static MergedAccounts load(const DataFile& file, const Settings& settings);

    /// An amount of one file, in the view's terms.
    double convert(size_t account, double amount, QDate date) const;
    double mainCreditOf(size_t account, QDate date) const;
    /// The period's credit, or else the main one.
    double creditOf(size_t account, QDate date) const;
    /// The sum over all files, a whole number. The rates are those of the date itself unless another is given.
    double totalCredit(QDate date, std::optional<QDate> rateDate = {}) const;

    /// The credit that a merged drill-down measures its balances by: the files' credits, converted, over their number.
    double averageCredit(QDate date) const;

    BalanceZone zoneOf(size_t account, double balance, QDate date) const;
    /// A total has one limit, and so is never within a period's credit.
    BalanceZone zoneOfTotal(double balance, QDate date, std::optional<QDate> rateDate = {}) const;

private:
    std::optional<double> periodCreditOf(size_t account, QDate date) const;
};

} // namespace pekova
