#pragma once

#include "accounts/Currency.h"

#include <QDate>

#include <array>
#include <map>

namespace pekova {

class Settings;

/// The stored exchange rates, in memory.
class ExchangeRates {
public:
    /// One day's prices in shekels as they are published, from the dollar on; 0 where there is none.
    using Published = std::array<double, size_t(Currency::EgyptianPound)>;

    /// Empty when no rates were fetched yet.
    static ExchangeRates load(const Settings& settings);

    void add(QDate date, const Published& rates) { days_[date] = rates; }
    bool isEmpty() const { return days_.empty(); }

    /// By the last day, up to the date, on which both currencies have a rate; a date before all rates takes the first
    /// day's. The amount stays as it is when there is no such day, or no currency to convert to.
    double convert(double amount, Currency from, std::optional<Currency> to, QDate date) const;

private:
    std::map<QDate, Published> days_;
};

} // namespace pekova
