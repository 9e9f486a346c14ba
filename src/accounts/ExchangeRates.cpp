#include "accounts/ExchangeRates.h"

#include "core/Settings.h"
#include "workbook/RateStore.h"

namespace pekova {

namespace {

double priceOfOne(Currency currency, const ExchangeRates::Published& rates)
{
    if (currency == Currency::Shekel)
        return 1;
    const double publishedUnits = currency == Currency::JapaneseYen     ? 100
                                  : currency == Currency::LebanesePound ? 10
                                                                        : 1;
    return rates.at(size_t(currency) - 1) / publishedUnits;
}

} // namespace

ExchangeRates ExchangeRates::load(const Settings& settings)
{
    ExchangeRates loaded;
    if (const QString folder = settings.dataFolder(); RateStore::existsIn(folder)) {
        for (const DayRates& day : RateStore(folder).days()) {
            // A day without a currency's rate has none to convert by.
            Published rates{};
            std::ranges::transform(day.rates, rates.begin(), [](const auto& rate) { return rate.value_or(0); });
            loaded.add(day.date, rates);
        }
    }
    return loaded;
}

double ExchangeRates::convert(double amount, Currency from, std::optional<Currency> to, QDate date) const
{
    if (!to || *to == from || days_.empty())
        return amount;
    const auto after = days_.upper_bound(std::max(date, days_.begin()->first));
    for (auto day = std::make_reverse_iterator(after); day != days_.rend(); ++day) {
        const double source = priceOfOne(from, day->second);
        const double target = priceOfOne(*to, day->second);
        if (source > 0 && target > 0)
            return amount * source / target;
    }
    return amount;
}

} // namespace pekova
