#pragma once

#include "accounts/BalanceZone.h"

#include <QDate>

#include <vector>

namespace pekova {

class DataFile;

/// A credit that is valid from its start to its end, both days included.
struct CreditPeriod {
    qint64 id = 0;
    double credit = 0;
    QDate startDate;
    QDate endDate;
};

/// The overdraft frames of one account.
struct CreditLines {
    double mainCredit = 0;
    /// By their start dates. They may overlap.
    std::vector<CreditPeriod> periods;

    static CreditLines load(const DataFile& file);

    /// The highest credit of the periods that cover the date; empty when none is above zero.
    std::optional<double> periodCreditOn(QDate date) const;
    /// The period's credit, or else the main one.
    double creditOn(QDate date) const { return periodCreditOn(date).value_or(mainCredit); }
    BalanceZone zoneOf(double balance, QDate date) const;
};

/// The periods of the file's own table, or of its copy for the merged file with that index.
std::vector<CreditPeriod> loadCreditPeriods(const DataFile& file, std::optional<int> mergedIndex = {});

} // namespace pekova
