#pragma once

#include "ledger/Line.h"

#include <vector>

namespace pekova {

class Clock;
class DataFile;

/// What a budget counts of a line: its expense, or else its income.
inline double amountOf(const Line& line)
{
    return line.out != 0 ? line.out : line.in;
}

/// By its amounts and not by its kind; a line without any is an income.
inline Side sideOfAmount(const Line& line)
{
    return line.out != 0 ? Side::Expense : Side::Income;
}

/// Which lines are subtracted from a budget without the user choosing it.
enum class AutoReduction { None, Imports, ManualLines };

/// What a cancelled subtraction gave its amount back to.
struct GivenBack {
    /// Unless it is gone.
    std::optional<Line> budget;
    /// The budget line's kind has no sign, so it keeps its amounts; the line is unlinked all the same.
    bool isKindWithoutSign = false;
};

/// What the user is told of a budget line whose kind has no sign.
inline const QString budgetKindError = u"budget kind error"_s;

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

    // Each change is all or nothing, and throws Failure when its line is gone.

    /// Makes the line a budget of its own amount; of one that is a budget already, only the reduction changes.
    void mark(LineRef line, AutoReduction reduction);
    /// The line keeps what is left as its amount.
    void unmark(LineRef line);
    /// The budgets of that side, after the reset line, of which something is left; in the canonical order.
    std::vector<Line> candidates(Side side) const;
    void subtract(LineRef line, qint64 budgetId);
    /// Gives the amount back and unlinks the line; with the marker cleared the line also loses the mark that listed it
    /// among the budget's details.
    enum class Marker { Kept, Cleared };
    GivenBack cancelSubtraction(LineRef line, Marker marker = Marker::Kept);

private:
    Line stored(LineRef line) const;
    void refuseOppositeLinks(const Line& line) const;

    DataFile& file_;
    const Clock& clock_;
};

} // namespace pekova
