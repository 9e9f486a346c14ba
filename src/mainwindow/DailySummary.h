#pragma once

#include "charts/BalanceChart.h"
#include "ledger/LedgerRows.h"

namespace pekova {

class LedgerSession;
struct PrintRange;

/// The totals of every calendar day from a session's first line to its last. Days count from 0.
class DailySummary {
public:
    struct Day {
        /// Of all its lines, shown or not.
        Sums sums;
        /// After its last line, by the ledger's balance mode.
        double balance = 0;
    };

    explicit DailySummary(const LedgerSession& session);

    int dayCount() const { return static_cast<int>(days_.size()); }
    const Day& at(int day) const { return days_[day]; }
    QDate dateOf(int day) const { return firstDate_.addDays(day); }
    /// The first or the last day for a date outside the summary.
    int nearestDay(QDate date) const;

    double surplus(int day) const;
    /// The room left under the day's credit line.
    double creditGap(int day) const;
    /// As 0xRRGGBB.
    quint32 balanceColour(int day) const;

    /// About `span` days around one, with the ledger's current date marked.
    BalanceChart chartAround(int day, int span) const;
    /// An end that is empty or outside the summary gives way to the summary's own. The middle is marked.
    BalanceChart chartForPrint(const PrintRange& range) const;

private:
    bool isMergedTotal() const;
    BalanceChart chartOf(int firstDay, int lastDay) const;

    const LedgerSession* session_;
    QDate firstDate_;
    std::vector<Day> days_;
};

} // namespace pekova
