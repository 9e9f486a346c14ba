#pragma once

#include "ledger/Line.h"

namespace pekova {

class Clock;
class DataFile;

/// The arithmetic of budget lines, on the file itself, so that a line that no window shows is kept right too.
class Budget {
public:
    Budget(DataFile& file, const Clock& clock) : file_(file), clock_(clock) {}

    std::optional<Line> find(qint64 budgetId) const;
    /// The sum of the lines subtracted from it, in the ledger, its history and the rows behind summaries.
    double subtractedFrom(qint64 budgetId) const;
    /// The remainder may go below zero; only the amount shown stops at it. Gives the budget line, unless it is gone.
    std::optional<Line> addToRemainder(qint64 budgetId, double amount);
    /// Tells the lines that were subtracted from a budget that it is no more.
    void releaseLinesOf(qint64 budgetId);

private:
    DataFile& file_;
    const Clock& clock_;
};

} // namespace pekova
