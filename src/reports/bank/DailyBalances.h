#pragma once

#include "accounts/MergedAccounts.h"
#include "core/Dates.h"

namespace pekova {

struct OpenGroup;

/// The columns of a day, in their order.
enum class DayColumn { Income, Expense, Balance, Excess };
inline constexpr std::array allDayColumns{DayColumn::Income, DayColumn::Expense, DayColumn::Balance, DayColumn::Excess};

QString titleOf(DayColumn column);

/// One day of an account, or of all of them, in the report's terms.
struct DayFigures {
    double income = 0;
    double expense = 0;
    double balance = 0;
    /// What is left of the credit.
    double excess = 0;
    BalanceZone zone = BalanceZone::NotNegative;

    double amount(DayColumn column) const;
    /// Incomes and expenses have no colour.
    std::optional<BalanceZone> zoneOf(DayColumn column) const;
};

/// The balances of a group's accounts, day by day. Both views of the bank report show it.
struct DailyBalances {
    MergedAccounts merged;
    QDate fromDate;
    QDate toDate;
    /// The days of each account, and after them those of the total.
    std::vector<std::vector<DayFigures>> series;
    /// For each account.
    std::vector<OptionalDate> resetDates;

    /// Throws Failure.
    static DailyBalances compute(const OpenGroup& group, QDate fromDate, QDate toDate);
    /// As the rotated view has them: whole numbers, and totals that add these up.
    DailyBalances rounded() const;
    /// Whether every whole number of the rotated view, totals included, stays in the range that it can show when the
    /// account takes that factor in place of its own.
    bool fitsRotated(size_t account, double factor) const;

    int dayCount() const { return int(fromDate.daysTo(toDate)) + 1; }
    size_t accountCount() const { return merged.accounts.size(); }
    bool isTotal(size_t index) const { return index == accountCount(); }
    QString nameOf(size_t index) const;
    /// As 0xRRGGBB; black for the total.
    quint32 colourOf(size_t index) const;

private:
    void addTotal();
};

/// The factor that the rotated view takes for a file's own: the nearest whole multiplier.
double rotatedFactor(double factor);

} // namespace pekova
