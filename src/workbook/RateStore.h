#pragma once

#include "core/DataFile.h"

#include <array>
#include <vector>

namespace pekova {

/// A foreign currency's header in the central bank's sheet, and its column in the store.
struct RateColumn {
    const char* header;
    const char* column;
};

/// In the order of the list of currencies.
inline constexpr std::array<RateColumn, 14> rateColumns{{{"US DOLLAR", "USDOLLAR"},
                                                         {"EUR", "EUR"},
                                                         {"ENGLISH POUND", "ENGLISHPOUND"},
                                                         {"JAPANESE YEN(100)", "JAPANESEYEN100"},
                                                         {"SWISS FRANC", "SWISSFRANC"},
                                                         {"SWEDISH KRONA", "SWEDISHKRONA"},
                                                         {"NORWEGIAN KRONE", "NORWEGIANKRONE"},
                                                         {"DANISH KRONE", "DANISHKRONE"},
                                                         {"CANADIAN DOLLAR", "CANADIANDOLLAR"},
                                                         {"AUSTRALIAN DOLLAR", "AUSTRALIANDOLLAR"},
                                                         {"SOUTH AFR. RAND", "SOUTHAFRRAND"},
                                                         {"JORDANIAN DINAR", "JORDANIANDINAR"},
                                                         {"LEBANESE POUND(10)", "LEBANESEPOUND10"},
                                                         {"EGYPTIAN POUND", "EGYPTIANPOUND"}}};

/// One day's prices in shekels as they were published; empty where the sheet gave none.
struct DayRates {
    QDate date;
    std::array<std::optional<double>, rateColumns.size()> rates{};
};

/// The exchange rates that were fetched so far: currency.mdb in the data folder. Errors throw Failure.
class RateStore {
public:
    /// Creates the store when the folder has none.
    explicit RateStore(const QString& folder);
    static bool existsIn(const QString& folder);

    OptionalDate newestDate() const;
    std::vector<DayRates> days() const;
    /// Adds the days after the newest stored one, or after 1 January 1988 when none is, all or none. Of a date that
    /// is given twice, the first counts.
    void addNewer(const std::vector<DayRates>& days);

private:
    DataFile file_;
};

} // namespace pekova
